/*
 * Walks the katana by a repeating timer instead of one long move. Touch, key and stick events
 * record their input and start the timer through keepStepping(); each step() drops the previous
 * move, adds the inputs up in offset() and starts a fresh move from where the katana stands. The
 * timer runs until no input is left or an attack stops it. While run_.attacking is set the
 * katana's actions belong to the attack, so nothing here replaces them.
 */
#include "game/tower/KatanaMovement.h"

#include "engine/core/action.h"
#include "game/services/Layout.h"

namespace tower {

namespace {

constexpr const char* kMoveTimer = "moveKatana";
constexpr float kMoveTick = 0.05f;
constexpr int kMoveActionTag = 11;
constexpr const char* kIndicatorPicture = "img/icon/btMove.png";
constexpr float kIndicatorWidth = 0.085f;  // of W
constexpr int kIndicatorZ = 5;
// The field ahead of the katana is checked a tenth of the way along its heading.
constexpr float kLookAhead = 0.1f;
constexpr float kFieldLow = 0.01f, kFieldHigh = 0.9f;
// A held key heads this far ahead (of W), so the katana stops a hundredth of W from an edge.
constexpr float kKeyReach = 0.1f;

struct KeyHeading {
  const char* name;
  engine::Vec2 heading;
};
constexpr KeyHeading kMoveKeys[] = {{"left", {-1, 0}}, {"a", {-1, 0}}, {"right", {1, 0}}, {"d", {1, 0}},
                                    {"up", {0, 1}},    {"w", {0, 1}},  {"down", {0, -1}}, {"s", {0, -1}}};

const KeyHeading* moveKey(const std::string& name) {
  for (const KeyHeading& key : kMoveKeys)
    if (name == key.name) return &key;
  return nullptr;
}

}  // namespace

void KatanaMovement::buildIndicator(engine::Node& parent) {
  auto indicator = engine::make<engine::Sprite>(kIndicatorPicture);
  indicator->setAnchor(0.5f, 0.5f);
  indicator->setScale(layout::scaleForWidth(*indicator, kIndicatorWidth * run_.W));
  indicator->setVisible(false);
  parent.addChild(indicator, kIndicatorZ);
  indicator_ = indicator;
}

void KatanaMovement::touchBegan(const engine::Touch& touch) {
  if (run_.attacking || !run_.isPlaying()) return;
  if (indicator_) {
    indicator_->setPosition(touch.location);
    indicator_->setVisible(true);
  }
  dragging_ = true;
  // Start and point begin equal, so a finger that has not moved yet gives no offset.
  dragStart_ = dragPoint_ = touch.location;
  keepStepping();
}

void KatanaMovement::touchMoved(const engine::Touch& touch) {
  if (!run_.attacking) dragPoint_ = touch.location;
}

void KatanaMovement::touchEnded() {
  if (indicator_) indicator_->setVisible(false);
  dragging_ = false;
  stopIfIdle();
}

bool KatanaMovement::keyChanged(const std::string& name, bool pressed) {
  if (!moveKey(name)) return false;
  if (!pressed) {
    keysHeld_.erase(name);
    stopIfIdle();
    return true;
  }
  // The key is noted even when no walk may start, so resumeAfterAttack() can find it still held.
  keysHeld_.insert(name);
  if (!run_.attacking && run_.isPlaying()) keepStepping();
  return true;
}

bool KatanaMovement::stickMoved(const std::string& axis, float value) {
  if (axis == "leftx")
    stick_.x = value;
  else if (axis == "lefty")
    stick_.y = -value;
  else
    return false;
  if (stick_ == engine::Vec2{})
    stopIfIdle();
  else if (!run_.attacking && run_.isPlaying())
    keepStepping();
  return true;
}

bool KatanaMovement::isSteered() const {
  return dragging_ || !keysHeld_.empty() || stick_ != engine::Vec2{};
}

void KatanaMovement::stopForAttack() {
  run_.layer->unschedule(kMoveTimer);
}

void KatanaMovement::resumeAfterAttack() {
  if (isSteered()) keepStepping();
}

bool KatanaMovement::isInField(engine::Vec2 point, float W, float H) {
  return point.x >= kFieldLow * W && point.x <= kFieldHigh * W && point.y >= kFieldLow * H &&
         point.y <= kFieldHigh * H;
}

void KatanaMovement::keepStepping() {
  // A running timer is left alone, so a burst of events does not keep pushing the next tick back.
  if (!run_.layer->isScheduled(kMoveTimer))
    run_.layer->schedule(kMoveTimer, kMoveTick, [this](float) { step(); });
}

void KatanaMovement::stopIfIdle() {
  if (isSteered()) return;
  run_.layer->unschedule(kMoveTimer);
  if (!run_.attacking && run_.katanaNode) run_.katanaNode->stopAllActions();
}

engine::Vec2 KatanaMovement::offset() const {
  engine::Vec2 d = dragging_ ? dragPoint_ - dragStart_ : engine::Vec2{};
  engine::Vec2 heading = stick_;
  // moveKey() cannot return null here, as keyChanged() stores only names it has found.
  for (const std::string& name : keysHeld_) heading = heading + moveKey(name)->heading;
  // Opposite keys cancel out; two keys at right angles head between them at the same speed, and
  // so does the stick however far it is pushed.
  const float length = heading.length();
  // Right and up together add to (1, 1), length 1.41, and give about 0.071 W each way, 0.1 W in
  // all.
  if (length > 0) d = d + heading * (kKeyReach * run_.W / length);
  return d;
}

void KatanaMovement::step() {
  engine::Node* katana = run_.katanaNode.get();
  if (!katana || run_.attacking) return;
  // Stopped before the field check, so at an edge the katana halts instead of finishing its last
  // move.
  katana->stopAllActions();
  const engine::Vec2 d = offset();
  const engine::Vec2 at = katana->position();
  if (!isInField(at + d * kLookAhead, run_.W, run_.H)) return;
  // The duration grows with the distance, which keeps the speed constant: 0.1 W takes about 0.29
  // s, though the next tick replaces the move after 0.05 s.
  auto move = engine::moveTo(d.length() / (kSpeed * run_.W), at + d);
  move->setTag(kMoveActionTag);
  katana->runAction(std::move(move));
}

}  // namespace tower
