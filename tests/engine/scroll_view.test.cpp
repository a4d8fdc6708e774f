/*
 * Drives a scroll view with simulated drags, wheel turns and elapsed time, then checks its offset
 * and where its content appears. The offset is the distance scrolled from the top: 0 shows the
 * top, and the largest value is the content height less the view height. World y grows upwards, so
 * dragging a finger up raises the content and increases the offset. Most tests use the fixture's
 * 100-high view with 300 of content, whose offset runs from 0 to 200.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/button.h"
#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

constexpr Vec2 kCentre{100, 100};  // of a 100 x 100 view placed at (50, 50)

class ScrollViewTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    view = place(make<ScrollView>(Size{100, 100}), {50, 50});
    view->setInnerSize({100, 300});
  }
  // Drags, then holds still long enough that lifting the finger gives no fling.
  void dragAndHold(Vec2 from, Vec2 to) {
    down(from);
    // Ten moves with a tick before each, so a 40-unit drag goes at 4 units a tick.
    for (int i = 1; i <= 10; ++i) {
      ticks(1);
      move(from + (to - from) * (static_cast<float>(i) / 10));
    }
    runFor(0.2);
    up(to);
  }
  // Where a point at the container's (x, y) is shown on the screen.
  Vec2 shown(Vec2 inContainer) { return view->container().toWorld(inContainer); }

  ScrollViewPtr view;
};

TEST_F(ScrollViewTest, FirstShowsTheTopOfTheContent) {
  struct Case {
    float innerHeight;
    float containerY;  // the container's origin is its bottom-left corner
  };
  // The container sits at view height less content height: 100 - 300 = -200, and 100 - 60 = 40 for
  // content shorter than the view. Either way its top lands at 50 + 100 = 150 on the screen.
  for (Case c : {Case{300, -200}, Case{100, 0}, Case{60, 40}}) {
    SCOPED_TRACE(testing::Message() << "inner height " << c.innerHeight);
    auto v = place(make<ScrollView>(Size{100, 100}), {50, 50});
    v->setInnerSize({100, c.innerHeight});
    EXPECT_FLOAT_EQ(v->container().position().y, c.containerY);
    EXPECT_FLOAT_EQ(v->container().toWorld({0, c.innerHeight}).y, 150);  // top edges meet
    v->removeFromParent();
  }
}

TEST_F(ScrollViewTest, RowsAddedToTheViewLandInTheContainer) {
  auto row = make<Node>();
  view->addChild(row, 2, "coin2");
  EXPECT_EQ(row->parent(), &view->container());
  EXPECT_EQ(row->zOrder(), 2);
  EXPECT_EQ(view->childByName("coin2"), row.get());
  EXPECT_EQ(view->children().size(), 1u);
  EXPECT_NE(scene->findByName("coin2"), nullptr);

  // An integer as the third argument is a tag, where text is a name.
  view->addChild(make<Node>(), 0, 7);
  EXPECT_NE(view->childByTag(7), nullptr);
  view->removeChildByName("coin2");
  EXPECT_EQ(row->parent(), nullptr);
  view->removeChildByTag(7);
  EXPECT_TRUE(view->children().empty());
  // Called through Node&, children() gives the view's real child list, not the container's list
  // that the view itself reports.
  EXPECT_EQ(static_cast<Node&>(*view).children().size(), 1u);  // the container itself stays
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
  dragAndHold(kCentre, {100, 140});
  EXPECT_NEAR(view->scrollOffset(), 40, 0.01);
  // The content's top starts level with the view's top at 150 and is carried up by 40.
  EXPECT_NEAR(shown({0, 300}).y, 190, 0.01);
  dragAndHold(kCentre, {100, 80});
  EXPECT_NEAR(view->scrollOffset(), 20, 0.01);
}

TEST_F(ScrollViewTest, StretchesPastAnEndAndSettlesBack) {
  struct Case {
    const char* what;
    float startOffset;
    Vec2 to;
    float restsAt;
  };
  const Case cases[] = {
      {"past the top", 0, {100, 40}, 0},
      {"past the bottom", 200, {100, 160}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view->scrollTo(c.startOffset);
    dragAndHold(kCentre, c.to);
    float past = view->scrollOffset() - c.restsAt;
    EXPECT_GT(std::fabs(past), 10);
    // The finger travels 60 past the end, so the offset must pass it by less than that.
    EXPECT_LT(std::fabs(past), 60);  // stretching resists the finger
    EXPECT_TRUE(view->isMoving());

    runFor(0.1);
    // Still on its way back after 0.1 s, which rules out a jump; by 0.3 s it must be exactly at
    // the end.
    EXPECT_GT(std::fabs(view->scrollOffset() - c.restsAt), 0.5);
    runFor(0.2);
    EXPECT_FLOAT_EQ(view->scrollOffset(), c.restsAt);
    EXPECT_FALSE(view->isMoving());
  }
}

TEST_F(ScrollViewTest, WithoutBounceTheEndsHold) {
  view->setBounceEnabled(false);
  dragAndHold(kCentre, {100, 40});
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
  dragAndHold(kCentre, {100, 400});
  // The finger moves 300 up, but the offset stops at the 200 limit.
  EXPECT_FLOAT_EQ(view->scrollOffset(), 200);
  EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, FlingCarriesOnAndComesToRestInRange) {
  // The finger lifts without the hold that dragAndHold makes, so the speed of the drag is kept as
  // a fling.
  drag(kCentre, {100, 130}, 3);  // quick: 10 units a tick
  float atRelease = view->scrollOffset();
  EXPECT_TRUE(view->isMoving());
  runFor(0.2);
  EXPECT_GT(view->scrollOffset(), atRelease + 5);
  runFor(3);
  EXPECT_FALSE(view->isMoving());
  EXPECT_GE(view->scrollOffset(), 0);
  EXPECT_LE(view->scrollOffset(), view->maxScroll());
}

TEST_F(ScrollViewTest, TouchStopsAFling) {
  drag(kCentre, {100, 130}, 3);
  down(kCentre);
  // Read after the touch lands, so any later change would mean that the fling was still running.
  float held = view->scrollOffset();
  runFor(0.5);
  EXPECT_FLOAT_EQ(view->scrollOffset(), held);
  up(kCentre);
}

TEST_F(ScrollViewTest, WheelScrollsWithinTheRange) {
  wheel(kCentre, -2);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 2 * ScrollView::kWheelStep);
  wheel(kCentre, 1);
  EXPECT_FLOAT_EQ(view->scrollOffset(), ScrollView::kWheelStep);
  // Turns far beyond either end are cut to the range, giving 0 here and 200 below.
  wheel(kCentre, 50);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
  wheel(kCentre, -50);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 200);

  wheel({300, 300}, 1);  // not over the view
  EXPECT_FLOAT_EQ(view->scrollOffset(), 200);
  view->setTouchEnabled(false);
  wheel(kCentre, 1);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 200);
}

TEST_F(ScrollViewTest, TouchOffIgnoresDrags) {
  view->setTouchEnabled(false);
  dragAndHold(kCentre, {100, 140});
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, ClipsDrawingToTheView) {
  view->addChild(make<Button>("img/row.png"));
  const auto& f = frame();
  ASSERT_EQ(f.clips.size(), 1u);
  EXPECT_EQ(f.clips[0].origin, (Vec2{50, 50}));
  EXPECT_EQ(f.clips[0].size, (Size{100, 100}));
}

TEST_F(ScrollViewTest, ResizingKeepsTheDistanceFromTheTop) {
  view->scrollTo(50);
  view->setInnerSize({100, 500});
  EXPECT_FLOAT_EQ(view->scrollOffset(), 50);
  // The offset stays at 50, so the taller content still has its top 50 above the view's top: 150 +
  // 50.
  EXPECT_FLOAT_EQ(shown({0, 500}).y, 200);
  view->setInnerSize({100, 120});
  // Content 120 high leaves only 120 - 100 = 20 to scroll, so the offset of 50 is cut to 20.
  EXPECT_FLOAT_EQ(view->scrollOffset(), 20);
}

TEST_F(ScrollViewTest, TellsItsHandlerWheneverTheShownPartMoves) {
  std::vector<float> seen;
  view->setScrollHandler([&] { seen.push_back(view->scrollOffset()); });
  view->scrollTo(50);
  ASSERT_EQ(seen, std::vector<float>{50});
  view->wheelScrolled(1);
  EXPECT_FLOAT_EQ(seen.back(), 50 - ScrollView::kWheelStep);
  view->setInnerSize({100, 120});  // a shorter list pulls the offset back into range
  EXPECT_FLOAT_EQ(seen.back(), 20);
  view->setInnerSize({100, 300});

  // A drag past the top and the settling back report every step, ending at rest at the top.
  seen.clear();
  // The offset is still 20 here, so the first part of this 60-unit drag uses that up before the
  // content stretches past the top.
  dragAndHold(kCentre, {100, 40});
  runFor(ScrollView::kSettleSeconds + 0.1);
  ASSERT_GT(seen.size(), 10u);
  EXPECT_LT(*std::min_element(seen.begin(), seen.end()), 0);
  EXPECT_FLOAT_EQ(seen.back(), 0);
  EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, RemovedWhileSettlingStopsQuietly) {
  dragAndHold(kCentre, {100, 40});
  ASSERT_TRUE(view->isMoving());
  view->removeFromParent();
  // Lets go of the fixture's reference while the settling is unfinished. Nothing is checked
  // afterwards: the test passes if the next half second runs without trouble.
  view.reset();
  runFor(0.5);
}

}  // namespace
