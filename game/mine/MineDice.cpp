/*
 * Scales a unit draw to start at 0.00001, so a chance of 0 fails.
 */
#include "game/mine/MineDice.h"

namespace {

constexpr double kRollLow = 0.00001;
constexpr double kRollSpan = 99.99999;

}  // namespace

bool rollMinePercent(float p) {
  const double r = kRollLow + kRollSpan * unitFromTwoDraws();
  return r < p;
}
