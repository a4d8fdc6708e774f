/*
 * Finds the nodes under a point by walking the tree in drawing order, then offers them the touch
 * from the front until one accepts. That owner gets the later moves and the end, unless the finger
 * travels far enough for the drag taker found at touch-down to replace it. Wheel scrolling uses
 * the same walk but keeps no state.
 */
#include "engine/core/touch_router.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Walks in drawing order, skipping hidden subtrees and whatever a clipping ancestor cuts away.
void gather(Node& node, Vec2 at, std::optional<Rect> clip, std::vector<NodePtr>& out) {
  if (!node.isVisible()) return;
  if (clip && !clip->contains(at)) clip = Rect{};  // nothing below can take this point
  bool reachable = !clip || clip->size.width > 0;
  if (reachable && node.claimsTouches()) out.push_back(node.self());
  if (node.clipsChildren()) {
    Rect box = node.worldBox();
    clip = clip ? clip->intersection(box) : box;
    if (!clip->contains(at)) clip = Rect{};
  }
  for (const auto& child : node.children()) gather(*child, at, clip, out);
}

NodePtr dragTakerAround(Node& node) {
  for (Node* p = node.parent(); p; p = p->parent())
    if (p->takesOverDrags() && p->claimsTouches()) return p->self();
  return nullptr;
}

}  // namespace

std::vector<NodePtr> TouchRouter::claimantsAt(Node& root, Vec2 at) {
  std::vector<NodePtr> found;
  gather(root, at, std::nullopt, found);
  std::reverse(found.begin(), found.end());
  return found;
}

void TouchRouter::down(Node& root, Vec2 at) {
  if (touching_) abandon();
  touch_ = Touch{at, at, at};
  for (auto& node : claimantsAt(root, at)) {
    if (node->touchBegan(touch_)) {
      owner_ = node;
      // An owner that takes drags itself needs no taker, so its touch is never handed over.
      dragTaker_ = node->takesOverDrags() ? nullptr : dragTakerAround(*node);
      touching_ = true;
      return;
    }
  }
}

void TouchRouter::move(Vec2 at) {
  if (!touching_) return;
  touch_.previous = touch_.location;
  touch_.location = at;
  if (dragTaker_ && (at - touch_.start).length() > kDragThreshold) {
    // The finger is scrolling, not pressing: the button lets go and the scroll view takes over.
    NodePtr button = std::move(owner_);
    owner_ = std::move(dragTaker_);
    button->touchCancelled(touch_);
    // The taker begins where the finger first landed, so the distance already covered still
    // counts: a touch from (0, 0) through (0, 4) to (0, 8) cancels the button, begins the taker at
    // (0, 0), then moves it from (0, 4) to (0, 8).
    Touch began{touch_.start, touch_.start, touch_.start};
    if (!owner_->touchBegan(began)) {
      owner_.reset();
      touching_ = false;
      return;
    }
  }
  if (owner_) owner_->touchMoved(touch_);
}

void TouchRouter::up(Vec2 at) {
  if (!touching_) return;
  touch_.previous = touch_.location;
  touch_.location = at;
  // State is cleared before the callback, so a touch begun inside touchEnded is not wiped out
  // afterwards.
  NodePtr owner = std::move(owner_);
  dragTaker_.reset();
  touching_ = false;
  if (owner) owner->touchEnded(touch_);
}

void TouchRouter::abandon() {
  owner_.reset();
  dragTaker_.reset();
  touching_ = false;
}

bool TouchRouter::wheel(Node& root, Vec2 at, float lines) {
  std::vector<NodePtr> found;
  gather(root, at, std::nullopt, found);
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    if ((*it)->takesOverDrags() && (*it)->hitTest(at) && (*it)->wheelScrolled(lines)) return true;
  return false;
}

}  // namespace engine
