/*
 * Lets the player pick a slot on the map for the selected katana. open() lays a marker over every
 * slot that MapSlots reports free, with the slot number as the marker's name. press() serves both
 * the button that opens the markers and the markers themselves, and reads the number back from the
 * name.
 */
#include "game/dungeon/panels/PositionPanel.h"

#include <string>

#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/RecordFields.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 999;

}  // namespace

void PositionPanel::open() {
  const float W = shared_.W, H = shared_.H;
  auto panel = engine::make<engine::Layer>();
  panel->setName(names::kPositions);
  shared_.scene->addChild(panel, kPanelZ);

  // A touch beside the markers closes the panel.
  auto background = shared_.makeButton("img/bg/bg00.png");
  layout::stretchTo(*background, W, H);
  background->setAnchor(0.5f, 0.5f);
  background->setPosition(W / 2, H / 2);
  background->setTag(kTagClose);
  background->setName(names::kPositions);
  panel->addChild(background, 2);

  for (const auto& [slot, at] : slots_.freeSlots()) {
    auto marker = shared_.makeButton("img/icon/btBt.png");
    marker->setScale(layout::scaleForHeight(*marker, 0.0535f * H));
    marker->setAnchor(0.5f, 0.5f);
    marker->setPosition(at);
    marker->setTag(kTagDeploy);
    // press() parses this name back into the slot, so it must begin with the number.
    marker->setName(std::to_string(slot));
    panel->addChild(marker, 3);
  }
}

PressResult PositionPanel::press(engine::Button& button) {
  if (button.name() == names::kOpenPositions) {
    // The markers take the detail's place: the map must be seen to choose a slot.
    shared_.scene->removeChildByName(names::kKatanaDetail);
    open();
    return PressResult::Plain;
  }
  // The slot is copied out before the panel, and the marker with it, is removed. A name without a
  // number places nothing, but the panel still closes.
  const std::optional<int> slot = parseLeadingInt(button.name());
  if (slot) slots_.placeAndRemember(shared_.selectedKatana, *slot);
  shared_.scene->removeChildByName(names::kPositions);
  return PressResult::Plain;
}

}  // namespace dungeon
