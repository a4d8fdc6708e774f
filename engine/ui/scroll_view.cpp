#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/stage.h"

namespace engine {
namespace {

constexpr const char* kMotionTimer = "scrollview.motion";
// A drag past an end moves the content this much per unit of finger travel.
constexpr float kStretchResistance = 0.5f;
// The content never stretches further past an end than this share of the view's height.
constexpr float kMaxStretchShare = 0.5f;
// The finger's speed at release is taken over this much of its last travel.
constexpr double kSpeedWindow = 0.1;
// A fling loses speed by this rate per second, much faster once past an end; below kRestSpeed
// (units per second) it stops.
constexpr float kFriction = 4.0f;
constexpr float kStretchedFriction = 30.0f;
constexpr float kRestSpeed = 10.0f;

}  // namespace

ScrollView::ScrollView(Size viewSize) : container_(make<Node>()) {
  Node::addChild(container_, 0);
  setAnchor(0, 0);
  setContentSize(viewSize);
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  if (!container_) return;
  if (!dragging_) offset_ = std::clamp(offset_, 0.0f, maxScroll());
  place();
}

void ScrollView::setInnerSize(Size size) {
  container_->setContentSize(size);
  if (!dragging_) {
    stopMoving();
    offset_ = std::clamp(offset_, 0.0f, maxScroll());
  }
  place();
}

Size ScrollView::innerSize() const {
  return container_->contentSize();
}

float ScrollView::maxScroll() const {
  return std::max(0.0f, innerSize().height - viewSize().height);
}

void ScrollView::scrollTo(float offset) {
  stopMoving();
  offset_ = std::clamp(offset, 0.0f, maxScroll());
  place();
}

void ScrollView::bringIntoView(const Rect& world) {
  Rect view = worldBox();
  if (view.size.height <= 0 || viewSize().height <= 0) return;
  // The view may be scaled (a panel growing in): world units to the container's.
  float perUnit = viewSize().height / view.size.height;
  if (world.maxY() > view.maxY())
    scrollTo(offset_ - (world.maxY() - view.maxY()) * perUnit);
  else if (world.minY() < view.minY())
    scrollTo(offset_ + (view.minY() - world.minY()) * perUnit);
}

void ScrollView::place() {
  // Showing the top means the container's top edge meets the view's top edge.
  container_->setPosition(0, viewSize().height - innerSize().height + offset_);
  if (scrollHandler_) scrollHandler_();
}

float ScrollView::overscroll() const {
  if (offset_ < 0) return offset_;
  if (offset_ > maxScroll()) return offset_ - maxScroll();
  return 0;
}

void ScrollView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (!on && dragging_) {
    dragging_ = false;
    startMoving(0);
  }
}

double ScrollView::now() const {
  Stage* stage = Context::current().stage;
  return stage ? stage->gameTime() : 0.0;
}

bool ScrollView::touchBegan(const Touch& touch) {
  if (!touchEnabled_) return false;
  Affine world = worldTransform();
  if (std::fabs(world.a * world.d - world.b * world.c) < 1e-12f || !hitTest(touch.location)) return false;
  stopMoving();
  dragging_ = true;
  lastY_ = toLocal(touch.location).y;
  samples_.assign(1, Sample{now(), lastY_});
  return true;
}

void ScrollView::touchMoved(const Touch& touch) {
  if (!dragging_) return;
  float y = toLocal(touch.location).y;
  float dy = y - lastY_;
  lastY_ = y;
  double t = now();
  samples_.push_back(Sample{t, y});
  std::erase_if(samples_, [t](const Sample& s) { return s.time < t - kSpeedWindow; });

  if (!bounce_) {
    offset_ = std::clamp(offset_ + dy, 0.0f, maxScroll());
  } else {
    float past = overscroll();
    bool outwards = (past < 0 && dy < 0) || (past > 0 && dy > 0);
    offset_ += outwards ? dy * kStretchResistance : dy;
    float limit = viewSize().height * kMaxStretchShare;
    offset_ = std::clamp(offset_, -limit, maxScroll() + limit);
  }
  place();
}

void ScrollView::touchEnded(const Touch& touch) {
  if (!dragging_) return;
  dragging_ = false;
  float speed = 0;
  double t = now();
  float y = toLocal(touch.location).y;
  // A finger that rested before lifting gives no fling.
  if (!samples_.empty() && samples_.back().time >= t - kSpeedWindow) {
    const Sample& first = samples_.front();
    if (t > first.time) speed = static_cast<float>((y - first.y) / (t - first.time));
  }
  samples_.clear();
  startMoving(speed);
}

void ScrollView::touchCancelled(const Touch&) {
  if (!dragging_) return;
  dragging_ = false;
  samples_.clear();
  startMoving(0);
}

bool ScrollView::wheelScrolled(float lines) {
  if (!touchEnabled_ || maxScroll() <= 0) return false;
  // Turning the wheel up (positive lines) goes back towards the top.
  scrollTo(offset_ - lines * kWheelStep);
  return true;
}

void ScrollView::startMoving(float velocity) {
  stopMoving();
  if (overscroll() != 0) {
    settling_ = true;
    settleFrom_ = offset_;
    settleTo_ = std::clamp(offset_, 0.0f, maxScroll());
    settleElapsed_ = 0;
  } else if (std::fabs(velocity) >= kRestSpeed && maxScroll() > 0) {
    velocity_ = velocity;
  } else {
    return;
  }
  moving_ = true;
  // Every tick; an interval of one tick hands each call the time since the last one.
  schedule(kMotionTimer, static_cast<float>(Stage::kTickSeconds), [this](float dt) { step(dt); });
}

void ScrollView::stopMoving() {
  if (moving_) unschedule(kMotionTimer);
  moving_ = settling_ = false;
  velocity_ = 0;
}

void ScrollView::step(float dt) {
  if (settling_) {
    settleElapsed_ += dt;
    float t = std::min(1.0f, settleElapsed_ / kSettleSeconds);
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    offset_ = settleFrom_ + (settleTo_ - settleFrom_) * eased;
    place();
    if (t >= 1) stopMoving();
    return;
  }
  offset_ += velocity_ * dt;
  float past = overscroll();
  if (past != 0 && !bounce_) {
    offset_ = std::clamp(offset_, 0.0f, maxScroll());
    place();
    stopMoving();
    return;
  }
  velocity_ *= std::exp(-(past != 0 ? kStretchedFriction : kFriction) * dt);
  float limit = viewSize().height * kMaxStretchShare;
  offset_ = std::clamp(offset_, -limit, maxScroll() + limit);
  place();
  if (std::fabs(velocity_) < kRestSpeed) startMoving(0);  // settles back if stretched, else stops
}

}  // namespace engine
