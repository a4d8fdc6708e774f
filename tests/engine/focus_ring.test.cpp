#include "engine/core/focus_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

constexpr Rect kScreen{{0, 0}, {480, 320}};

class FocusRingTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    map = make<Layer>();
    scene->addChild(map, 0);
  }

  // A button of a given size (the placeholder picture is 32 x 32) that counts its taps.
  ButtonPtr button(const std::string& name, Vec2 at, Size size = {40, 20}) {
    auto b = make<Button>("missing.png");
    b->setName(name);
    b->setScale(size.width / 32, size.height / 32);
    b->setPosition(at);
    b->setHandler([this](Button& pressed, TouchPhase phase) {
      if (phase == TouchPhase::Ended) taps.push_back(pressed.name());
    });
    return b;
  }

  // A panel over the map: a backdrop that swallows every touch, a close button at the top right,
  // a list of five rows in a 100-high scroll view (three fit), and two buttons side by side below.
  std::shared_ptr<Layer> openPanel() {
    auto panel = make<Layer>();
    panel->addChild(button("backdrop", {240, 160}, {480, 320}));
    panel->addChild(button("close", {440, 300}));
    list = make<ScrollView>(Size{100, 100});
    list->setPosition({190, 150});
    list->setInnerSize({100, 200});
    for (int row = 0; row < 5; ++row)
      list->addChild(button("row" + std::to_string(row + 1), {50, 180 - 40.0f * row}, {80, 30}));
    panel->addChild(list);
    panel->addChild(button("cancel", {300, 20}));
    panel->addChild(button("ok", {180, 22}));
    scene->addChild(panel, 10);
    return panel;
  }

  std::vector<std::string> order() {
    std::vector<std::string> names;
    for (const NodePtr& node : FocusRing::focusOrder(*scene, kScreen)) names.push_back(node->name());
    return names;
  }
  void pad(const std::string& name, bool pressed = true) {
    stage.pad(PadEvent{PadEvent::Kind::Button, name, pressed, 0});
    stage.deliverInput();
  }
  void press(const std::string& name) {
    pad(name, true);
    pad(name, false);
  }
  std::string focused() {
    NodePtr node = stage.focusedNode();
    return node ? node->name() : "(none)";
  }

  std::shared_ptr<Layer> map;
  ScrollViewPtr list;
  std::vector<std::string> taps;
};

TEST_F(FocusRingTest, APanelIsReadRowByRowWithItsWholeListAndNothingItCovers) {
  map->addChild(button("under the panel", {100, 100}));
  auto panel = openPanel();
  auto greyed = button("disabled", {400, 200});
  greyed->setEnabled(false);
  panel->addChild(greyed);
  auto silent = make<Button>("missing.png");  // swallows touches, does nothing
  silent->setPosition({400, 240});
  panel->addChild(silent);

  // Rows four and five lie below the list's window and still count: the list scrolls to them.
  EXPECT_EQ(order(),
            (std::vector<std::string>{"close", "row1", "row2", "row3", "row4", "row5", "ok", "cancel"}));
}

TEST_F(FocusRingTest, MovesInReadingOrderAndScrollsTheListToKeepTheFocusInView) {
  openPanel();
  press("down");  // the first move only shows where the focus is
  EXPECT_TRUE(stage.focusRing().isShown());
  EXPECT_EQ(focused(), "close");

  struct Step {
    const char* button;
    const char* focus;
  };
  const Step steps[] = {
      {"right", "row1"}, {"right", "row2"},   {"down", "row3"},   {"down", "row4"},   {"down", "row5"},
      {"down", "ok"},    {"right", "cancel"}, {"right", "close"}, {"left", "cancel"}, {"up", "row5"},
      {"up", "row4"},    {"up", "row3"},      {"up", "row2"},     {"up", "row1"},     {"up", "close"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.button) + " to " + step.focus);
    press(step.button);
    ASSERT_EQ(focused(), step.focus);
    Rect shown = list->worldBox(), box = stage.focusedNode()->worldBox();
    if (std::string(step.focus).rfind("row", 0) == 0) {
      EXPECT_GE(box.minY(), shown.minY() - 0.01f);
      EXPECT_LE(box.maxY(), shown.maxY() + 0.01f);
    }
  }
}

TEST_F(FocusRingTest, AListThatMakesItsRowsOnlyInViewIsWalkedToItsEnd) {
  // Ten rows of 40 in a 100-high view; only the rows the view shows exist, made as they come in.
  auto lazy = place(make<ScrollView>(Size{100, 100}), {190, 150});
  lazy->setInnerSize({100, 400});
  ScrollView* view = lazy.get();
  lazy->setScrollHandler([this, view] {
    const float top = 400 - view->scrollOffset();
    for (int row = 0; row < 10; ++row) {
      const std::string name = "row" + std::to_string(row + 1);
      const float centre = 380 - 40.0f * static_cast<float>(row);
      const bool shown = centre + 15 > top - 100 && centre - 15 < top;
      if (!shown)
        view->removeChildByName(name);
      else if (!view->childByName(name))
        view->addChild(button(name, {50, centre}, {80, 30}));
    }
  });
  lazy->scrollToTop();
  press("down");
  ASSERT_EQ(focused(), "row1");
  for (int row = 2; row <= 10; ++row) {
    press("right");
    EXPECT_EQ(focused(), "row" + std::to_string(row));
  }
  EXPECT_GE(stage.focusedNode()->worldBox().minY(), lazy->worldBox().minY());  // the last row in view
  for (int row = 9; row >= 1; --row) {
    press("left");
    EXPECT_EQ(focused(), "row" + std::to_string(row));
  }
}

TEST_F(FocusRingTest, TheStickMovesOncePerPush) {
  openPanel();
  press("down");
  struct Push {
    const char* axis;
    float value;
    const char* focus;
  };
  for (Push push : {Push{"leftx", 0.8f, "row1"}, Push{"leftx", 1.0f, "row1"}, Push{"leftx", 0.4f, "row1"},
                    Push{"leftx", 0.1f, "row1"}, Push{"leftx", 0.9f, "row2"}, Push{"lefty", 0.7f, "row3"},
                    Push{"lefty", 0.0f, "row3"}, Push{"lefty", -0.7f, "row2"}}) {
    stage.pad(PadEvent{PadEvent::Kind::Axis, push.axis, true, push.value});
    stage.deliverInput();
    EXPECT_EQ(focused(), push.focus) << push.axis << " " << push.value;
  }
}

TEST_F(FocusRingTest, APressesTheFocusedButtonAsATapAndBIsTheBackKey) {
  openPanel();
  int backs = 0;
  scene->setKeyListener([&backs](Key key) { backs += key == Key::Back; });
  press("a");  // A shows the ring and presses at once
  press("right");
  press("right");
  press("right");
  press("right");  // row4, below the list's window until the focus came to it
  press("a");
  EXPECT_EQ(taps, (std::vector<std::string>{"close", "row4"}));
  pad("b");
  EXPECT_EQ(backs, 0);  // on release, as Esc
  pad("b", false);
  EXPECT_EQ(backs, 1);
}

TEST_F(FocusRingTest, ANewPanelStartsOnItsFirstButtonAndTheLayerUnderItGetsItsFocusBack) {
  map->addChild(button("left", {100, 100}));
  auto middle = button("middle", {240, 100});
  map->addChild(middle);
  map->addChild(button("right", {380, 100}));
  press("down");
  EXPECT_EQ(focused(), "left");
  press("right");
  EXPECT_EQ(focused(), "middle");

  auto panel = openPanel();
  EXPECT_EQ(focused(), "close");
  press("right");
  panel->removeFromParent();
  EXPECT_EQ(focused(), "middle");

  // A button may ask to take the focus first.
  auto other = make<Layer>();
  other->addChild(button("first", {100, 300}));
  auto start = button("start here", {240, 200});
  start->setStartsFocus(true);
  other->addChild(start);
  scene->addChild(other, 5);
  EXPECT_EQ(focused(), "start here");
}

TEST_F(FocusRingTest, AButtonThatGoesLeavesTheFocusToTheNearestAndAWholeScreenPageTakesItAlone) {
  map->addChild(button("left", {100, 100}));
  auto middle = button("middle", {300, 100});
  map->addChild(middle);
  map->addChild(button("right", {380, 100}));
  press("down");
  press("right");
  ASSERT_EQ(focused(), "middle");
  middle->removeFromParent();
  EXPECT_EQ(focused(), "right");

  // A page turned by a tap anywhere is pressed with A when nothing else can be.
  auto page = make<Layer>();
  page->addChild(button("page", {240, 160}, {480, 320}));
  scene->addChild(page, 20);
  EXPECT_EQ(focused(), "page");
  press("a");
  EXPECT_EQ(taps, (std::vector<std::string>{"page"}));
}

TEST_F(FocusRingTest, TheRingGoesWithATouchAndListenersTakeWhatTheyWant) {
  openPanel();
  press("down");
  EXPECT_EQ(focused(), "close");
  down({10, 10});
  up({10, 10});
  EXPECT_FALSE(stage.focusRing().isShown());
  EXPECT_EQ(focused(), "(none)");

  std::vector<std::string> heard;
  list->setPadListener([&heard](const PadEvent& e) {
    heard.push_back(e.name);
    return e.name == "x";
  });
  press("x");
  press("down");
  EXPECT_EQ(heard, (std::vector<std::string>{"x", "x", "down", "down"}));
  EXPECT_TRUE(stage.focusRing().isShown());                 // the down went on to the ring
  EXPECT_EQ(taps, (std::vector<std::string>{"backdrop"}));  // the touch itself
}

}  // namespace
