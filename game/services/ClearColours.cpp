/*
 * With the clear-colours option on, adds shape to a critical hit's number and to a health bar;
 * with it off, both entry points return before touching anything. The bar's marks are separate
 * sprites added to the parent and placed from the bar's bounding box at the time of the call, so
 * they do not follow a bar that later moves or changes size.
 */
#include "game/services/ClearColours.h"

#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/services/Options.h"

namespace clear {
namespace {

constexpr engine::Color kCriticalColour{255, 214, 40};
constexpr engine::Color kCriticalOutline{12, 12, 40};
constexpr float kCriticalOutlineWidth = 2.4f;
constexpr engine::Color kNotch{0, 0, 0};
constexpr float kNotchWidth = 0.04f;  // of the bar's width
constexpr float kEdgeWidth = 0.8f;    // design units

// A mark drawn with the bar's own picture, darkened: it has the bar's opaque body.
std::shared_ptr<engine::Sprite> mark(const engine::Sprite& bar, engine::Rect box, engine::Color colour) {
  auto sprite = bar.picture() ? engine::make<engine::Sprite>(bar.picture()) : engine::make<engine::Sprite>();
  const engine::Size size = sprite->contentSize();
  sprite->setAnchor(0, 0);
  sprite->setPosition(box.origin);
  // A picture of no size keeps its default scale, since there is nothing to divide by.
  if (size.width > 0 && size.height > 0)
    sprite->setScale(box.size.width / size.width, box.size.height / size.height);
  sprite->setTint(colour);
  return sprite;
}

}  // namespace

void markCritical(engine::Label& number) {
  if (!options::clearColours()) return;
  number.setTextColor(kCriticalColour);
  number.enableOutline(kCriticalOutline, kCriticalOutlineWidth);
  // Each call appends another "!", so a label is to be marked once.
  number.setText(number.text() + "!");
}

void markQuarters(engine::Node& parent, const engine::Sprite& bar, int z) {
  if (!options::clearColours()) return;
  const engine::Rect box = bar.boundingBox();
  const float w = box.size.width, h = box.size.height;
  // A dark edge above and below, then the notches across.
  parent.addChild(mark(bar, {{box.minX(), box.maxY()}, {w, kEdgeWidth}}, kNotch), z);
  parent.addChild(mark(bar, {{box.minX(), box.minY() - kEdgeWidth}, {w, kEdgeWidth}}, kNotch), z);
  for (int quarter = 1; quarter <= 3; ++quarter) {
    // Centred on the quarter: on a bar 200 wide starting at x = 0 a notch is 8 wide, and the first
    // runs from 46 to 54.
    const float x = box.minX() + w * static_cast<float>(quarter) / 4 - 0.5f * kNotchWidth * w;
    parent.addChild(mark(bar, {{x, box.minY()}, {kNotchWidth * w, h}}, kNotch), z);
  }
}

}  // namespace clear
