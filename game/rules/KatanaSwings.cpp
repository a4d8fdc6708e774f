#include "game/rules/KatanaSwings.h"

#include <span>
#include <vector>

#include "engine/core/context.h"

namespace {

// One step of a swing: turn to the start rotation plus offset degrees in the given seconds.
struct SwingStep {
  float offset;
  double seconds;
};

constexpr SwingStep kSwing1[] = {{130, 0.3}, {0, 0.3}};
constexpr SwingStep kSwing2[] = {{180, 0.385}, {360, 0.415}, {480, 0.185}, {360, 0.25}};
constexpr SwingStep kSwing3[] = {{130, 0.35}, {-50, 0.35}, {130, 0.35}, {0, 0.3}};

engine::ActionPtr swing(const engine::Node& sprite, std::span<const SwingStep> steps) {
  const float start = sprite.rotation();
  // A mirrored katana points the other way, so it must turn the other way to strike the same side.
  const float direction = sprite.mirrored() ? -1.0f : 1.0f;
  std::vector<engine::ActionPtr> turns;
  for (const SwingStep& step : steps) {
    turns.push_back(engine::rotateTo(step.seconds, start + direction * step.offset));
  }
  return engine::sequence(std::move(turns));
}

}  // namespace

KatanaSwings& KatanaSwings::current() {
  return engine::Context::object<KatanaSwings>();
}

engine::ActionPtr KatanaSwings::randomSwing(const engine::Node& sprite, engine::Vec2 position) {
  return randomSwing(sprite, position, sharedDice());
}

engine::ActionPtr KatanaSwings::randomSwing(const engine::Node& sprite, engine::Vec2 position, Dice& dice) {
  switch (dice.uniformInt(1, 3)) {
    case 3:
      return thirdSwing(sprite, position);
    case 2:
      return secondSwing(sprite, position);
    default:
      return firstSwing(sprite, position);
  }
}

engine::ActionPtr KatanaSwings::firstSwing(const engine::Node& sprite, engine::Vec2 /*position*/) {
  return swing(sprite, kSwing1);
}

engine::ActionPtr KatanaSwings::secondSwing(const engine::Node& sprite, engine::Vec2 /*position*/) {
  return swing(sprite, kSwing2);
}

engine::ActionPtr KatanaSwings::thirdSwing(const engine::Node& sprite, engine::Vec2 /*position*/) {
  return swing(sprite, kSwing3);
}
