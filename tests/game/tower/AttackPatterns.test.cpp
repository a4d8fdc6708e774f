/*
 * Checks the movements a katana makes when attacking, chosen by how many ticks the attack was
 * held. Patterns are run on a bare node with dice that return scripted numbers and record the
 * ranges asked for, so end position, rotation and random draws can be compared exactly.
 */
#include "game/tower/AttackPatterns.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::ScriptedDice;

constexpr float W = 480;
constexpr engine::Vec2 P{120, 160};

TEST(TowerHold, CountClimbsOneStepPerTickToFive) {
  int count = 0;
  const int expected[] = {1, 2, 3, 4, 5, 5, 5};
  for (int e : expected) {
    count = tower::nextHoldCount(count);
    EXPECT_EQ(count, e);
  }
}

TEST(TowerAttacks, EachHoldCountHasItsPatternLength) {
  // Indexed by hold count, from 0 up to kMostHoldSteps.
  const double seconds[] = {0.2, 0.9, 1.4, 1.1, 0.6, 1.2};
  for (int count = 0; count <= tower::kMostHoldSteps; ++count) {
    ScriptedDice dice;
    EXPECT_NEAR(tower::attackPattern(count, P, W, dice)->duration(), seconds[count], 1e-9) << count;
  }
}

// Where a pattern leaves a katana resting at P, and what it asked the dice.
struct Outcome {
  engine::Vec2 position;
  float rotation;
};
// Steps at 60 frames a second until step() stops returning a negative value, which means the
// pattern is still running.
Outcome runToEnd(int count, ScriptedDice& dice) {
  auto katana = engine::make<engine::Node>();
  katana->setPosition(P);
  katana->setRotation(tower::kRestRotation);
  engine::ActionPtr pattern = tower::attackPattern(count, P, W, dice);
  pattern->start(*katana);
  while (pattern->step(*katana, 1.0 / 60) < 0) {
  }
  return {katana->position(), katana->rotation()};
}

TEST(TowerAttacks, PatternsEndWhereTheKatanaRestsExceptTheLunges) {
  for (int count = 0; count < tower::kMostHoldSteps; ++count) {
    ScriptedDice dice;
    const Outcome end = runToEnd(count, dice);
    EXPECT_EQ(end.position, P) << count;
    EXPECT_FLOAT_EQ(end.rotation, tower::kRestRotation) << count;
    EXPECT_TRUE(dice.ranges.empty()) << count;
  }
  // The lunges step back 50 units, each step to a height drawn anew.
  ScriptedDice dice({}, {3, -30, 0, 30, -7});
  // The last draw, -7, alone sets the final height, with its sign turned: P.y + 7. The draws do
  // not add up; their sum of -4 would give another height.
  const Outcome end = runToEnd(tower::kMostHoldSteps, dice);
  EXPECT_EQ(end.position, (engine::Vec2{P.x - 50, P.y + 7}));
  ASSERT_EQ(dice.ranges.size(), 5u);
  for (const auto& range : dice.ranges) EXPECT_EQ(range, (std::pair<int, int>{-30, 30}));
}

TEST(TowerAttacks, PokeReachesAheadByAFraction085OfTheWidth) {
  ScriptedDice dice;
  auto katana = engine::make<engine::Node>();
  katana->setPosition(P);
  engine::ActionPtr poke = tower::attackPattern(0, P, W, dice);
  poke->start(*katana);
  // Half of the 0.2 s pattern, where the poke is farthest out: 480 * 0.085 = 40.8.
  poke->step(*katana, 0.1);
  EXPECT_NEAR(katana->position().x, P.x + 40.8f, 1e-3);
  EXPECT_FLOAT_EQ(katana->position().y, P.y);
}

}  // namespace
