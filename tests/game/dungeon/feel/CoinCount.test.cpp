/*
 * Drives dungeon::showBalance on one label that starts at 100, ticking the stage between calls to
 * see which numbers appear on the way. A rise is spread over ticks, while a fall, or a label off
 * the stage, shows its number at once.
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

  // Shared ownership keeps the label alive after a test takes it off its parent.
  std::shared_ptr<engine::Label> counter;
};

TEST_F(CoinCount, ARiseCountsUpToTheBalanceAndAFallShowsAtOnce) {
  dungeon::showBalance(*counter, 160);
  int last = shown();
  EXPECT_EQ(last, 100);
  // Without this flag, a jump straight from 100 to 160 would also pass.
  bool between = false;
  for (int i = 0; i < 60; ++i) {
    stage.tick();
    EXPECT_GE(shown(), last) << "the count never goes back";
    between = between || (shown() > 100 && shown() < 160);
    last = shown();
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(counter->text(), "160");

  dungeon::showBalance(*counter, 200);
  ticks(10);
  dungeon::showBalance(*counter, 150);
  EXPECT_EQ(counter->text(), "150") << "a purchase shows what is left at once";
  ticks(60);
  EXPECT_EQ(counter->text(), "150") << "the count it cut short writes nothing more";
}

TEST_F(CoinCount, ACounterOffTheStageShowsTheBalanceAtOnce) {
  counter->removeFromParent();
  dungeon::showBalance(*counter, 300);
  EXPECT_EQ(counter->text(), "300");
}

}  // namespace
