#include "engine/ui/button.h"

#include <cmath>

namespace engine {
namespace {

// How dark a disabled button (with no picture of its own) and a held one are drawn.
constexpr float kDisabledShade = 0.5f;
constexpr float kPressedShade = 0.8f;
constexpr float kHoverLight = 0.25f;

Color shade(Color c, float f) {
  auto part = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * f)); };
  return {part(c.r), part(c.g), part(c.b)};
}

PicturePtr optionalPicture(const std::string& path) {
  return path.empty() ? nullptr : loadPicture(path);
}

}  // namespace

Button::Button(const std::string& normalPicture, const std::string& pressedPicture,
               const std::string& disabledPicture)
    : Sprite(normalPicture),
      pressed_(optionalPicture(pressedPicture)),
      disabled_(optionalPicture(disabledPicture)) {
  setAnchor(0.5f, 0.5f);
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) tracking_ = inside_ = false;
}

void Button::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) tracking_ = inside_ = false;
}

void Button::setPressedPicture(const std::string& path) {
  pressed_ = optionalPicture(path);
}

void Button::setDisabledPicture(const std::string& path) {
  disabled_ = optionalPicture(path);
}

std::shared_ptr<Button> Button::clone() const {
  auto copy = make<Button>(picturePath());
  copy->setPicture(picture());  // the very picture, even a placeholder or one made in code
  copy->pressed_ = pressed_;
  copy->disabled_ = disabled_;
  copy->handler_ = handler_;
  copy->enabled_ = enabled_;
  copy->touchEnabled_ = touchEnabled_;
  copy->pressDimming_ = pressDimming_;
  copy->focusable_ = focusable_;
  copy->startsFocus_ = startsFocus_;
  copy->setContentSize(contentSize());
  copy->setRegion(region());
  copy->setPosition(position());
  copy->setAnchor(anchor());
  copy->setScale(scaleX(), scaleY());
  copy->setRotation(rotation());
  copy->setMirrored(mirrored());
  copy->setOpacity(opacity());
  copy->setTint(tint());
  copy->setVisible(isVisible());
  copy->setZOrder(zOrder());
  copy->setName(name());
  copy->setTag(tag());
  copy->setPositionsByCorner(positionsByCorner());
  return copy;
}

bool Button::containsPoint(Vec2 world) const {
  Affine t = worldTransform();
  if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12f) return false;
  return hitTest(world);
}

void Button::report(TouchPhase phase) {
  if (!enabled_) {
    // Only a refusal reaches a disabled button, and only as a release on it.
    if (!refusal_ || phase != TouchPhase::Ended) return;
    auto keep = weak_from_this().lock();
    std::function<void(Button&)> refusal = refusal_;
    refusal(*this);
    return;
  }
  if (!handler_) return;
  // The handler may remove the button (or its whole panel); keep it alive until the call returns.
  auto keep = weak_from_this().lock();
  Handler handler = handler_;
  handler(*this, phase);
}

bool Button::touchBegan(const Touch& touch) {
  if (!claimsTouches() || !containsPoint(touch.location)) return false;
  tracking_ = inside_ = true;
  heldInScene_ = isRunning();
  report(TouchPhase::Began);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  if (!tracking_) return;
  inside_ = containsPoint(touch.location);
  report(TouchPhase::Moved);
}

void Button::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  // A button disabled, switched off or taken off the scene while held does not act on release.
  bool acts = claimsTouches() && containsPoint(touch.location) && (isRunning() || !heldInScene_);
  tracking_ = inside_ = false;
  report(acts ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Button::touchCancelled(const Touch&) {
  if (!tracking_) return;
  tracking_ = inside_ = false;
  report(TouchPhase::Cancelled);
}

Color Button::drawnTint() const {
  if (!enabled_) return disabled_ ? tint() : shade(tint(), kDisabledShade);
  if (isHighlighted() && !pressed_ && pressDimming_ && handler_) return shade(tint(), kPressedShade);
  return tint();
}

// A picture drawn over the normal picture's box, so a pressed picture of another size does not
// move or resize the button.
PictureDraw Button::overBox(const Picture* look, const Affine& world, std::uint8_t opacity) const {
  Size full = contentSize();
  Rect r = region();
  PictureDraw d;
  d.picture = look;
  d.region = r;
  d.transform = world * Affine::translation(full.width * r.origin.x, full.height * r.origin.y);
  d.size = {full.width * r.size.width, full.height * r.size.height};
  d.tint = tint();
  d.opacity = opacity;
  d.mirrored = mirrored();
  return d;
}

void Button::draw(RenderTarget& target, const Affine& world, std::uint8_t opacity) const {
  const Picture* look = nullptr;
  if (!enabled_ && disabled_)
    look = disabled_.get();
  else if (enabled_ && isHighlighted() && pressed_)
    look = pressed_.get();
  if (look) {
    if (opacity > 0) target.drawPicture(overBox(look, world, opacity));
    return;
  }
  Sprite::draw(target, world, opacity);
  // Under the mouse: the same picture once more, added faintly over itself, so it is brighter
  // with its own shape and colours.
  if (hovered_ && enabled_ && touchEnabled_ && !isHighlighted() && picture() && opacity > 0) {
    PictureDraw light = overBox(picture().get(), world, static_cast<std::uint8_t>(opacity * kHoverLight));
    light.blend = BlendMode::Additive;
    target.drawPicture(light);
  }
}

}  // namespace engine
