/*
 * Plays the three katana swings on a node and compares its rotation after each turn, plain and
 * mirrored, then checks which swing a scripted draw picks, telling the swings apart by their
 * length.
 */
#include "game/rules/KatanaSwings.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::ScriptedDice;

struct Turn {
  double seconds;
  float rotation;  // where the katana points once the turn is done
};

// Plays a swing on a katana turned to start degrees and records where it points after each turn.
std::vector<float> play(engine::ActionPtr action, engine::Node& katana, const std::vector<Turn>& turns) {
  // Each step lasts exactly one turn, so the rotation is read where one turn ends and the next
  // begins. The action is started once, before the first step, so that the turns follow on from
  // each other.
  std::vector<float> seen;
  action->start(katana);
  for (const Turn& turn : turns) {
    action->step(katana, turn.seconds);
    seen.push_back(katana.rotation());
  }
  return seen;
}

TEST(KatanaSwing, TurnsFromTheKatanasRotationAndTheOtherWayWhenMirrored) {
  KatanaSwings& act = KatanaSwings::current();
  using Build = engine::ActionPtr (KatanaSwings::*)(const engine::Node&, engine::Vec2);
  // Angles are not wrapped into 0 to 360: swing 2 goes 75 + 180 = 255, then + 180 = 435, then +
  // 120 = 555 and back to 435. Mirrored, it turns by the same amounts with the opposite sign, from
  // 245 - 180 = 65 on down to -235.
  const struct {
    const char* name;
    Build build;
    float start;
    bool mirrored;
    std::vector<Turn> turns;
  } cases[] = {
      {"swing 1", &KatanaSwings::firstSwing, 125, false, {{0.3, 255}, {0.3, 125}}},
      {"swing 1 mirrored", &KatanaSwings::firstSwing, 245, true, {{0.3, 115}, {0.3, 245}}},
      {"swing 2",
       &KatanaSwings::secondSwing,
       75,
       false,
       {{0.385, 255}, {0.415, 435}, {0.185, 555}, {0.25, 435}}},
      {"swing 2 mirrored",
       &KatanaSwings::secondSwing,
       245,
       true,
       {{0.385, 65}, {0.415, -115}, {0.185, -235}, {0.25, -115}}},
      {"swing 3", &KatanaSwings::thirdSwing, 125, false, {{0.35, 255}, {0.35, 75}, {0.35, 255}, {0.3, 125}}},
      {"swing 3 mirrored",
       &KatanaSwings::thirdSwing,
       245,
       true,
       {{0.35, 115}, {0.35, 295}, {0.35, 115}, {0.3, 245}}},
  };
  for (const auto& c : cases) {
    auto katana = engine::make<engine::Node>();
    // Both are set before the swing is built, because the builder is handed the node.
    katana->setRotation(c.start);
    katana->setMirrored(c.mirrored);
    engine::ActionPtr action = (act.*c.build)(*katana, {});
    std::vector<float> expected;
    double total = 0;
    for (const Turn& t : c.turns) {
      expected.push_back(t.rotation);
      total += t.seconds;
    }
    EXPECT_NEAR(action->duration(), total, 1e-9) << c.name;
    const std::vector<float> seen = play(action, *katana, c.turns);
    ASSERT_EQ(seen.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], expected[i], 1e-3) << c.name << " turn " << i;
  }
}

TEST(KatanaSwing, RandomSwingPicksByADrawFromOneToThree) {
  KatanaSwings& act = KatanaSwings::current();
  auto katana = engine::make<engine::Node>();
  // Swings 1, 2 and 3 last 0.6, 1.235 and 1.35 seconds; a draw outside 2 and 3 means swing 1.
  const struct {
    int draw;
    double seconds;
  } cases[] = {{1, 0.6}, {2, 1.235}, {3, 1.35}, {0, 0.6}};
  for (const auto& c : cases) {
    // Only the draw is scripted, as no chance needs an answer here.
    ScriptedDice dice({}, {c.draw});
    EXPECT_NEAR(act.randomSwing(*katana, {}, dice)->duration(), c.seconds, 1e-9) << c.draw;
    // A single draw between 1 and 3 is asked for, even in the row where the script answers 0.
    EXPECT_EQ(dice.ranges, (std::vector<std::pair<int, int>>{{1, 3}}));
  }
}

}  // namespace
