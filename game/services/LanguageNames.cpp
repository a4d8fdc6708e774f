/*
 * Places a language's own name to the right of its flag, working from the flag's position, anchor
 * and shown size.
 */
#include "game/services/LanguageNames.h"

#include "engine/ui/label.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace {

constexpr float kNameSize = 17;
constexpr float kNameGap = 6;
constexpr engine::Vec2 kShadowOffset{1.5f, -1.5f};

}  // namespace

void addOwnNameBeside(engine::Node& list, const engine::Node& flag, int id, int z) {
  auto name = Languages::ownNameLabel(id, kNameSize);
  name->setAnchor(0, 0.5f);
  // Holds for any anchor: a flag 40 wide, anchored at 0.5 and placed at x 100, ends at 120, so the
  // name starts at 126.
  const float right = flag.position().x + (1 - flag.anchor().x) * layout::shownWidth(flag);
  const float middle = flag.position().y + (0.5f - flag.anchor().y) * layout::shownHeight(flag);
  name->setPosition(right + kNameGap, middle);
  name->setTextColor(engine::kWhite);
  name->enableShadow(engine::kBlack, kShadowOffset);
  list.addChild(name, z);
}
