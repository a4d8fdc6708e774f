// Actions: changes of a node over game time (move, scale, rotate, jump, fade, shake), instants
// (show, hide, call, remove self) and their combinations (sequence, repeat forever).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;

  // Starts (or restarts) the action on a node.
  virtual void start(Node& target) = 0;
  // Advances by dt seconds. Returns the part of dt left over once the action is complete (zero or
  // more), or a negative number while it still runs.
  virtual double step(Node& target, double dt) = 0;
  // Seconds the action lasts; instants last zero.
  virtual double duration() const = 0;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isStopped() const { return stopped_; }
  void markStopped() { stopped_ = true; }

 private:
  int tag_ = -1;
  bool stopped_ = false;
};

using ActionPtr = std::shared_ptr<Action>;

// How a change is spread over its duration; the duration and the end point stay the same.
enum class Easing {
  Linear,
  In,       // starts slowly, ends fast: something leaving
  Out,      // starts fast, settles: something arriving
  InOut,    // slow at both ends
  OutBack,  // overshoots a little and settles back: a pop
};
// The eased progress for linear progress t in [0, 1]; 0 and 1 are kept.
float ease(Easing easing, float t);

ActionPtr moveTo(double seconds, Vec2 target, Easing easing = Easing::Linear);
ActionPtr scaleTo(double seconds, float scale, Easing easing = Easing::Linear);
ActionPtr scaleTo(double seconds, float scaleX, float scaleY, Easing easing = Easing::Linear);
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
// Moves to target along `jumps` arcs of the given height.
ActionPtr jumpTo(double seconds, Vec2 target, float height, int jumps);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, std::uint8_t opacity);
// Jolts the node about where it stood when the action started, by up to `distance` units, less and
// less until it stands there again at the end (a screen shake, when the node is a layer).
ActionPtr shake(double seconds, float distance);
ActionPtr delay(double seconds);
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> callback);
ActionPtr removeSelf();
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr repeatForever(ActionPtr action);

}  // namespace engine
