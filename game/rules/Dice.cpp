#include "game/rules/Dice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/context.h"
#include "engine/core/random.h"

namespace {

constexpr double kTwoPow32 = 4294967296.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// rollPercent draws r from [0.01, 100.1).
constexpr double kRollLow = 0.01;
constexpr double kRollSpan = 100.09;

class SharedDice final : public Dice {
 public:
  bool roll(float percent) override { return rollPercent(percent); }
  int uniformInt(int lo, int hi) override { return engine::Context::current().random->uniformInt(lo, hi); }
};

}  // namespace

Dice& sharedDice() {
  // Stateless: every draw goes to the running context's generator.
  static SharedDice shared;
  return shared;
}

bool rollPercent(float p) {
  const double unit = unitFromTwoDraws();
  const float r = static_cast<float>(kRollLow + kRollSpan * unit);
  return r <= p;
}

double unitFromTwoDraws() {
  engine::Random& random = *engine::Context::current().random;
  const std::uint32_t low = random.next();
  const std::uint32_t high = random.next();
  const double unit = (static_cast<double>(low) + static_cast<double>(high) * kTwoPow32) / kTwoPow64;
  // The sum can round up to 2^64; the result must stay below 1.
  return std::min(unit, std::nextafter(1.0, 0.0));
}
