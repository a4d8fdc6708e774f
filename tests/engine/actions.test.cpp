/*
 * Steps node actions by hand on a running scene and checks position, opacity and the number of
 * live actions at exact ticks. Sixty ticks make one second, so a 1.0 second action must end on
 * tick 60, neither earlier nor later. A test usually adds a node through the fixture, gives it
 * actions, advances with ticks() and reads the node back. The last tests have an action remove its
 * node or change the node's action list from inside its own step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

// A running scene on a stage, ticked by hand.
struct RunningScene : testing_engine::StageFixture {
  // Both the scene and the caller hold the node, so a test that expects it to die must drop its
  // own pointer too.
  NodePtr addNode() {
    auto n = make<Node>();
    scene->addChild(n);
    return n;
  }
};

using ActionTiming = RunningScene;

// After 59 of 60 ticks the move stands at 60 * 59 / 60 = 59. Tick 60 must both finish the move and
// run the call, since the sequence goes on to its next step within the same tick.
TEST_F(ActionTiming, CallAfterOneSecondMoveFiresOnTickSixty) {
  auto node = addNode();
  int firedOnTick = 0;
  node->runAction(
      sequence({moveTo(1.0, {60, 0}), call([&] { firedOnTick = static_cast<int>(stage.tickCount()); })}));
  ticks(59);
  EXPECT_EQ(firedOnTick, 0);
  EXPECT_NEAR(node->position().x, 59, 0.01);
  ticks(1);
  EXPECT_EQ(firedOnTick, 60);
  EXPECT_FLOAT_EQ(node->position().x, 60);
  EXPECT_EQ(node->actionCount(), 0u);
}

// runAction applies nothing by itself: both actions are still counted before the tick. One tick is
// then enough for the whole sequence, because an instant step does not use up the tick.
TEST_F(ActionTiming, ZeroLengthActionsCompleteOnFirstTick) {
  auto node = addNode();
  node->runAction(moveTo(0, {5, 5}));
  node->runAction(sequence({hide(), fadeTo(0, 10)}));
  EXPECT_EQ(node->actionCount(), 2u);
  ticks(1);
  EXPECT_EQ(node->position(), Vec2(5, 5));
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->opacity(), 10);
  EXPECT_EQ(node->actionCount(), 0u);
}

// Stopping the fade halfway leaves the opacity where it was, neither restored nor completed, while
// the untagged move runs on to its end.
TEST_F(ActionTiming, SeveralActionsRunAtOnceAndStopByTag) {
  auto node = addNode();
  auto fade = fadeOut(1.0);
  fade->setTag(7);
  node->runAction(moveTo(1.0, {30, 0}));
  node->runAction(fade);
  ticks(30);
  EXPECT_EQ(node->actionCount(), 2u);
  node->stopActionsByTag(7);
  EXPECT_EQ(node->actionCount(), 1u);
  std::uint8_t opacityWhenStopped = node->opacity();
  ticks(30);
  EXPECT_FLOAT_EQ(node->position().x, 30);
  EXPECT_EQ(node->opacity(), opacityWhenStopped);
}

// Three seconds hold 3 / 0.5 = 6 rounds of 30 ticks. If each restart cost one extra tick, a round
// would take 31 and only 5 calls would fit into 180 ticks.
TEST_F(ActionTiming, RepeatForeverRestartsWithoutLosingTime) {
  auto node = addNode();
  int calls = 0;
  node->runAction(repeatForever(sequence({delay(0.5), call([&] { ++calls; })})));
  ticks(60 * 3);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(node->actionCount(), 1u);
}

// The rotation is not wrapped into one turn, so two full turns backwards read as -720 and not 0.
TEST_F(ActionTiming, RotateByTurnsTheFullAmount) {
  auto node = addNode();
  node->runAction(repeatForever(rotateBy(3.0, -720)));
  ticks(60 * 3);
  EXPECT_NEAR(node->rotation(), -720, 0.01);
}

TEST_F(ActionTiming, FadesStartFromTheCurrentOpacity) {
  auto node = addNode();
  node->setOpacity(0);
  node->runAction(sequence({fadeIn(1.0), fadeOut(0.5)}));
  ticks(30);
  // Halfway from 0 to 255 is 127.5, so the tolerance allows for rounding.
  EXPECT_NEAR(node->opacity(), 128, 2);
  ticks(30);
  EXPECT_EQ(node->opacity(), 255);
  ticks(30);
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionTiming, JumpLandsOnTarget) {
  auto node = addNode();
  node->runAction(jumpTo(0.5, {100, 0}, 20, 2));
  ticks(8);
  EXPECT_GT(node->position().y, 0);
  ticks(30);
  EXPECT_EQ(node->position(), Vec2(100, 0));
}

TEST_F(ActionTiming, EasingBendsTheCurveButKeepsTheDurationAndTheEnd) {
  struct Case {
    Easing easing;
    float atQuarterAbove, atQuarterBelow;  // the x reached after a quarter of the move, of 100
  };
  const Case cases[] = {
      {Easing::Linear, 24.9f, 25.1f}, {Easing::In, 0.0f, 10.0f},        {Easing::Out, 50.0f, 100.0f},
      {Easing::InOut, 0.0f, 10.0f},   {Easing::OutBack, 55.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.easing));
    auto node = addNode();
    node->runAction(sequence({moveTo(1.0, {100, 0}, c.easing), scaleTo(0.5, 2.0f, c.easing)}));
    // Fifteen of 60 ticks are a quarter of the move. The scale then needs 30 ticks more, so the
    // sequence ends at 15 + 45 + 30 = 90 whatever the easing.
    ticks(15);
    EXPECT_GT(node->position().x, c.atQuarterAbove);
    EXPECT_LT(node->position().x, c.atQuarterBelow);
    ticks(45);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    ticks(30);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    EXPECT_EQ(node->actionCount(), 0u);
  }
  // The pop overshoots on the way and settles on the end point.
  float peak = 0;
  for (int i = 1; i < 60; ++i) peak = std::max(peak, ease(Easing::OutBack, float(i) / 60));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.15f);
}

TEST_F(ActionTiming, ShakeJoltsTheNodeAndLeavesItWhereItStood) {
  auto node = addNode();
  node->setPosition(40, 30);
  node->runAction(shake(0.4, 6));
  float farthest = 0;
  // The shake lasts 0.4 * 60 = 24 ticks. The first 23 must stay within 6 on each axis, and the
  // last puts the node back exactly.
  for (int i = 0; i < 23; ++i) {
    ticks(1);
    Vec2 off = node->position() - Vec2(40, 30);
    farthest = std::max({farthest, std::fabs(off.x), std::fabs(off.y)});
    EXPECT_LE(std::fabs(off.x), 6.0f);
    EXPECT_LE(std::fabs(off.y), 6.0f);
  }
  EXPECT_GT(farthest, 2.0f);
  ticks(1);
  EXPECT_EQ(node->position(), Vec2(40, 30));
  EXPECT_EQ(node->actionCount(), 0u);
}

// Time spent outside the scene does not count: after the 30 idle ticks the move still needs its
// full 60.
TEST_F(ActionTiming, ActionsWaitUntilTheNodeIsInTheRunningScene) {
  auto node = make<Node>();
  node->runAction(moveTo(1.0, {60, 0}));
  ticks(30);
  EXPECT_FLOAT_EQ(node->position().x, 0);
  scene->addChild(node);
  ticks(60);
  EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(ActionTiming, PausedNodeHoldsItsActions) {
  auto node = addNode();
  node->runAction(moveTo(1.0, {60, 0}));
  ticks(30);
  node->pause();
  ticks(30);
  EXPECT_NEAR(node->position().x, 30, 0.01);
  node->resume();
  ticks(30);
  EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(ActionTiming, RemoveSelfInsideASequenceIsSafe) {
  auto node = addNode();
  Handle<Node> handle = node;
  bool after = false;
  node->runAction(sequence({delay(0.1), removeSelf(), call([&] { after = true; })}));
  // From here the scene's reference is what keeps the node alive, so removeSelf destroys it in the
  // middle of its own sequence. The handle does not own the node and turns false.
  node.reset();
  ticks(10);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(after) << "a removed node's remaining steps do not run";
}

// The first call comes at tick 6 and stops the repeat that is running it. Without the stop, 30
// ticks would give about five calls.
TEST_F(ActionTiming, CallbackStoppingItsOwnActionIsSafe) {
  auto node = addNode();
  Node* raw = node.get();
  int calls = 0;
  node->runAction(repeatForever(sequence({delay(0.1), call([&] {
                                            ++calls;
                                            raw->stopAllActions();
                                          })})));
  ticks(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTiming, AnActionChangingItsNodesActionsStopsAtOnceAndStartsNextTick) {
  auto node = addNode();
  Node* raw = node.get();
  auto later = moveTo(1.0, {60, 0});
  std::size_t countInside = 0;
  // This action is added first and so steps first, which lets it stop the move before the move's
  // turn in the same tick.
  node->runAction(call([&] {
    raw->stopAction(later.get());
    raw->runAction(fadeTo(0, 10));
    countInside = raw->actionCount();
  }));
  node->runAction(later);
  ticks(1);
  EXPECT_EQ(countInside, 2u) << "the call itself and the new fade";
  EXPECT_FLOAT_EQ(node->position().x, 0) << "the action stopped before its turn did not step";
  EXPECT_EQ(node->opacity(), 255) << "the action started during the walk waits for the next tick";
  EXPECT_EQ(node->actionCount(), 1u);
  ticks(1);
  EXPECT_EQ(node->opacity(), 10);
  EXPECT_EQ(node->actionCount(), 0u);
}

}  // namespace
