/*
 * Turns an end moment and the current one into whole minutes and seconds, then into clock text;
 * the pair travels as floats but holds whole numbers.
 */
#include "game/rules/Countdown.h"

#include <cstdint>
#include <cstdio>

std::pair<float, float> minutesAndSecondsLeft(int end, int now) {
  // 32-bit arithmetic that wraps instead of overflowing.
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(now));
  if (d < 1) return {0.0f, 0.0f};
  return {static_cast<float>(d / 60), static_cast<float>(d % 60)};
}

std::string countdownText(std::pair<float, float> minutesAndSeconds) {
  const auto minutes = static_cast<long long>(minutesAndSeconds.first);
  const auto seconds = static_cast<long long>(minutesAndSeconds.second);
  char text[32];
  // Hours appear from minute 60 on: 125 minutes and 7 seconds give "2:05:07".
  if (minutes < 60)
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", minutes / 60, minutes % 60, seconds);
  return text;
}
