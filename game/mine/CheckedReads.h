// The mine's stored numbers as a damaged save cannot push them out of range: a value that is not a
// number, or lies outside its range, reads as the key's default, with one log line per key.
#pragma once

#include <set>
#include <string>

#include "game/save/StoreKeys.h"

class CheckedReads {
 public:
  // The stored value within [lowest, highest], or fallback.
  int read(const keys::IntKey& key, int lowest, int highest, int fallback);
  int read(const keys::IntKey& key, int lowest, int highest) {
    return read(key, lowest, highest, key.fallback);
  }

 private:
  void report(const char* key, const std::string& problem);

  std::set<std::string, std::less<>> reported_;
};
