/*
 * Builds a framed board with an optional icon badge, either at a given place and size or measured
 * around a label. Board and badge are siblings under the same parent, so motion given to the
 * returned board does not carry the badge along.
 */
#include "game/services/FramedPlate.h"

#include <algorithm>

#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/services/Layout.h"

namespace {

constexpr const char* kBoard = "img/bg/bgSS.jpg";
constexpr float kBadgeHeight = 0.24f;  // of the plate's height
constexpr float kBadgeMost = 44;       // units, on a tall plate
constexpr float kBadgeInset = 0.9f;    // of the badge's height, from the plate's left edge
// Added to the whole width and height, so 14 units are left at each side and 7 above and below.
constexpr engine::Size kNoticePadding{28, 14};

}  // namespace

engine::Sprite& addFramedPlate(engine::Node& panel, engine::Vec2 centre, engine::Size size,
                               const std::string& icon, int z) {
  auto board = engine::make<engine::Sprite>(kBoard);
  layout::stretchTo(*board, size.width, size.height);
  board->setAnchor(0.5f, 0.5f);
  board->setPosition(centre);
  panel.addChild(board, z);
  if (icon.empty()) return *board;

  auto badge = engine::make<engine::Sprite>(icon);
  // A plate 150 tall gets a badge of 36; above about 183 the cap of 44 holds.
  const float height = std::min(kBadgeHeight * size.height, kBadgeMost);
  badge->setScale(layout::scaleForHeight(*badge, height));
  badge->setAnchor(0.5f, 0.5f);
  // On the plate's top-left corner, half over the frame, clear of the centred titles.
  badge->setPosition(centre.x - 0.5f * size.width + kBadgeInset * height, centre.y + 0.5f * size.height);
  panel.addChild(badge, z);
  // The panel owns the board from here on; the reference lasts only while the board lives.
  return *board;
}

engine::Sprite& addPlateBehind(engine::Node& parent, const engine::Label& text, int z,
                               std::string_view icon) {
  // The text's centre whatever its anchor: anchored at its left edge and shown 100 wide, the
  // centre lies 50 to the right of its position. Text, scale and position must be final before
  // this is measured.
  const engine::Vec2 middle{text.position().x + (0.5f - text.anchor().x) * layout::shownWidth(text),
                            text.position().y + (0.5f - text.anchor().y) * layout::shownHeight(text)};
  return addFramedPlate(
      parent, middle,
      {layout::shownWidth(text) + kNoticePadding.width, layout::shownHeight(text) + kNoticePadding.height},
      std::string(icon), z);
}
