/*
 * Offers the next room for coins and carries out the purchase. A map lock opens the offer through
 * press(), and the offer's unlock button comes back through press() to buy(). The stored count of
 * extra rooms sets both the price and the text, and grows by one with a purchase. After that the
 * offer is removed, the bars lift and fade, and the dungeon is rebuilt with the new room.
 */
#include "game/dungeon/panels/RoomUnlockPanel.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/store/store.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 999;
constexpr int kBossWaveEvery = 20;
constexpr double kUnlockFadeSeconds = 0.5;
// The bought room's bars lift and fade before the dungeon is built again without them.
constexpr double kBarsLiftSeconds = 0.5;

struct Choice {
  float x;  // of W
  int tag;
  const char* name;
  const char* key;
};

// The back button pairs the close tag with the panel's name; the unlock button has a name other
// than the map lock's, which is how press() tells a purchase from a request for the offer.
constexpr Choice kChoices[] = {{0.33f, kTagClose, names::kRoomUnlock, "back"},
                               {0.66f, kTagRoomLock, names::kBuyRoom, "unlock"}};

}  // namespace

void RoomUnlockPanel::open() {
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kRoomUnlock, "img/bg/bgB80.png");
  shared_.scene->addChild(panel, kPanelZ);
  addFramedPlate(*panel, {0.5f * W, 0.5f * H}, {0.92f * W, 0.86f * H}, "img/icon/coin.png", 0);

  // A negative stored count is taken as no extra rooms, here and in buy(), so the price offered is
  // the price charged.
  const int n = std::max(load(keys::extraRooms), 0);
  // The wave named grows with the rooms owned: 20 * 0 + 20 = 20 for the first extra room, 20 * 2 +
  // 20 = 60 for the third.
  auto offer = panelText(formatText("%s %d %s %d", textOf("uroom").c_str(), days::roomPrice(n),
                                    textOf("rWill").c_str(), kBossWaveEvery * n + kBossWaveEvery),
                         30, kYellow);
  offer->setAnchor(0.5f, 1);
  offer->setPosition(0.5f * W, 0.85f * H);
  fitTo(*offer, 0.85f * W);
  panel->addChild(offer);

  auto aside = panelText(textOf("aRoomU"), 15, kYellow);
  aside->setAnchor(0.5f, 1);
  aside->setPosition(0.5f * W, 0.5f * H);
  fitTo(*aside, 0.85f * W);
  panel->addChild(aside);

  for (const Choice& choice : kChoices) {
    auto button = shared_.makeButton("img/icon/btBt.png");
    button->setScale(layout::scaleForHeight(*button, 0.15f * H));
    button->setAnchor(0.5f, 0.5f);
    button->setPosition(choice.x * W, 0.2f * H);
    button->setTag(choice.tag);
    button->setName(choice.name);
    panel->addChild(button, 2);
    auto caption = panelText(textOf(choice.key), 15, engine::kWhite);
    caption->setAnchor(0.5f, 0.5f);
    caption->setPosition(button->position());
    fitTo(*caption, 0.9f * layout::shownWidth(*button));
    panel->addChild(caption, 5);
  }
}

PressResult RoomUnlockPanel::press(engine::Button& button) {
  if (button.name() == names::kNextRoomLock) {
    open();
    return PressResult::Plain;
  }
  return buy();
}

PressResult RoomUnlockPanel::buy() {
  const int n = std::max(load(keys::extraRooms), 0);
  // Every room is open already: there is nothing left to buy.
  if (n >= days::kMostExtraRooms) return PressResult::Plain;
  {
    // The payment and the new count are saved together, so coins cannot be lost without the room,
    // nor the room gained without payment.
    engine::Store::Transaction purchase(currentSaveStore());
    // When the coins do not suffice, the count stays as it was and the offer stays open.
    if (!shared_.spend(days::roomPrice(n))) return PressResult::Refused;
    save(keys::extraRooms, n + 1);
  }
  shared_.scene->removeChildByName(names::kRoomUnlock);
  liftBars();
  return PressResult::Bought;
}

void RoomUnlockPanel::liftBars() {
  playEffect(sounds::unlock);
  engine::Layer* scene = shared_.scene.get();
  engine::Node* bars = scene ? scene->findByName(names::kNextRoomLock) : nullptr;
  // Without bars to animate there is nothing to wait for, so the rebuild starts at once; the
  // purchase is already saved.
  if (!scene || !bars) {
    shared_.rebuild(kUnlockFadeSeconds);
    return;
  }
  // The room is bought: its lock offers nothing while it lifts.
  if (auto* lock = dynamic_cast<engine::Button*>(bars)) lock->setTouchEnabled(false);
  // Raised by their own shown height: bars 80 high at 300 end at 380.
  const engine::Vec2 raised = bars->position() + engine::Vec2{0, layout::shownHeight(*bars)};
  bars->runAction(engine::moveTo(kBarsLiftSeconds, raised, engine::Easing::In));
  bars->runAction(engine::fadeOut(kBarsLiftSeconds));
  // The rebuild waits exactly as long as the two bar actions, which run side by side. The scene
  // runs the wait, and the callback holds its own copy of the rebuild function, so it does not
  // reach back into this panel.
  scene->runAction(
      engine::sequence({engine::delay(kBarsLiftSeconds),
                        engine::call([rebuild = shared_.rebuild] { rebuild(kUnlockFadeSeconds); })}));
}

}  // namespace dungeon
