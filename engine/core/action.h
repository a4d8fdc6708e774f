// Actions: changes of a node over game time (move, scale, rotate, jump, fade), instants (show,
// hide, call, remove self) and their combinations (sequence, repeat forever).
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

ActionPtr moveTo(double seconds, Vec2 target);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float scaleX, float scaleY);
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
// Moves to target along `jumps` arcs of the given height.
ActionPtr jumpTo(double seconds, Vec2 target, float height, int jumps);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, std::uint8_t opacity);
ActionPtr delay(double seconds);
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> callback);
ActionPtr removeSelf();
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr repeatForever(ActionPtr action);

}  // namespace engine
