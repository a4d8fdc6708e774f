/*
 * Checks and opens a script file, then hands out its commands one per call, passing over blank and
 * comment lines and keeping the line count that error reports use.
 */
#include "engine/script/script_file.h"

#include <filesystem>

namespace engine::script {

bool ScriptFile::open(const std::string& path, std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot open the script";
    return false;
  }
  // A directory, a device or a pipe would read as nothing, without end, or block.
  if (!std::filesystem::is_regular_file(status)) {
    error = "the script is not a regular file";
    return false;
  }
  // The stream may still hold an earlier script or its end-of-file flag, so both go before the new
  // open; binary mode leaves any "\r" for parseLine to strip.
  in_.close();
  in_.clear();
  in_.open(path, std::ios::binary);
  if (!in_) {
    error = "cannot open the script";
    return false;
  }
  number_ = 0;
  return true;
}

ScriptFile::Next ScriptFile::next(Line& line, ParseError& error) {
  for (;;) {
    std::string text;
    bool ended = false;
    for (char c; in_.get(c);) {
      if (c == '\n') {
        ended = true;
        break;
      }
      // Tested before the byte is added, so a line of exactly kMaxLineBytes still passes.
      if (text.size() == kMaxLineBytes) {
        error = {number_ + 1, text.substr(0, 80) + "...",
                 "the line is longer than " + std::to_string(kMaxLineBytes >> 20) + " MiB"};
        return Next::Unreadable;
      }
      text += c;
    }
    if (in_.bad()) {
      error = {number_ + 1, "", "cannot read the script"};
      return Next::Unreadable;
    }
    // Only a read that found neither a byte nor a line break is the end; a last line without a
    // break is still parsed.
    if (!ended && text.empty()) return Next::End;
    auto parsed = parseLine(std::move(text), ++number_);
    if (auto* found = std::get_if<ParseError>(&parsed)) {
      error = std::move(*found);
      return Next::Unreadable;
    }
    if (auto* command = std::get_if<Line>(&parsed)) {
      line = std::move(*command);
      return Next::Line;
    }
  }
}

}  // namespace engine::script
