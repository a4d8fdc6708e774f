// Keeps the engine's log lines for checks instead of printing them, for as long as it lives. Safe
// for lines logged from other threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

struct LoggedLine {
  engine::LogLevel level;
  std::string tag;
  std::string message;
  // "tag: message", as the log prints it.
  std::string text() const { return tag + ": " + message; }
};

class LogCapture {
 public:
  LogCapture() {
    clear();
    engine::setLogSink(&record);
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static std::vector<LoggedLine> lines() {
    std::lock_guard lock(mutex());
    return store();
  }
  // Each line as "tag: message".
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const LoggedLine& line : lines()) out.push_back(line.text());
    return out;
  }
  // Each line's message alone.
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const LoggedLine& line : lines()) out.push_back(line.message);
    return out;
  }
  // How many lines hold this text.
  static std::size_t count(std::string_view part) {
    const std::vector<std::string> all = texts();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [part](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  static void clear() {
    std::lock_guard lock(mutex());
    store().clear();
  }

 private:
  static void record(engine::LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(mutex());
    store().push_back({level, std::string(tag), std::string(message)});
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<LoggedLine>& store() {
    static std::vector<LoggedLine> s;
    return s;
  }
};
