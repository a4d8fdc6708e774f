/*
 * Checks that each player option reaches the code that must obey it. Every test sets an option
 * through its setter, calls the effect, marker or size function, and reads the outcome from the
 * node, the stage, the store or the audio. Most tests set both states of an option in turn, so a
 * state left over from an earlier round would show. The fixture puts a bare stage into the shared
 * context before each test.
 */
#include "game/services/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/services/ClearColours.h"
#include "game/services/Feedback.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;

class OptionsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Has to follow the base SetUp; the hit stop is then read back from this very stage through
    // takeHold().
    engine::Context::current().stage = &stage;
  }
  engine::Stage stage;
};

TEST_F(OptionsTest, ReducedMotionDropsShakesJoltsFlashesAndHitStopsButNothingElse) {
  struct Effect {
    const char* name;
    std::function<void(engine::Node&)> run;
  };
  const Effect effects[] = {
      {"screen shake", [](engine::Node& n) { feel::shakeScreen(n, 4); }},
      {"jolt", [](engine::Node& n) { feedback::jolt(n, 3); }},
      {"flash",
       [](engine::Node& n) {
         feedback::flash(n, {255, 0, 0});
       }},
      {"hit stop", [](engine::Node&) { feedback::hitStop(0.1); }},
  };
  for (bool reduced : {false, true}) {
    options::setReduceMotion(reduced);
    for (const Effect& effect : effects) {
      SCOPED_TRACE(std::string(effect.name) + (reduced ? ", reduced" : ", full"));
      auto node = engine::make<engine::Node>();
      effect.run(*node);
      // One check serves all four effects: an effect may leave an action on its node or a hold on
      // the stage, and the hit stop's lambda does not even use the node.
      const bool moved = node->actionCount() > 0 || stage.takeHold() > 0;
      EXPECT_EQ(moved, !reduced);
      // Only the full flash colours the node, and the tint is read with no tick in between, so it
      // must be set by the call itself.
      const bool tinted = std::string(effect.name) == "flash" && !reduced;
      const engine::Color expected = tinted ? engine::Color{255, 0, 0} : engine::kWhite;
      EXPECT_EQ(node->tint(), expected);
    }
    // A pop is not motion the option takes away: values still answer.
    auto value = engine::make<engine::Node>();
    feedback::pop(*value, 1);
    EXPECT_EQ(value->actionCount(), 1u);
  }
}

TEST_F(OptionsTest, ClearColoursMarkCriticalsAndBarsByShapeAsWellAsColour) {
  auto bar = engine::make<engine::Sprite>();
  bar->setContentSize({100, 10});
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear colours" : "usual colours");
    options::setClearColours(clear);
    auto number = engine::make<engine::Label>("-12", "fonts/none.ttf", 20.0f);
    number->setTextColor({255, 0, 0});
    clear::markCritical(*number);
    EXPECT_EQ(number->text(), clear ? "-12!" : "-12");
    const engine::Color red{255, 0, 0};
    // The usual critical keeps the red given as text colour, which tint() reads back; the clear
    // one must replace it.
    EXPECT_EQ(number->tint() != red, clear);

    auto holder = engine::make<engine::Node>();
    clear::markQuarters(*holder, *bar, 3);
    // Three notches and two edges, or nothing.
    EXPECT_EQ(holder->children().size(), clear ? 5u : 0u);
  }
}

TEST_F(OptionsTest, TheVolumeIsKeptWithinRangeStepsAndReachesTheSound) {
  struct Case {
    int set, kept, next;
  };
  // Out of range values are clamped: 140 is kept as 100 and -5 as 0. The next step is the next
  // multiple of 25, so 60 goes to 75 and not to 85, and 100 wraps round to 0.
  for (Case c : {Case{100, 100, 0}, Case{0, 0, 25}, Case{60, 60, 75}, Case{140, 100, 0}, Case{-5, 0, 25}}) {
    options::setVolume(c.set);
    EXPECT_EQ(store->getInt("optionVolume"), c.kept) << c.set;
    EXPECT_EQ(audio.masterVolume(), c.kept) << c.set;
    EXPECT_EQ(options::nextVolume(options::volume()), c.next) << c.set;
  }
}

TEST_F(OptionsTest, LargeTextMakesLabelsALargerPointSize) {
  // The fixture starts with large text off, so 20 stays 20; switched on, the size grows by a
  // quarter to 25.
  EXPECT_FLOAT_EQ(options::textSize(20), 20);
  options::setLargeText(true);
  EXPECT_FLOAT_EQ(options::textSize(20), 25);
}

}  // namespace
