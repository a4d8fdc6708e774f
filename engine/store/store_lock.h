// One program at a time on a store file: an exclusive lock on "<file>.lock" beside it, held for as
// long as the store is open. The system drops it when the process ends, however it ends, so a
// killed program leaves no stale lock behind.
#pragma once

#include <memory>
#include <string>

#include "engine/store/store.h"

namespace engine {

class StoreLock {
 public:
  // The lock, or null with the reason (another process holds it, or the lock file cannot be made).
  static std::unique_ptr<StoreLock> take(const std::string& storePath, StoreOpenError& error);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
