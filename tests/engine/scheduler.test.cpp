/*
 * Pins down when node timers fire by counting stage ticks instead of real time. Each test puts a
 * node on a scene, schedules a callback, advances the stage with ticks() and compares the tick
 * numbers the callback noted with the expected ones. Sixty ticks make a second, so a 0.5 second
 * delay is due at tick 30. The same counts show how pausing, cancelling, removing a node and
 * replacing the scene affect timers.
 */
#include <gtest/gtest.h>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

struct Scheduler : testing_engine::StageFixture {
  std::vector<std::uint64_t> fired;
  // Returns a callback that ignores its time step and notes the current tick number. It captures
  // the fixture, whose fired list all recorded timers share.
  std::function<void(float)> record() {
    return [this](float) { fired.push_back(stage.tickCount()); };
  }
};

TEST_F(Scheduler, IntervalFiresFirstOneIntervalAfterSchedulingThenEveryInterval) {
  auto node = make<Node>();
  scene->addChild(node);
  node->schedule("spawn", 1.0f, record());
  // One tick past the third firing, so a stray firing at 181 would also be caught.
  ticks(181);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{60, 120, 180}));
}

TEST_F(Scheduler, APausedStageHoldsTheSceneUntilResumedOrReplaced) {
  auto node = make<Node>();
  scene->addChild(node);
  node->schedule("spawn", 1.0f, record());
  ticks(30);
  stage.setPaused(true);
  ticks(120);
  EXPECT_TRUE(fired.empty());
  stage.setPaused(false);
  ticks(30);
  // The tick count runs on through a stage pause while the timer does not: 30 + 120 + 30 makes
  // tick 180, yet the timer has seen only its 60.
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{180}));
  stage.setPaused(true);
  stage.replaceScene(make<Scene>("next"));
  EXPECT_FALSE(stage.isPaused());
}

TEST_F(Scheduler, EveryTickTimerIsHandedOneTickAtATime) {
  auto node = make<Node>();
  scene->addChild(node);
  std::vector<float> given;
  node->schedule("frame", 0.0f, [&](float dt) { given.push_back(dt); });
  ticks(3);
  ASSERT_EQ(given.size(), 3u);
  // An interval of 0 means every tick. The step arrives as a float, hence the tolerance.
  for (float dt : given) EXPECT_NEAR(dt, Stage::kTickSeconds, 1e-6);
}

TEST_F(Scheduler, OnceFiresOnceAfterItsDelay) {
  auto node = make<Node>();
  scene->addChild(node);
  node->scheduleOnce("later", 0.5f, record());
  ticks(120);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{30}));
  EXPECT_FALSE(node->isScheduled("later"));
}

TEST_F(Scheduler, UnscheduleFromInsideItsOwnCallback) {
  auto node = make<Node>();
  scene->addChild(node);
  Node* raw = node.get();
  node->schedule("tick", 0.25f, [&](float) {
    fired.push_back(stage.tickCount());
    raw->unschedule("tick");
  });
  ticks(60);
  // Left alone, a 0.25 second timer would have fired four times in 60 ticks.
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Scheduler, PauseHoldsTimersAndResumeContinues) {
  auto node = make<Node>();
  scene->addChild(node);
  node->schedule("tick", 1.0f, record());
  ticks(30);
  node->pause();
  ticks(60);
  EXPECT_TRUE(fired.empty());
  node->resume();
  ticks(30);
  // The 30 ticks before the pause still count: 30 more after it complete the second, at tick 30 +
  // 60 + 30.
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{120}));
}

TEST_F(Scheduler, RemovingTheNodeInsideItsCallbackIsSafe) {
  auto node = make<Node>();
  scene->addChild(node);
  Handle<Node> handle = node;
  Node* raw = node.get();
  node->schedule("die", 0.1f, [&](float) {
    fired.push_back(stage.tickCount());
    raw->removeFromParent();
  });
  // From here the scene alone keeps the node alive, so removeFromParent() destroys it while its
  // own callback is running. The callback captures a raw pointer so as not to hold it.
  node.reset();
  ticks(60);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_FALSE(handle);
}

TEST_F(Scheduler, DelayedCallAimedAtARemovedNodeDoesNothing) {
  auto node = make<Node>();
  scene->addChild(node);
  node->scheduleOnce("later", 0.5f, record());
  ticks(10);
  node->removeFromParent();
  ticks(60);
  EXPECT_TRUE(fired.empty());
  scene->addChild(node);  // back in the scene, the cancelled call stays cancelled
  ticks(60);
  EXPECT_TRUE(fired.empty());
}

TEST_F(Scheduler, NothingOfAReplacedSceneRunsAfterwards) {
  auto node = make<Node>();
  scene->addChild(node);
  node->schedule("tick", 0.1f, record());
  node->runAction(moveTo(2.0, {100, 0}));
  stage.replaceScene(make<Scene>("next"), Transition{TransitionKind::Fade, 0.5});
  // Read right after the replacement: the move towards x = 100 must make no progress during the
  // fade or after it.
  float x = node->position().x;
  ticks(120);
  EXPECT_TRUE(fired.empty());
  EXPECT_FLOAT_EQ(node->position().x, x);
}

TEST_F(Scheduler, IncomingSceneRunsFromTheTransitionsStart) {
  auto next = make<Scene>("next");
  auto node = make<Node>();
  next->addChild(node);
  node->schedule("tick", 0.25f, record());
  stage.replaceScene(next, Transition{TransitionKind::SlideInRight, 1.0});
  EXPECT_TRUE(stage.inTransition());
  ticks(60);
  EXPECT_FALSE(stage.inTransition());
  // Ticks 15 and 30 fall inside the one-second transition, so the incoming scene's timers do not
  // wait for its end.
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{15, 30, 45, 60}));
}

TEST_F(Scheduler, ACallbackChangingItsNodesTimersCancelsAtOnceAndAddsForTheNextTick) {
  auto node = make<Node>();
  scene->addChild(node);
  Node* raw = node.get();
  std::vector<bool> scheduledInside;
  bool secondFired = false;
  std::vector<std::uint64_t> added;
  node->scheduleOnce("first", 0.1f, [&](float) {
    fired.push_back(stage.tickCount());
    scheduledInside.push_back(raw->isScheduled("first"));
    raw->unschedule("second");
    raw->schedule("added", 0, [&](float) { added.push_back(stage.tickCount()); });
  });
  // Due at tick 6 like "first", but scheduled after it, so "first" runs in time to cancel it.
  node->scheduleOnce("second", 0.1f, [&](float) { secondFired = true; });
  ticks(7);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{6}));
  EXPECT_EQ(scheduledInside, (std::vector<bool>{false})) << "a one-off timer is done once it fires";
  EXPECT_FALSE(secondFired) << "cancelled before its turn in the same tick";
  EXPECT_EQ(added, (std::vector<std::uint64_t>{7}));
}

}  // namespace
