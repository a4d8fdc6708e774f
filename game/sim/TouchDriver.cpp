/*
 * Finds nodes in the running scene and plays touches and wheel turns on them through the stage.
 * Every touch on a node first passes reachable, so it lands only where a player's finger would.
 * Input is delivered right after each event, while game time moves only through tick, on which all
 * waiting is built.
 */
#include "game/sim/TouchDriver.h"

#include "engine/core/clock.h"
#include "engine/core/stage.h"
#include "engine/core/touch_router.h"
#include "engine/script/script_runner.h"
#include "engine/ui/scroll_view.h"

namespace sim {
namespace {

// Wheel lines per step while looking for a row: less than a screen, so no row is skipped.
constexpr float kRevealLines = 4;
// Bounds the way up and the way down separately, so a list that never settles cannot hang the run.
constexpr int kMostRevealSteps = 400;

}  // namespace

engine::Node* TouchDriver::scene() const {
  return s_.stage->runningScene();
}

// Empty during a transition, so waiting for a scene by name cannot succeed halfway through a fade.
std::string TouchDriver::settledSceneName() const {
  engine::Scene* running = s_.stage->runningScene();
  if (!running || s_.stage->inTransition()) return "";
  return running->sceneName();
}

// Copies only what the pick sets; a null name, a negative tag or an index of 0 leaves that
// condition out of the search.
engine::script::Selector TouchDriver::selectorOf(const Pick& pick) {
  engine::script::Selector selector;
  if (pick.name) selector.name = pick.name;
  if (pick.tag >= 0) selector.tag = pick.tag;
  if (pick.under) selector.under = pick.under;
  if (pick.index > 0) selector.index = pick.index;
  return selector;
}

engine::Node* TouchDriver::find(const Pick& pick) const {
  engine::Node* root = scene();
  return root ? engine::script::matchOne(*root, selectorOf(pick)) : nullptr;
}

// The first claimant whose shape holds the point decides, even when it is another node, since
// whatever lies behind it would not get the touch.
bool TouchDriver::reachable(const engine::Node& node) const {
  engine::Node* root = scene();
  if (!root || !node.isShownOnScreen()) return false;
  const engine::Vec2 at = node.worldBox().center();
  // The router offers the touch front to back; the first claimant under the point takes it.
  for (const engine::NodePtr& claimant : engine::TouchRouter::claimantsAt(*root, at))
    if (claimant->hitTest(at)) return claimant.get() == &node;
  return false;
}

bool TouchDriver::tap(engine::Node& node) {
  if (!reachable(node)) return false;
  // The point is worked out before the touch and the node is not used afterwards, so the touch may
  // change or remove it.
  const engine::Vec2 at = node.worldBox().center();
  s_.stage->touchDown(at);
  s_.stage->deliverInput();
  s_.stage->touchUp(at);
  s_.stage->deliverInput();
  return true;
}

bool TouchDriver::hold(engine::Node& node, double seconds) {
  if (!reachable(node)) return false;
  const engine::Vec2 at = node.worldBox().center();
  s_.stage->touchDown(at);
  s_.stage->deliverInput();
  wait(seconds);
  s_.stage->touchUp(at);
  s_.stage->deliverInput();
  return true;
}

// Unlike a tap, this does not check what lies under the finger. The whole offset is made in one
// move, and the wait comes while the finger is still down.
void TouchDriver::drag(engine::Vec2 from, engine::Vec2 by, double seconds) {
  s_.stage->touchDown(from);
  s_.stage->deliverInput();
  s_.stage->touchMove(from + by);
  s_.stage->deliverInput();
  wait(seconds);
  s_.stage->touchUp(from + by);
  s_.stage->deliverInput();
}

bool TouchDriver::tap(const Pick& pick) {
  engine::Node* node = find(pick);
  return node && tap(*node);
}

// Null also when the list is not found or is no scroll view. A target that can already be tapped
// is returned without scrolling.
engine::Node* TouchDriver::reveal(const Pick& list, const Pick& target) {
  auto* view = dynamic_cast<engine::ScrollView*>(find(list));
  if (!view) return nullptr;
  auto found = [this, &target]() -> engine::Node* {
    engine::Node* node = find(target);
    return node && reachable(*node) ? node : nullptr;
  };
  if (engine::Node* node = found()) return node;
  // Back to the top of the list, then down a step at a time.
  for (int step = 0; step < kMostRevealSteps && view->scrollOffset() > 0; ++step)
    wheelOver(*view, kRevealLines);
  for (int step = 0; step < kMostRevealSteps; ++step) {
    if (engine::Node* node = found()) return node;
    const float before = view->scrollOffset();
    wheelOver(*view, -kRevealLines);
    // An offset that a wheel step did not change means the end of the list, and the target was
    // already looked for at this offset.
    if (view->scrollOffset() == before) return nullptr;
  }
  return nullptr;
}

void TouchDriver::wheelOver(engine::Node& view, float lines) {
  // Negative lines move the content up, towards the end of the list.
  s_.stage->wheel(view.worldBox().center(), lines);
  s_.stage->deliverInput();
}

// Stage and clock move by the same step, which keeps game time and the clock together; advancing
// one alone would let them drift apart.
void TouchDriver::tick() {
  s_.stage->tick();
  s_.clock->advance(engine::Stage::kTickSeconds);
}

void TouchDriver::wait(double seconds) {
  // Rounds to the nearest whole tick: a time worth 2.6 ticks makes 3, one worth 0.4 makes none.
  const auto ticks = static_cast<long>(seconds / engine::Stage::kTickSeconds + 0.5);
  for (long i = 0; i < ticks; ++i) tick();
}

// The condition is asked before each tick and once more after the last, so a timeout of zero still
// checks it once.
bool TouchDriver::waitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto ticks = static_cast<long>(timeoutSeconds / engine::Stage::kTickSeconds + 0.5);
  for (long i = 0; i < ticks; ++i) {
    if (done()) return true;
    tick();
  }
  return done();
}

bool TouchDriver::waitForScene(const std::string& name, double timeoutSeconds) {
  return waitUntil([this, &name] { return settledSceneName() == name; }, timeoutSeconds);
}

}  // namespace sim
