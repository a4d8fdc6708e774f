// One-line diagnostics on standard error, in the shape of a system log: level, tag, message.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view tag, std::string_view message);

// Lines below the threshold are not written to standard error (a sink still gets every line).
// Warning unless set: a normal start says nothing.
void setLogThreshold(LogLevel level);
LogLevel logThreshold();
// "debug", "info", "warning" or "error"; none for any other name.
std::optional<LogLevel> logLevelNamed(std::string_view name);

// Tests silence or capture the log through this hook; nullptr restores standard error.
using LogSink = void (*)(LogLevel, std::string_view tag, std::string_view message);
void setLogSink(LogSink sink);

}  // namespace engine
