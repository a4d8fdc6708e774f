/*
 * Drives a button through a fixture stage: touches go in at fixed points, and the checks read back
 * the phases its handler heard, its state and the pictures drawn for a frame. One log, shared
 * through the fixture, gathers the phases as text, so a test compares a whole touch with a single
 * string. The log is not emptied between touches unless a test does so itself, and several
 * expectations rely on that. Later tests cover hit areas, removal from inside a handler, cloning
 * and the hover that follows the mouse.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

std::string phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  // Reached only by a value that is none of the four phases above.
  return "?";
}

// Collects the phases a handler saw, as "began moved ended".
struct PhaseLog {
  std::string seen;
  // The returned handler keeps a pointer to this log, so the log must not move or go away while a
  // button can still call it.
  Button::Handler handler() {
    return [this](Button&, TouchPhase p) { seen += (seen.empty() ? "" : " ") + phaseName(p); };
  }
};

constexpr Vec2 kAt{100, 100};  // placeholder buttons are 32 x 32, centred here

class ButtonTest : public StageFixture {
 protected:
  ButtonPtr addButton(const std::string& picture = "img/a.png", const std::string& pressed = {},
                      const std::string& disabled = {}) {
    auto b = make<Button>(picture, pressed, disabled);
    // A test that needs its own handler calls setHandler again, which replaces this one, so phases
    // are not logged twice.
    b->setHandler(log.handler());
    return place(b, kAt);
  }
  // The first picture drawn this frame and the tint it was drawn in.
  const PictureDraw& drawn() {
    const auto& f = frame();
    EXPECT_FALSE(f.draws.empty());
    return f.draws.front();
  }
  PhaseLog log;
};

TEST_F(ButtonTest, ReportsEndedOnlyWhenReleasedInside) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    Vec2 release;
    const char* expected;
  };
  // The box reaches 16 to each side of its centre, so its right edge is at x = 116 and a release
  // at 117 is outside. That case sends no move, so the place of the release alone must decide.
  // Moves outside the box are still reported, hence two in "out and back in".
  const Case cases[] = {
      {"tap", {}, kAt, "began ended"},
      {"wobble inside", {{103, 101}}, {103, 101}, "began moved ended"},
      {"released outside", {{200, 200}}, {200, 200}, "began moved cancelled"},
      {"out and back in", {{200, 200}, {110, 90}}, {110, 90}, "began moved moved ended"},
      {"released just past the edge", {}, {117, 100}, "began cancelled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.seen.clear();
    auto b = addButton();
    down(kAt);
    for (Vec2 m : c.moves) move(m);
    up(c.release);
    EXPECT_EQ(log.seen, c.expected);
    // The next case adds its button at the same place, so this one must not be left there to take
    // the touch.
    b->removeFromParent();
  }
}

TEST_F(ButtonTest, HighlightFollowsTheFinger) {
  auto b = addButton();
  down(kAt);
  EXPECT_TRUE(b->isHighlighted());
  move({200, 200});
  EXPECT_FALSE(b->isHighlighted());
  move(kAt);
  EXPECT_TRUE(b->isHighlighted());
  // Released inside, yet the highlight must still go: it lasts only as long as the press.
  up(kAt);
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(ButtonTest, DisabledIsGreyedAndTakesNoTouchUntilEnabledAgain) {
  auto b = addButton();
  b->setEnabled(false);
  tap(kAt);
  EXPECT_EQ(log.seen, "");
  Color grey = drawn().tint;
  EXPECT_LT(grey.r, 200);
  // Equal channels mean the tint darkens the picture without colouring it.
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);

  b->setEnabled(true);
  EXPECT_EQ(drawn().tint, kWhite);
  tap(kAt);
  // The log was not cleared, so this also shows that the tap while disabled added nothing.
  EXPECT_EQ(log.seen, "began ended");
}

TEST_F(ButtonTest, ADisabledButtonWithARefusalTakesTheTouchAndRefusesOnlyOnARelease) {
  auto b = addButton();
  b->setEnabled(false);
  int refused = 0;
  b->setRefusal([&refused](Button&) { ++refused; });
  tap(kAt);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(log.seen, "") << "the handler hears nothing of a disabled button";
  down(kAt);
  EXPECT_LT(drawn().tint.r, 200);
  up({kAt.x + 100, kAt.y});  // released outside
  EXPECT_EQ(refused, 1);
  b->setEnabled(true);
  tap(kAt);
  // Once enabled, the same tap goes to the handler and the refusal stays silent, though it is
  // still set.
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(log.seen, "began ended");
}

TEST_F(ButtonTest, DisabledWhileHeldDoesNotActOnRelease) {
  auto b = addButton();
  b->setHandler([&](Button& self, TouchPhase p) {
    log.seen += (log.seen.empty() ? "" : " ") + phaseName(p);
    // Disabling in the middle of a touch silences the rest of it: neither an end nor a cancel is
    // reported. Removing the button instead does report a cancel, as a later test shows.
    if (p == TouchPhase::Began) self.setEnabled(false);
  });
  tap(kAt);
  EXPECT_EQ(log.seen, "began");
}

TEST_F(ButtonTest, PressedAndDisabledPicturesFillTheNormalBox) {
  auto b = addButton("img/normal.png", "img/pressed.png", "img/off.png");
  // A scale other than 1 would reveal a picture swap that resets it. The drawn size below is
  // compared with the content size, which does not include this scale.
  b->setScale(0.5f);
  const Picture* normal = b->picture().get();
  EXPECT_EQ(drawn().picture, normal);

  down(kAt);
  const PictureDraw& held = drawn();
  EXPECT_EQ(held.picture, b->pressedPicture().get());
  EXPECT_EQ(held.size, b->contentSize());
  up(kAt);
  EXPECT_EQ(drawn().picture, normal);
  EXPECT_FLOAT_EQ(b->scale(), 0.5f);

  b->setEnabled(false);
  const PictureDraw& off = drawn();
  EXPECT_EQ(off.picture, b->disabledPicture().get());
  EXPECT_EQ(off.tint, kWhite);  // its own picture says disabled; no greying on top
}

TEST_F(ButtonTest, PressFeedbackWithoutPressedPictureLeavesScaleAndSize) {
  auto b = addButton();
  // The two axes differ so that feedback which scaled the button and put back one uniform value
  // would be caught.
  b->setScale(1.5f, 0.75f);
  Size before = b->contentSize();
  down(kAt);
  EXPECT_NE(drawn().tint, kWhite);
  EXPECT_FLOAT_EQ(b->scaleX(), 1.5f);
  up(kAt);
  EXPECT_EQ(drawn().tint, kWhite);
  EXPECT_FLOAT_EQ(b->scaleX(), 1.5f);
  EXPECT_FLOAT_EQ(b->scaleY(), 0.75f);
  EXPECT_EQ(b->contentSize(), before);
}

TEST_F(ButtonTest, HitTestFollowsRotationScaleAndParents) {
  // Scaled 3x along its own x and turned a quarter: on screen the box is 32 wide and 96 high.
  auto parent = place(make<Node>(), {50, 0});
  auto b = make<Button>("img/a.png");
  b->setPosition(150, 160);
  b->setScale(3, 1);
  b->setRotation(90);
  parent->addChild(b);
  struct Case {
    Vec2 at;
    bool inside;
  };
  // The centre is at (50 + 150, 0 + 160) = (200, 160), so the box covers x 184 to 216 and y 112 to
  // 208. Thus (200, 205) is in and (200, 212) is out, while (245, 160) would be in only if the
  // turn were ignored, when x would run from 152 to 248.
  const Case cases[] = {
      {{200, 160}, true},  {{200, 205}, true},  {{200, 115}, true},  {{214, 160}, true},
      {{200, 212}, false}, {{230, 160}, false}, {{245, 160}, false}, {{186, 110}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
    EXPECT_EQ(b->containsPoint(c.at), c.inside);
  }
}

TEST_F(ButtonTest, SquashedToNothingContainsNoPoint) {
  auto b = addButton();
  // A scale of zero cannot be inverted to bring a point back into the button's own space, so even
  // its centre must count as a miss.
  b->setScale(0);
  EXPECT_FALSE(b->containsPoint(kAt));
  EXPECT_FALSE(b->containsPoint({0, 0}));
  tap(kAt);
  EXPECT_EQ(log.seen, "");
}

TEST_F(ButtonTest, HandlerMayRemoveItsOwnPanel) {
  auto panel = place(make<Node>(), {0, 0});
  auto b = make<Button>("img/a.png");
  b->setPosition(kAt);
  int ended = 0;
  b->setHandler([&ended](Button& self, TouchPhase p) {
    if (p != TouchPhase::Ended) return;
    ++ended;
    // Takes the panel, and the button with it, out of the scene while the button's own handler is
    // still running.
    self.parent()->removeFromParent();
  });
  panel->addChild(b);
  // With this reference kept, the button would outlive the removal and the test would prove
  // nothing about its lifetime.
  b.reset();
  panel.reset();  // the scene holds the only reference now

  tap(kAt);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(scene->children().empty());
  tap(kAt);
  EXPECT_EQ(ended, 1);
}

TEST_F(ButtonTest, RemovedWhileHeldReportsCancelled) {
  auto b = addButton();
  b->setHandler([&](Button& self, TouchPhase p) {
    // Logged before the removal, so "began" comes first even if the cancel is reported from within
    // removeFromParent.
    log.seen += (log.seen.empty() ? "" : " ") + phaseName(p);
    if (p == TouchPhase::Began) self.removeFromParent();
  });
  tap(kAt);
  EXPECT_EQ(log.seen, "began cancelled");
}

TEST_F(ButtonTest, CloneCopiesLookStateAndHandlerButReportsItself) {
  auto b = addButton("img/a.png", "img/b.png");
  b->setScale(0.4f, 0.6f);
  b->setAnchor(0, 1);
  b->setTag(42);
  b->setName("laUpdate");
  b->setOpacity(200);
  b->setTouchEnabled(false);
  Button* sender = nullptr;
  b->setHandler([&sender](Button& s, TouchPhase p) {
    if (p == TouchPhase::Ended) sender = &s;
  });

  auto copy = b->clone();
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->picture(), b->picture());
  EXPECT_EQ(copy->pressedPicture(), b->pressedPicture());
  EXPECT_EQ(copy->contentSize(), b->contentSize());
  EXPECT_FLOAT_EQ(copy->scaleX(), 0.4f);
  EXPECT_FLOAT_EQ(copy->scaleY(), 0.6f);
  EXPECT_EQ(copy->anchor(), (Vec2{0, 1}));
  EXPECT_EQ(copy->position(), b->position());
  EXPECT_EQ(copy->tag(), 42);
  EXPECT_EQ(copy->name(), "laUpdate");
  EXPECT_EQ(copy->opacity(), 200);
  EXPECT_FALSE(copy->isTouchEnabled());

  // The original leaves the scene so that the tap can reach only the copy.
  b->removeFromParent();
  copy->setTouchEnabled(true);
  // With the copied anchor (0, 1) the tap point would lie on a corner of the box; centring puts it
  // well inside.
  copy->setAnchor(0.5f, 0.5f);
  scene->addChild(copy);
  tap(kAt);
  EXPECT_EQ(sender, copy.get());
}

}  // namespace

namespace {

TEST_F(ButtonTest, TheFrontMostButtonUnderTheMouseIsHoveredAndDrawnBrighter) {
  ButtonPtr first = addButton();
  ButtonPtr second = place(make<Button>("img/b.png"), {200, 100});
  auto hoverAt = [this](Vec2 at) {
    stage.pointerMoved(at);
    stage.deliverInput();
  };
  hoverAt(kAt);
  EXPECT_TRUE(first->isHovered());
  // Stops the test here if the count is wrong, since the next line reads the draw at index 1. The
  // order is the first button, its additive copy, then the second button.
  ASSERT_EQ(frame().draws.size(), 3u) << "the hovered button is drawn twice";
  EXPECT_EQ(frame().draws[1].blend, BlendMode::Additive);
  hoverAt({200, 100});
  EXPECT_FALSE(first->isHovered());
  EXPECT_TRUE(second->isHovered());
  // A backdrop over both takes the mouse, as it takes touches.
  auto backdrop = make<Node>();
  backdrop->setContentSize({480, 320});
  backdrop->setTouchListener({[](const Touch&) { return true; }, nullptr, nullptr, nullptr});
  place(backdrop, {0, 0}, 5);
  hoverAt(kAt);
  EXPECT_FALSE(first->isHovered());
  EXPECT_FALSE(second->isHovered());
  // One draw for each button and no additive copy; the backdrop draws nothing itself.
  EXPECT_EQ(frame().draws.size(), 2u);
}

// The mouse lies still while a panel opens over the button and closes again.
TEST_F(ButtonTest, APanelOpeningUnderTheStillMouseTakesTheHoverAndClosingGivesItBack) {
  ButtonPtr button = addButton();
  stage.pointerMoved(kAt);
  stage.tick();
  ASSERT_TRUE(button->isHovered());
  auto panel = make<Node>();
  panel->setContentSize({480, 320});
  panel->setTouchListener({[](const Touch&) { return true; }, nullptr, nullptr, nullptr});
  place(panel, {0, 0}, 5);
  // No pointer move is sent this time, so the tick itself must work out the hover again from the
  // last known position.
  stage.tick();
  EXPECT_FALSE(button->isHovered());
  // The panel stays in the scene with its listener, so being hidden must be enough to stop it
  // taking the mouse.
  panel->setVisible(false);
  stage.tick();
  EXPECT_TRUE(button->isHovered());
}

}  // namespace
