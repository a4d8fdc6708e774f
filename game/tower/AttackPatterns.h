// The katana's six attacks, one for each step of the hold count, and how the count grows while the
// hit button is held.
#pragma once

#include "engine/core/action.h"
#include "game/rules/Dice.h"

namespace tower {

inline constexpr int kMostHoldSteps = 5;
inline constexpr float kHoldStepSeconds = 0.35f;
// The katana lies on its back at rest, blade to the right.
inline constexpr float kRestRotation = 180;

// One more step while below 4; then the last.
int nextHoldCount(int count);
// The attack of a hold count (0 the poke, 5 the lunges) from the katana's position at, on a screen W
// wide. The lunges step back to a height drawn from dice for each step.
engine::ActionPtr attackPattern(int holdCount, engine::Vec2 at, float W, Dice& dice);

}  // namespace tower
