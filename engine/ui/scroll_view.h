// A vertical scroll view: a window (its content size) onto a taller inner container whose origin is
// its bottom-left corner. It first shows the top of the container, clips what lies outside, follows
// drags (taking them over from the buttons in it), carries on with the finger's speed, stretches
// past either end and settles back, and follows the mouse wheel.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class ScrollView : public Node {
 public:
  // How long an overscroll takes to settle back, and how far one wheel line scrolls.
  static constexpr float kSettleSeconds = 0.25f;
  static constexpr float kWheelStep = 24.0f;

  explicit ScrollView(Size viewSize = {});

  const char* kind() const override { return "scrollview"; }

  // The view size is the content size; the inner size is the scrolled area.
  void setViewSize(Size size) { setContentSize(size); }
  Size viewSize() const { return contentSize(); }
  void setContentSize(Size size) override;
  void setInnerSize(Size size);
  Size innerSize() const;
  Node& container() const { return *container_; }

  // The rows live in the inner container. These take the place of the node's own tree calls, so
  // scrollView->addChild(row, z) through a scroll view pointer puts the row in the container, and
  // the look-ups and removals below search it. Through a plain Node pointer the node's own calls
  // apply and see only the container.
  void addChild(NodePtr child, int z = 0) { container_->addChild(std::move(child), z); }
  void addChild(NodePtr child, int z, int tag) { container_->addChild(std::move(child), z, tag); }
  void addChild(NodePtr child, int z, std::string_view name) {
    container_->addChild(std::move(child), z, name);
  }
  void removeChild(Node* child) { container_->removeChild(child); }
  void removeChildByName(std::string_view name) { container_->removeChildByName(name); }
  void removeChildByTag(int tag) { container_->removeChildByTag(tag); }
  void removeAllChildren() { container_->removeAllChildren(); }
  Node* childByName(std::string_view name) const { return container_->childByName(name); }
  Node* childByTag(int tag) const { return container_->childByTag(tag); }
  const std::vector<NodePtr>& children() const { return container_->children(); }

  // How far the content has moved up from showing its top: 0 shows the top, maxScroll() the
  // bottom; while stretched past an end it lies outside that range.
  float scrollOffset() const { return offset_; }
  float maxScroll() const;
  // Jumps without animation, within the range.
  void scrollTo(float offset);
  void scrollToTop() { scrollTo(0); }
  void scrollToBottom() { scrollTo(maxScroll()); }
  // Whether the view is still moving on its own (carrying on after a fling, or settling back).
  bool isMoving() const { return moving_; }
  // Called each time the shown part of the container moves or the sizes change, so that a long list
  // can keep only the rows it shows.
  void setScrollHandler(std::function<void()> handler) { scrollHandler_ = std::move(handler); }

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }

  bool claimsTouches() const override { return touchEnabled_; }
  bool takesOverDrags() const override { return touchEnabled_; }
  bool clipsChildren() const override { return true; }
  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  bool wheelScrolled(float lines) override;
  // Scrolls just far enough for the world box (a focused row) to be in view, top first.
  void bringIntoView(const Rect& world) override;

 private:
  struct Sample {
    double time;
    float y;
  };

  void place();
  float overscroll() const;
  void startMoving(float velocity);
  void stopMoving();
  void step(float dt);
  double now() const;

  NodePtr container_;
  std::function<void()> scrollHandler_;
  float offset_ = 0;
  bool bounce_ = true;
  bool touchEnabled_ = true;
  bool dragging_ = false;
  float lastY_ = 0;
  std::vector<Sample> samples_;  // recent finger positions, for the speed at release
  bool moving_ = false;
  float velocity_ = 0;
  bool settling_ = false;
  float settleFrom_ = 0, settleTo_ = 0, settleElapsed_ = 0;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
