#include "game/rules/Countdown.h"

#include <cstdint>

std::pair<float, float> minutesAndSecondsLeft(int end, int now) {
  // 32-bit arithmetic that wraps instead of overflowing.
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(now));
  if (d < 1) return {0.0f, 0.0f};
  return {static_cast<float>(d / 60), static_cast<float>(d % 60)};
}
