/*
 * Sends each line either to the installed sink or, from the threshold up, to standard error, with
 * one mutex guarding the shared sink and threshold.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

LogSink currentSink = nullptr;
LogLevel threshold = LogLevel::Warning;
std::mutex logMutex;

char levelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return 'D';
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warning:
      return 'W';
    case LogLevel::Error:
      return 'E';
  }
  return '?';
}

}  // namespace

// The lock is held while the sink runs, so a sink must not call any function here that takes it.
void logLine(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard lock(logMutex);
  if (currentSink) {
    currentSink(level, tag, message);
    return;
  }
  // Relies on LogLevel being declared from least to most severe.
  if (level < threshold) return;
  // A string_view need not end in a null character, so lengths are passed.
  std::fprintf(stderr, "%c/%.*s: %.*s\n", levelLetter(level), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}

void setLogThreshold(LogLevel level) {
  std::lock_guard lock(logMutex);
  threshold = level;
}

LogLevel logThreshold() {
  std::lock_guard lock(logMutex);
  return threshold;
}

std::optional<LogLevel> logLevelNamed(std::string_view name) {
  if (name == "debug") return LogLevel::Debug;
  if (name == "info") return LogLevel::Info;
  if (name == "warning") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  return std::nullopt;
}

void setLogSink(LogSink sink) {
  std::lock_guard lock(logMutex);
  currentSink = sink;
}

}  // namespace engine
