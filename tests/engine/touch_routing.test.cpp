// Which node a touch reaches when buttons, scroll views and touch listeners overlap.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

constexpr Vec2 kAt{100, 100};

class TouchRouting : public StageFixture {
 protected:
  // A button that writes its name into `hits` when a touch ends on it.
  ButtonPtr button(const std::string& name) {
    auto b = make<Button>("img/bt.png");
    b->setName(name);
    b->setHandler([this](Button& s, TouchPhase p) {
      if (p == TouchPhase::Ended) hits += s.name() + " ";
      if (p == TouchPhase::Cancelled) hits += s.name() + "(cancelled) ";
    });
    return b;
  }
  // A full-screen layer whose listener claims every touch.
  std::shared_ptr<Layer> catchAllLayer(const std::string& name, int z) {
    auto layer = make<Layer>();
    layer->setTouchListener(TouchListener{[](const Touch&) { return true; }, nullptr,
                                          [this, name](const Touch&) { hits += name + " "; }, nullptr});
    scene->addChild(layer, z);
    return layer;
  }
  std::string hits;
};

TEST_F(TouchRouting, FrontMostButtonTakesTheTouch) {
  struct Case {
    int zA, zB;
    bool bAddedFirst;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0, false, "a "},  // higher z in front
      {0, 1, false, "b "},
      {0, 0, false, "b "},  // same z: the later one is drawn on top
      {0, 0, true, "a "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.zA << "/" << c.zB << (c.bAddedFirst ? " b first" : ""));
    hits.clear();
    auto a = button("a"), b = button("b");
    if (c.bAddedFirst) place(b, kAt, c.zB);
    place(a, kAt, c.zA);
    if (!c.bAddedFirst) place(b, kAt, c.zB);
    tap(kAt);
    EXPECT_EQ(hits, c.expected);
    scene->removeAllChildren();
  }
}

TEST_F(TouchRouting, HiddenDisabledAndTouchOffButtonsLetTheTouchThrough) {
  struct Case {
    const char* what;
    void (*apply)(Node& parent, Button& front);
  };
  const Case cases[] = {
      {"hidden", [](Node&, Button& b) { b.setVisible(false); }},
      {"under a hidden parent", [](Node& p, Button&) { p.setVisible(false); }},
      {"disabled", [](Node&, Button& b) { b.setEnabled(false); }},
      {"touch off", [](Node&, Button& b) { b.setTouchEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hits.clear();
    place(button("back"), kAt, 0);
    auto parent = place(make<Node>(), {0, 0}, 1);
    auto front = button("front");
    front->setPosition(kAt);
    parent->addChild(front);
    c.apply(*parent, *front);
    tap(kAt);
    EXPECT_EQ(hits, "back ");
    scene->removeAllChildren();
  }
}

TEST_F(TouchRouting, ButtonWithoutHandlerStillSwallowsTheTouch) {
  catchAllLayer("layer", 0);
  place(make<Button>("img/bgB80.png"), kAt, 1);  // a backdrop with no handler
  tap(kAt);
  EXPECT_EQ(hits, "");
  tap({300, 300});
  EXPECT_EQ(hits, "layer ");
}

TEST_F(TouchRouting, CatchAllLayerComesAfterTheButtonsDrawnAboveIt) {
  auto layer = catchAllLayer("layer", 0);
  auto b = button("child");
  b->setPosition(kAt);
  layer->addChild(b, -5);  // even at a negative z, a child is drawn after its layer
  place(button("above"), {200, 100}, 1);

  tap(kAt);
  tap({200, 100});
  tap({300, 300});
  EXPECT_EQ(hits, "child above layer ");
}

TEST_F(TouchRouting, CatchAllLayerInFrontHidesTheButtonsBelow) {
  place(button("below"), kAt, 0);
  catchAllLayer("layer", 1);
  tap(kAt);
  EXPECT_EQ(hits, "layer ");
}

class ScrollRouting : public TouchRouting {
 protected:
  void SetUp() override {
    TouchRouting::SetUp();
    // A 100 x 100 window at (50, 50) onto a container 300 high.
    view = place(make<ScrollView>(Size{100, 100}), {50, 50}, 1);
    view->setInnerSize({100, 300});
  }
  ScrollViewPtr view;
};

TEST_F(ScrollRouting, DragOverAButtonCancelsItAndScrolls) {
  auto row = button("row");
  row->setPosition(50, 250);  // inside the container; shown at the view's centre (100, 100)
  view->addChild(row);
  ASSERT_TRUE(row->containsPoint(kAt));

  drag(kAt, {100, 140});
  EXPECT_EQ(hits, "row(cancelled) ");
  EXPECT_GT(view->scrollOffset(), 30);
}

TEST_F(ScrollRouting, SmallWobbleIsStillAPress) {
  auto row = button("row");
  row->setPosition(50, 250);
  view->addChild(row);
  down(kAt);
  move({102, 104});  // under the drag threshold
  up({102, 104});
  EXPECT_EQ(hits, "row ");
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
}

TEST_F(ScrollRouting, RowsClippedAwayTakeNoTouch) {
  // This row lies below the window until the view scrolls; the button behind the view at that
  // point must get the touch.
  place(button("behind"), {100, 20}, 0);
  auto row = button("hidden row");
  row->setPosition(50, 170);  // container y -200 + 170 = screen y 20, under the window
  view->addChild(row);
  ASSERT_TRUE(row->containsPoint({100, 20}));

  tap({100, 20});
  EXPECT_EQ(hits, "behind ");
}

TEST_F(ScrollRouting, ScrollViewSwallowsTouchesOnItsEmptyArea) {
  catchAllLayer("layer", 0);
  tap(kAt);
  EXPECT_EQ(hits, "");
  view->setTouchEnabled(false);
  tap(kAt);
  EXPECT_EQ(hits, "layer ");
}

TEST_F(ScrollRouting, ButtonsStillWorkInAScrollViewWithTouchOff) {
  auto row = button("row");
  row->setPosition(50, 250);
  view->addChild(row);
  view->setTouchEnabled(false);
  drag(kAt, {100, 140});  // nothing takes the drag over: the button keeps it and lets go outside
  EXPECT_EQ(hits, "row(cancelled) ");
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
  tap(kAt);
  EXPECT_EQ(hits, "row(cancelled) row ");
}

}  // namespace
