/*
 * Changes nodes over time. start() readies an action and step() advances it by dt, returning a
 * negative number while it still runs and the unused part of dt once it is done. Sequence gives
 * that leftover to its next step and RepeatForever to its next round, so chains keep time even
 * when a tick is long. TimedAction turns elapsed time into progress: a subclass's begin() notes
 * how the node starts out and its update() sets the node for a given progress.
 */
#include "engine/core/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"

namespace engine {
namespace {

// Float sums of 1/60 s land a hair short of whole durations; completion allows for that.
constexpr double kTimeEpsilon = 1e-6;

// An action spread over time: subclasses say what the node looks like at progress t in [0, 1].
class TimedAction : public Action {
 public:
  explicit TimedAction(double seconds, Easing easing = Easing::Linear)
      : duration_(std::max(0.0, seconds)), easing_(easing) {}
  double duration() const override { return duration_; }
  // Resets everything a run changes, so the same action can be played again; RepeatForever relies
  // on this.
  void start(Node& target) override {
    elapsed_ = 0;
    begin(target);
  }
  double step(Node& target, double dt) override {
    elapsed_ += dt;
    bool done = elapsed_ >= duration_ - kTimeEpsilon;
    // A duration of 0 goes straight to the end instead of dividing by zero.
    double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    const auto linear = static_cast<float>(t);
    // The last update gets exactly 1, whatever the time sum or the curve gave. Before that,
    // OutBack can pass values above 1.
    update(target, done ? 1.0f : easing_ == Easing::Linear ? linear : ease(easing_, linear));
    // Within the epsilon elapsed_ may still be below duration_, and without the max that tiny
    // negative would read as still running. An action of 0.5 s that has reached 0.6 s gives back
    // 0.1 s.
    return done ? std::max(0.0, elapsed_ - duration_) : -1.0;
  }

 protected:
  virtual void begin(Node& target) = 0;
  virtual void update(Node& target, float t) = 0;

 private:
  double duration_;
  Easing easing_;
  double elapsed_ = 0;
};

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

class MoveTo final : public TimedAction {
 public:
  MoveTo(double s, Vec2 to, Easing easing) : TimedAction(s, easing), to_(to) {}
  void begin(Node& n) override { from_ = n.position(); }
  void update(Node& n, float t) override { n.setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)); }

 private:
  Vec2 from_, to_;
};

class ScaleTo final : public TimedAction {
 public:
  ScaleTo(double s, float sx, float sy, Easing easing) : TimedAction(s, easing), toX_(sx), toY_(sy) {}
  void begin(Node& n) override {
    fromX_ = n.scaleX();
    fromY_ = n.scaleY();
  }
  void update(Node& n, float t) override { n.setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

 private:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateTo final : public TimedAction {
 public:
  RotateTo(double s, float degrees) : TimedAction(s), to_(degrees) {}
  // Turns the short way round, as a dial would.
  void begin(Node& n) override {
    from_ = n.rotation();
    // From 350 to 10 degrees the difference is -340, which becomes +20, so the node turns forward
    // through 360.
    delta_ = std::fmod(to_ - from_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
  }
  // from_ + delta_ may be a whole turn away from the target (370 for 10), so the end sets to_
  // itself.
  void update(Node& n, float t) override { n.setRotation(t >= 1 ? to_ : from_ + delta_ * t); }

 private:
  float from_ = 0, to_, delta_ = 0;
};

class RotateBy final : public TimedAction {
 public:
  RotateBy(double s, float degrees) : TimedAction(s), by_(degrees) {}
  void begin(Node& n) override { from_ = n.rotation(); }
  // The angle is not reduced: 720 makes two full turns, and a repeated RotateBy goes on from where
  // the last round ended.
  void update(Node& n, float t) override { n.setRotation(from_ + by_ * t); }

 private:
  float from_ = 0, by_;
};

class JumpTo final : public TimedAction {
 public:
  JumpTo(double s, Vec2 to, float height, int jumps)
      : TimedAction(s), to_(to), height_(height), jumps_(std::max(1, jumps)) {}
  void begin(Node& n) override { from_ = n.position(); }
  void update(Node& n, float t) override {
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) is a parabola that
    // peaks at 1 halfway. With two jumps, t = 0.25 gives frac 0.5 and the full height, and t = 0.5
    // is back on the line.
    float frac = std::fmod(t * jumps_, 1.0f);
    float lift = t >= 1 ? 0 : height_ * 4 * frac * (1 - frac);
    n.setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t) + lift);
  }

 private:
  Vec2 from_, to_;
  float height_;
  int jumps_;
};

class FadeTo final : public TimedAction {
 public:
  // from < 0: start from the node's opacity when the action starts.
  FadeTo(double s, int from, std::uint8_t to) : TimedAction(s), fromSetting_(from), to_(to) {}
  void begin(Node& n) override {
    from_ = fromSetting_ >= 0 ? static_cast<float>(fromSetting_) : n.opacity();
    n.setOpacity(static_cast<std::uint8_t>(from_));
  }
  void update(Node& n, float t) override {
    // Fades take no easing, so t stays within 0 to 1 and the result fits in a byte.
    n.setOpacity(static_cast<std::uint8_t>(std::lround(lerp(from_, static_cast<float>(to_), t))));
  }

 private:
  int fromSetting_;
  float from_ = 255;
  std::uint8_t to_;
};

class Shake final : public TimedAction {
 public:
  Shake(double s, float distance) : TimedAction(s), seconds_(s), distance_(distance) {}
  void begin(Node& n) override { home_ = n.position(); }
  void update(Node& n, float t) override {
    // Two unrelated rates make the jolts wander instead of tracing a line; the same every run.
    constexpr float kTurnsPerSecondX = 23.0f, kTurnsPerSecondY = 17.0f;
    // The reach shrinks steadily to 0, so the node ends where it began; with a distance of 8 it is
    // at most 4 halfway through. Any other move made during the shake is overwritten, since
    // positions are set from home_.
    const float reach = distance_ * (1 - t);
    const float at = t * static_cast<float>(seconds_) * 2 * std::numbers::pi_v<float>;
    n.setPosition(home_.x + reach * std::sin(at * kTurnsPerSecondX),
                  home_.y + reach * std::sin(at * kTurnsPerSecondY));
  }

 private:
  double seconds_;
  float distance_;
  Vec2 home_;
};

class Delay final : public TimedAction {
 public:
  using TimedAction::TimedAction;
  void begin(Node&) override {}
  void update(Node&, float) override {}
};

// An action that happens at once and takes no time.
class Instant final : public Action {
 public:
  explicit Instant(std::function<void(Node&)> effect) : effect_(std::move(effect)) {}
  void start(Node&) override {}
  double step(Node& n, double dt) override {
    effect_(n);
    // Nothing of the tick is used up, so the next step of a Sequence runs within the same tick.
    return dt;
  }
  double duration() const override { return 0; }

 private:
  std::function<void(Node&)> effect_;
};

class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
    // With the null steps gone, step() and duration() can use each pointer unchecked.
    steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end());
  }
  void start(Node&) override {
    index_ = 0;
    started_ = false;
  }
  double step(Node& n, double dt) override {
    while (index_ < steps_.size()) {
      // The effect of the step before may have stopped this sequence; the remaining steps must
      // then not run.
      if (isStopped()) return -1;
      Action& current = *steps_[index_];
      // A step is started only when its turn comes, so a moveTo sets out from where the steps
      // before it left the node.
      if (!started_) {
        current.start(n);
        started_ = true;
      }
      double left = current.step(n, dt);
      if (left < 0) return -1;
      // With dt = 0.25, a delay of 0.1 s leaves 0.15 s for the step after it.
      dt = left;
      ++index_;
      started_ = false;
    }
    return dt;
  }
  double duration() const override {
    double total = 0;
    for (const auto& s : steps_) total += s->duration();
    return total;
  }

 private:
  std::vector<ActionPtr> steps_;
  std::size_t index_ = 0;
  bool started_ = false;
};

class RepeatForever final : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Node& n) override {
    if (inner_) inner_->start(n);
  }
  double step(Node& n, double dt) override {
    if (!inner_) return -1;
    // An inner action of no length runs once per tick rather than forever within one tick.
    bool instantaneous = inner_->duration() <= 0;
    // A long tick can hold several rounds: with an inner action of 0.1 s and dt = 0.25, two rounds
    // finish and the third is 0.05 s in.
    for (;;) {
      double left = inner_->step(n, dt);
      if (left < 0 || isStopped()) return -1;
      inner_->start(n);
      if (instantaneous) return -1;
      dt = left;
    }
  }
  // step() never reports an end either, so steps placed after this one in a Sequence are never
  // reached.
  double duration() const override { return HUGE_VAL; }

 private:
  ActionPtr inner_;
};

}  // namespace

// Each curve runs from 0 at t = 0 to 1 at t = 1. The halves of InOut meet at t = 0.5, where both
// give 0.5.
float ease(Easing easing, float t) {
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::In:
      return t * t * t;
    case Easing::Out:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Easing::InOut:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Easing::OutBack: {
      // The usual overshoot constant: about 10 % past the end before settling.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
  }
  return t;
}

ActionPtr moveTo(double seconds, Vec2 target, Easing easing) {
  return std::make_shared<MoveTo>(seconds, target, easing);
}
ActionPtr scaleTo(double seconds, float scale, Easing easing) {
  return std::make_shared<ScaleTo>(seconds, scale, scale, easing);
}
ActionPtr scaleTo(double seconds, float sx, float sy, Easing easing) {
  return std::make_shared<ScaleTo>(seconds, sx, sy, easing);
}
ActionPtr rotateTo(double seconds, float degrees) {
  return std::make_shared<RotateTo>(seconds, degrees);
}
ActionPtr rotateBy(double seconds, float degrees) {
  return std::make_shared<RotateBy>(seconds, degrees);
}
ActionPtr jumpTo(double seconds, Vec2 target, float height, int jumps) {
  return std::make_shared<JumpTo>(seconds, target, height, jumps);
}
// The -1 makes the fade start from the node's current opacity, so a node that is already opaque
// shows no change unless it is set lower first.
ActionPtr fadeIn(double seconds) {
  return std::make_shared<FadeTo>(seconds, -1, 255);
}
ActionPtr fadeOut(double seconds) {
  return std::make_shared<FadeTo>(seconds, -1, 0);
}
ActionPtr fadeTo(double seconds, std::uint8_t opacity) {
  return std::make_shared<FadeTo>(seconds, -1, opacity);
}
ActionPtr shake(double seconds, float distance) {
  return std::make_shared<Shake>(seconds, distance);
}
ActionPtr delay(double seconds) {
  return std::make_shared<Delay>(seconds);
}
ActionPtr show() {
  return std::make_shared<Instant>([](Node& n) { n.setVisible(true); });
}
ActionPtr hide() {
  return std::make_shared<Instant>([](Node& n) { n.setVisible(false); });
}
ActionPtr call(std::function<void()> callback) {
  return std::make_shared<Instant>([cb = std::move(callback)](Node&) {
    if (cb) cb();
  });
}
ActionPtr removeSelf() {
  return std::make_shared<Instant>([](Node& n) { n.removeFromParent(); });
}
// Steps are shared, not copied, and carry their own progress, so one ActionPtr must not be part of
// two actions running at the same time.
ActionPtr sequence(std::vector<ActionPtr> steps) {
  return std::make_shared<Sequence>(std::move(steps));
}
ActionPtr repeatForever(ActionPtr action) {
  return std::make_shared<RepeatForever>(std::move(action));
}

}  // namespace engine
