/*
 * Checks that showBalance moves a label's number to a new balance over several ticks, starting
 * from the number shown, and writes it at once when the label is off the stage.
 */
#include "game/dungeon/feel/CoinCount.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/stage_fixture.h"

namespace {

class CoinCount : public testing_engine::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    counter = place(engine::make<engine::Label>("100", "fonts/none.ttf", 20), {0, 0});
  }
  int shown() const { return std::stoi(counter->text()); }

  // Held here too, so the label outlives its removal from the stage.
  std::shared_ptr<engine::Label> counter;
};

TEST_F(CoinCount, ARiseCountsUpAndAFallCountsDownToTheBalance) {
  // The second count starts where the first ended: 100 to 160, then 160 to 40.
  const struct {
    int to;
    int direction;
  } counts[] = {{160, 1}, {40, -1}};
  for (const auto& c : counts) {
    const int from = shown();
    dungeon::showBalance(*counter, c.to);
    EXPECT_EQ(shown(), from) << c.to;
    int last = from;
    bool between = false;
    for (int i = 0; i < 60; ++i) {
      stage.tick();
      EXPECT_GE((shown() - last) * c.direction, 0) << "the count never goes back, to " << c.to;
      // True only strictly between the ends, so a jump straight to the balance fails.
      between = between || ((shown() - from) * c.direction > 0 && (c.to - shown()) * c.direction > 0);
      last = shown();
    }
    EXPECT_TRUE(between) << c.to;
    EXPECT_EQ(shown(), c.to);
  }

  dungeon::showBalance(*counter, 200);
  ticks(10);
  const int cutShort = shown();
  dungeon::showBalance(*counter, 100);
  ticks(1);
  EXPECT_LE(shown(), cutShort) << "a purchase counts down from the number shown";
  // Had the count to 200 kept running, it could overwrite the 100 during these ticks.
  ticks(60);
  EXPECT_EQ(counter->text(), "100") << "the count it cut short writes nothing more";
}

TEST_F(CoinCount, ACounterOffTheStageShowsTheBalanceAtOnce) {
  counter->removeFromParent();
  dungeon::showBalance(*counter, 300);
  EXPECT_EQ(counter->text(), "300");
}

}  // namespace
