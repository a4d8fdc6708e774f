// One-line diagnostics on standard error, in the shape of a system log: level, tag, message.
#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view tag, std::string_view message);

// Tests silence or capture the log through this hook; nullptr restores standard error.
using LogSink = void (*)(LogLevel, std::string_view tag, std::string_view message);
void setLogSink(LogSink sink);

}  // namespace engine
