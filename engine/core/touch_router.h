// Routes the one touch to the front-most node under it that claims it, and hands a touch that
// turns into a drag from a button over to the scroll view around it.
#pragma once

#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"

namespace engine {

class TouchRouter {
 public:
  // A touch that moves this far (design units) inside a scroll view becomes a drag.
  static constexpr float kDragThreshold = 6.0f;

  void down(Node& root, Vec2 at);
  void move(Vec2 at);
  void up(Vec2 at);
  // Ends the touch without an end event for its owner (a scene change took it away).
  void abandon();
  bool isTouching() const { return touching_; }
  // The mouse wheel goes to the front-most drag taker under the point.
  static bool wheel(Node& root, Vec2 at, float lines);
  // Nodes that can claim a touch at a point, front-most first.
  static std::vector<NodePtr> claimantsAt(Node& root, Vec2 at);

 private:
  NodePtr owner_;
  NodePtr dragTaker_;  // the scroll view around the owner, if any
  Touch touch_;
  bool touching_ = false;
};

}  // namespace engine
