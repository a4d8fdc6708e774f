#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

LogSink currentSink = nullptr;
std::mutex logMutex;

char levelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return 'D';
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
  }
  return '?';
}

}  // namespace

void logLine(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard lock(logMutex);
  if (currentSink) {
    currentSink(level, tag, message);
    return;
  }
  std::fprintf(stderr, "%c/%.*s: %.*s\n", levelLetter(level), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}

void setLogSink(LogSink sink) {
  std::lock_guard lock(logMutex);
  currentSink = sink;
}

}  // namespace engine
