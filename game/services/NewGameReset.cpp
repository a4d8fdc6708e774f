/*
 * Builds the restart confirmation and, separately, wipes the saved progress. The panel only
 * reports presses: its buttons call the given handler with the close or confirm tag, and the
 * handler decides whether to call removeProgress and when to take the panel away. The panel is
 * returned unattached, so the caller adds it to a scene. Wiping touches the store alone, not
 * anything a running scene already holds.
 */
#include "game/services/NewGameReset.h"

#include <string>
#include <vector>

#include "engine/core/action.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace NewGameReset {
namespace {

constexpr double kPanelGrowSeconds = 0.1;

// Keys with fixed names that a new game drops. A new progress key has to be added here to be
// reset; the materials and the separate gem and katana records are handled in removeProgress, and
// keys named in none of these places, such as the volume, survive.
const std::vector<std::string> kProgressKeys = {
    // mine and energy
    keys::mineEnergy.name, keys::mineLevel.name, keys::mineExperience.name, keys::rockCost.name,
    keys::maxEnergy.name, keys::energyDueTime.name, keys::refreshDueTime.name, keys::brokenRocks.name,
    // gems
    keys::gemsMade.name, keys::ownedGems.name, keys::socketedGems.name,
    // katanas
    keys::katanasForged.name, keys::ownedKatanas.name, keys::placements.name,
    // progress
    keys::day.name, keys::towerLevel.name, keys::extraRooms.name, keys::coins.name,
    // upgrades
    keys::upgradeDamage.name, keys::upgradeHp.name, keys::upgradeCritChance.name,
    keys::upgradeCritDamage.name, keys::upgradeMaxEnergy.name, keys::upgradeEnergyTime.name,
    keys::upgradeMineChance.name, keys::upgradeGemChance.name, keys::upgradeDoubleDrop.name};

std::shared_ptr<engine::Label> whiteText(const char* key, int size, engine::Vec2 at, float fitWidth) {
  auto label = makeLabel(Languages::current().textForKey(key), size);
  label->setAnchor(0.5f, 0.5f);
  label->setPosition(at);
  // Only ever shrinks, in steps of 0.95: a label 100 wide put into 92 goes to 95, then to 90.25.
  label->setScale(fitScale(*label, fitWidth));
  return label;
}

// Adds a button hanging from `top` and its caption as a separate label one layer higher, so the
// caption is not scaled with the button.
void addChoice(engine::Layer& panel, const engine::Button::Handler& handler, int tag, const char* captionKey,
               engine::Vec2 top) {
  const float H = panel.contentSize().height;
  auto button = engine::make<engine::Button>("img/icon/btBt.png");
  button->setHandler(handler);
  button->setName(kPanelName);
  button->setTag(tag);
  button->setScale(layout::scaleForHeight(*button, 0.12f * H));
  button->setAnchor(0.5f, 1);
  button->setPosition(top);
  panel.addChild(button, 2);
  // The button hangs from its top edge, so its middle is half its shown height lower; this needs
  // the scale set above. On a panel 400 high the button is 48 tall, and with its top at 120 the
  // caption sits at 96.
  const engine::Vec2 captionAt = top - engine::Vec2{0, layout::shownHeight(*button) / 2};
  panel.addChild(whiteText(captionKey, 25, captionAt, 0.95f * layout::shownWidth(*button)), 3);
}

}  // namespace

std::shared_ptr<engine::Layer> createPanel(const engine::Button::Handler& handler, int closeTag,
                                           int confirmTag) {
  auto panel = engine::make<engine::Layer>();
  panel->setName(kPanelName);
  const float W = panel->contentSize().width, H = panel->contentSize().height;

  // The backdrop lies lowest and takes the touches meant for the scene below, while the panel's
  // own buttons stay above it at 2.
  auto backdrop = layout::fullScreenBackdrop("img/bg/bgB80.png", W, H);
  panel->addChild(backdrop, 0);
  addFramedPlate(*panel, {0.5f * W, 0.53f * H}, {0.8f * W, 0.82f * H}, "img/icon/btRestart.png", 1);

  auto close = engine::make<engine::Button>("img/icon/btArrB.png");
  close->setHandler(handler);
  close->setName(kPanelName);
  close->setTag(closeTag);
  close->setScale(layout::scaleForHeight(*close, 0.12f * H));
  close->setAnchor(0, 1);
  close->setPosition(5, H - 5);
  panel->addChild(close, 2);

  panel->addChild(whiteText("rsG", 35, {0.5f * W, 0.85f * H}, 0.35f * W), 2);
  panel->addChild(whiteText("rsGstr", 25, {0.5f * W, 0.65f * H}, 0.85f * W), 2);

  // OK starts again; Cancel, as the back arrow, keeps the game.
  addChoice(*panel, handler, confirmTag, "confirm", {0.67f * W, 0.3f * H});
  // The same tag as the back arrow, so the handler needs one case for both.
  addChoice(*panel, handler, closeTag, "cancel", {0.33f * W, 0.3f * H});

  // Set before the action starts, so the panel grows from almost nothing instead of appearing at
  // full size first.
  panel->setScale(0.01f);
  panel->runAction(engine::scaleTo(kPanelGrowSeconds, 1.0f, engine::Easing::Out));
  return panel;
}

void removeProgress() {
  // The two lists hold the names of the individual records and are themselves among the progress
  // keys, so they are read before anything is removed; afterwards the records could no longer be
  // found.
  std::vector<std::string> gemIds = splitList(load(keys::ownedGems));
  std::vector<std::string> katanaIds = splitList(load(keys::ownedKatanas));
  for (const keys::IntKey& material : keys::materials) erase(material);
  removeKeys(kProgressKeys);
  removeKeys(gemIds);
  removeKeys(katanaIds);
  // Written as 0 rather than removed with the rest.
  save(keys::gameMode, 0);
}

}  // namespace NewGameReset
