// Stored counts are 32-bit: arithmetic on them stops at the ends of the range instead of wrapping.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline constexpr long long kLeastCount = std::numeric_limits<std::int32_t>::min();
inline constexpr long long kMostCount = std::numeric_limits<std::int32_t>::max();

// A whole number kept within the range of a stored count.
constexpr int saturated(long long value) {
  return static_cast<int>(std::clamp(value, kLeastCount, kMostCount));
}
// The integer part of a real, kept within the range (NaN reads as 0).
inline int saturated(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(
      std::clamp(std::trunc(value), static_cast<double>(kLeastCount), static_cast<double>(kMostCount)));
}
constexpr int saturatedSum(long long a, long long b) {
  return saturated(a + b);
}
