// A scenario script read from its file a line at a time, so that a recorded session of any length
// replays: only one line has a limit on its length.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

#include "engine/script/script.h"

namespace engine::script {

// The longest line read: room for a recorded save's largest value.
inline constexpr std::size_t kMaxLineBytes = 8u << 20;

class ScriptFile {
 public:
  // Opens the file; false with the reason for one that is missing, unreadable or not a regular
  // file (a directory, a device, a pipe).
  bool open(const std::string& path, std::string& error);

  enum class Next { Line, End, Unreadable };
  // The next command; Unreadable with the line and why for a line that cannot be read, too long,
  // or a file that fails while being read.
  Next next(Line& line, ParseError& error);

 private:
  std::ifstream in_;
  int number_ = 0;
};

}  // namespace engine::script
