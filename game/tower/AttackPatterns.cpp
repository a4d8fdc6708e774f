/*
 * Builds the katana's attacks as sequences of moves and turns. attackPattern works out the point
 * ahead and hands it to the builder the hold count selects. slash returns loose steps instead of a
 * finished action, so that other attacks can splice them in. Nothing here runs an action.
 */
#include "game/tower/AttackPatterns.h"

#include <algorithm>
#include <vector>

namespace tower {

namespace {

constexpr double T = 0.5;  // the tower's timing unit
constexpr double kThrustSeconds = 0.1;
constexpr float kReach = 0.085f;  // of W
constexpr float kStepBack = 50;
constexpr int kLunges = 5;
constexpr int kMostSway = 30;

using engine::ActionPtr;
using engine::rotateTo;

// Takes 1.4 T, or 0.7 seconds, and ends at the rest rotation, so a second slash can follow without
// a jump.
std::vector<ActionPtr> slash() {
  return {rotateTo(0.5 * T, 90), rotateTo(0.6 * T, 240), rotateTo(0.3 * T, kRestRotation)};
}

ActionPtr poke(engine::Vec2 at, engine::Vec2 ahead) {
  return engine::sequence({engine::moveTo(kThrustSeconds, ahead), engine::moveTo(kThrustSeconds, at)});
}

ActionPtr thrustAndSlash(engine::Vec2 at, engine::Vec2 ahead) {
  std::vector<ActionPtr> steps{engine::moveTo(kThrustSeconds, ahead)};
  for (ActionPtr& step : slash()) steps.push_back(std::move(step));
  steps.push_back(engine::moveTo(kThrustSeconds, at));
  return engine::sequence(std::move(steps));
}

ActionPtr doubleSlash() {
  std::vector<ActionPtr> steps = slash();
  for (ActionPtr& step : slash()) steps.push_back(std::move(step));
  return engine::sequence(std::move(steps));
}

ActionPtr whirl() {
  return engine::sequence({rotateTo(0.35 * T, 90), rotateTo(0.4 * T, 240), rotateTo(0.4 * T, 0),
                           rotateTo(0.35 * T, kRestRotation), rotateTo(0.35 * T, 360),
                           rotateTo(0.35 * T, kRestRotation)});
}

ActionPtr spin() {
  std::vector<ActionPtr> steps;
  for (int round = 0; round < 2; ++round)
    for (float degrees : {270.0f, 0.0f, kRestRotation}) steps.push_back(rotateTo(0.2 * T, degrees));
  return engine::sequence(std::move(steps));
}

ActionPtr lunges(engine::Vec2 at, engine::Vec2 ahead, Dice& dice) {
  std::vector<ActionPtr> steps;
  for (int i = 0; i < kLunges; ++i) {
    steps.push_back(engine::moveTo((i == 0 ? 0.2 : 0.3) * T, ahead));
    // The sways are drawn while the action is built, one for each lunge, so they are settled
    // before it runs. All five lunges take 1.2 seconds.
    const auto sway = static_cast<float>(dice.uniformInt(-kMostSway, kMostSway));
    steps.push_back(engine::moveTo(0.2 * T, {at.x - kStepBack, at.y - sway}));
  }
  return engine::sequence(std::move(steps));
}

}  // namespace

int nextHoldCount(int count) {
  // 3 gives 4, and 4 or more gives 5, so a button held on stays at the lunges.
  return count < kMostHoldSteps - 1 ? count + 1 : kMostHoldSteps;
}

engine::ActionPtr attackPattern(int holdCount, engine::Vec2 at, float W, Dice& dice) {
  const engine::Vec2 ahead{at.x + kReach * W, at.y};
  // A count below 0 pokes and one above 5 lunges.
  switch (std::clamp(holdCount, 0, kMostHoldSteps)) {
    case 0:
      return poke(at, ahead);
    case 1:
      return thrustAndSlash(at, ahead);
    case 2:
      return doubleSlash();
    case 3:
      return whirl();
    case 4:
      return spin();
    default:
      return lunges(at, ahead, dice);
  }
}

}  // namespace tower
