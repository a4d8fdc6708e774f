/*
 * Computes the price and gains of a katana's level and its sale value from the arguments alone,
 * with no state. The price comes back as a whole number, while gains and sale value stay doubles
 * for the caller to round.
 */
#include "game/rules/KatanaValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPricePerPowerLevel = 0.3;
constexpr double kPricePerLevel = 3.0;

constexpr double kLevelDamagePerPower = 0.35;
constexpr double kLevelHpPerPower = 1.5;
constexpr double kLevelHpPerLevel = 5.0;

constexpr double kRefundPerHp = 0.3;
constexpr double kRefundPerDamage = 0.55;
constexpr double kRefundDoubled = 2.0;

}  // namespace

// Takes the level before the raise: power 100 at level 2 costs 60 + 6 = 66.
int levelUpPrice(int power, int level) {
  const auto price = static_cast<float>(kPricePerPowerLevel * power * level + kPricePerLevel * level);
  // "%.0f" rounds half to even, as nearbyint does in the default rounding mode.
  const double shown = std::nearbyint(static_cast<double>(price));
  // The limits are applied while the value is still a double, because converting an out-of-range
  // double to int is undefined.
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(std::clamp(shown, lo, hi));
}

double levelDamageGain(double power, double level) {
  return kLevelDamagePerPower * power + level;
}

double levelHpGain(double power, double level) {
  return kLevelHpPerPower * power + kLevelHpPerLevel * level;
}

double saleValue(int hp, int damage, bool doubled) {
  const double value = kRefundPerHp * hp + kRefundPerDamage * damage;
  return doubled ? kRefundDoubled * value : value;
}
