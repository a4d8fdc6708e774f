// The mine's own percentage roll, which the material pick uses instead of the shared one.
#pragma once

#include "game/rules/Dice.h"

// True when a real drawn from [0.00001, 100.0) is below p.
bool rollMinePercent(float p);

// The mine's roll as a Dice, integer draws from the shared generator.
class MineDice final : public Dice {
 public:
  bool roll(float percent) override { return rollMinePercent(percent); }
  int uniformInt(int lo, int hi) override { return sharedDice().uniformInt(lo, hi); }
};
