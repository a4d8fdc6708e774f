// The gamepad's focus: the button of the front-most layer that A presses, moved over the buttons
// in reading order by the D-pad or the stick, and the ring drawn around it. It shows once the pad
// is used and hides when a touch or the mouse is.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"

namespace engine {

class RenderTarget;

class FocusRing {
 public:
  enum class Direction { Up, Down, Left, Right };

  // A stick pushed this far moves the focus once; it moves again once it came back under kRearm.
  static constexpr float kStickPush = 0.5f, kStickRearm = 0.3f;

  // The nodes that can take the focus, in reading order: rows from the top, each from the left.
  // A node counts when it takes focus, its centre is on the screen and a touch there would reach
  // it; a row of a scroll view counts where the view shows it, or would once scrolled to.
  static std::vector<NodePtr> focusOrder(Node& root, const Rect& screen);
  // Where a move from `from` (an index into order) leads: left and right step through the
  // reading order, up and down go to the nearest node of the row above or below; both wrap.
  static std::size_t step(const std::vector<NodePtr>& order, std::size_t from, Direction direction);

  bool isShown() const { return shown_; }
  void show() { shown_ = true; }
  void hide() { shown_ = false; }

  // The focused node, chosen again when the one held can no longer take the focus: a layer that
  // came to the front starts on its first node (or the one that asks to start the focus); a layer
  // uncovered again returns to the node it had; a node gone from its layer leaves the focus to the
  // node nearest to where it stood. Null when nothing can take the focus.
  NodePtr current(Node& root, const Rect& screen);
  void move(Node& root, const Rect& screen, Direction direction);
  // A stick's axis moved: the direction it was pushed in, once per push.
  std::optional<Direction> stickMoved(const PadEvent& axis);

  // The ring around the focused node (only while shown).
  static void draw(RenderTarget& target, const Rect& box);

 private:
  void focus(const NodePtr& node);

  bool shown_ = false;
  std::weak_ptr<Node> focused_;
  std::weak_ptr<Node> layer_;       // the layer of the front-most focusable node
  std::optional<Vec2> lastCentre_;  // where the focused node stood when last seen
  std::map<std::weak_ptr<Node>, std::weak_ptr<Node>, std::owner_less<std::weak_ptr<Node>>> lastInLayer_;
  bool stickArmed_[2] = {true, true};
};

}  // namespace engine
