/*
 * Checks that a progress bar turns its percent into a region of its picture, given in fractions of
 * the whole, and that the region decides what is drawn and where. The region is read directly for
 * most cases, while one test renders a frame through the stage fixture and inspects the recorded
 * draw.
 */
#include "engine/ui/progress_bar.h"

#include <gtest/gtest.h>

#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

using ProgressBarTest = StageFixture;

TEST_F(ProgressBarTest, ShowsThePartOfThePictureThePercentSays) {
  struct Case {
    BarDirection direction;
    float percent;
    float shownPercent;
    float regionX, regionWidth;
  };
  // Percents are clamped to 0 to 100, so 150 acts as 100 and -5 as 0. From right to left the
  // region ends at 1 and starts at 1 minus its width: 35 percent gives 0.65 and 0.35, and 0
  // percent gives an empty region at 1.
  const Case cases[] = {
      {BarDirection::LeftToRight, 0, 0, 0, 0},     {BarDirection::LeftToRight, 35, 35, 0, 0.35f},
      {BarDirection::LeftToRight, 100, 100, 0, 1}, {BarDirection::LeftToRight, 150, 100, 0, 1},
      {BarDirection::LeftToRight, -5, 0, 0, 0},    {BarDirection::RightToLeft, 35, 35, 0.65f, 0.35f},
      {BarDirection::RightToLeft, 100, 100, 0, 1}, {BarDirection::RightToLeft, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        testing::Message() << (c.direction == BarDirection::LeftToRight ? "left to right " : "right to left ")
                           << c.percent);
    auto bar = make<ProgressBar>("img/icon/btHp1.png", c.direction);
    bar->setPercent(c.percent);
    EXPECT_FLOAT_EQ(bar->percent(), c.shownPercent);
    EXPECT_FLOAT_EQ(bar->region().origin.x, c.regionX);
    EXPECT_FLOAT_EQ(bar->region().size.width, c.regionWidth);
    EXPECT_FLOAT_EQ(bar->region().size.height, 1);
    EXPECT_EQ(bar->contentSize(), kPlaceholderSize);  // the whole picture, whatever is shown
  }
}

TEST_F(ProgressBarTest, DrawnPartStaysAtItsEnd) {
  struct Case {
    BarDirection direction;
    float drawnLeft;  // the bar's box runs from 84 to 116
  };
  // A quarter of the 32-unit box is 8 units. From left to right it covers 84 to 92, from right to
  // left 108 to 116.
  for (Case c : {Case{BarDirection::LeftToRight, 84}, Case{BarDirection::RightToLeft, 84 + 0.75f * 32}}) {
    auto bar = place(make<ProgressBar>("img/icon/btHp1.png", c.direction), {100, 100});
    bar->setPercent(25);
    const auto& f = frame();
    ASSERT_EQ(f.draws.size(), 1u);
    EXPECT_FLOAT_EQ(f.draws[0].transform.tx, c.drawnLeft);
    EXPECT_FLOAT_EQ(f.draws[0].size.width, 8);
    // Without this the next pass would find two bars in the frame and fail the count of one draw.
    bar->removeFromParent();
  }
}

TEST_F(ProgressBarTest, NewPictureOrDirectionKeepsThePercent) {
  auto bar = make<ProgressBar>("img/icon/btHp1.png");
  bar->setPercent(40);
  // The percent is not set again after either change, so each setter has to work out the region
  // from the stored 40: first width 0.4, then a start at 1 - 0.4 = 0.6.
  bar->setPicture("img/icon/btHp2.png");
  EXPECT_FLOAT_EQ(bar->region().size.width, 0.4f);
  bar->setDirection(BarDirection::RightToLeft);
  EXPECT_FLOAT_EQ(bar->region().origin.x, 0.6f);
  EXPECT_FLOAT_EQ(bar->percent(), 40);
}

}  // namespace
