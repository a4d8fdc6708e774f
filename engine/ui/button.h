// A picture that can be pressed: it reports every phase of a touch to one handler, shows a pressed
// look while the finger is on it, and can be disabled (greyed, untouchable) or let touches through.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/gfx/sprite.h"

namespace engine {

class Button : public Sprite {
 public:
  using Handler = std::function<void(Button&, TouchPhase)>;

  // The normal picture sets the content size; the pressed and disabled pictures are drawn over the
  // same box when given (an empty path means none). Anchored at its centre unless set.
  explicit Button(const std::string& normalPicture, const std::string& pressedPicture = {},
                  const std::string& disabledPicture = {});

  const char* kind() const override { return "button"; }

  // Began, Moved, Ended (released inside) and Cancelled (released outside, or the touch became a
  // scroll). A button without a handler still takes the touch, so nothing below it gets it.
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  const Handler& handler() const { return handler_; }

  // A disabled button is drawn greyed (or with its disabled picture) and takes no touches.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // A disabled button with a refusal still takes a touch, looking as greyed as before, and calls
  // the refusal when released on it instead of the handler: the place to say why it refuses.
  void setRefusal(std::function<void(Button&)> refusal) { refusal_ = std::move(refusal); }
  // With touch off the button looks normal but touches pass through to whatever is below.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Whether a touch that began on the button is held on it right now.
  bool isHighlighted() const { return tracking_ && inside_; }
  // The mouse is over the button: an enabled one is drawn a little brighter.
  void setHovered(bool hovered) override { hovered_ = hovered; }
  bool isHovered() const { return hovered_; }

  // Replaces the normal picture (and the content size); a toggle button swaps its look this way.
  void setNormalPicture(const std::string& path) { setPicture(path); }
  void setPressedPicture(const std::string& path);
  void setDisabledPicture(const std::string& path);
  const PicturePtr& pressedPicture() const { return pressed_; }
  const PicturePtr& disabledPicture() const { return disabled_; }
  // Without a pressed picture a held button is drawn slightly darker; this turns that off.
  void setPressDimming(bool on) { pressDimming_ = on; }

  // A new button with the same pictures, handler, state, transform, look, tag and name; children
  // are not copied, and the copy has no parent.
  std::shared_ptr<Button> clone() const;

  bool claimsTouches() const override { return (enabled_ || refusal_) && touchEnabled_; }
  // A pressable button with a handler takes the gamepad's focus unless turned off here (a
  // backdrop that only swallows touches).
  void setFocusable(bool on) { focusable_ = on; }
  bool takesFocus() const override { return focusable_ && claimsTouches() && handler_ != nullptr; }
  // The focus starts on this button when its layer comes to the front (the title's Start).
  void setStartsFocus(bool on) { startsFocus_ = on; }
  bool startsFocus() const override { return startsFocus_; }
  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  // Inside the content box as the world transform maps it (rotated and scaled buttons too); a
  // button squashed to nothing contains no point.
  bool containsPoint(Vec2 world) const;

 protected:
  void draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const override;
  Color drawnTint() const override;

 private:
  void report(TouchPhase phase);
  PictureDraw overBox(const Picture* look, const Affine& world, std::uint8_t opacity) const;

  Handler handler_;
  std::function<void(Button&)> refusal_;
  PicturePtr pressed_;
  PicturePtr disabled_;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool pressDimming_ = true;
  bool tracking_ = false;
  bool inside_ = false;
  bool heldInScene_ = false;
  bool hovered_ = false;
  bool focusable_ = true;
  bool startsFocus_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
