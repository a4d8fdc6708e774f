// Collects the engine's log lines for the platform tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

struct LoggedLine {
  engine::LogLevel level;
  std::string tag;
  std::string message;
};

// The sink is a static function with no object to write to, so the lines live in static storage
// that instances share. Keep one capture alive at a time: a second would clear the first one's
// lines and, when it ends, remove the sink.
class LogCapture {
 public:
  LogCapture() {
    clear();
    engine::setLogSink(&record);
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Returns a copy, so callers can loop over it without holding the lock.
  static std::vector<LoggedLine> lines() {
    std::lock_guard lock(mutex());
    return store();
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
