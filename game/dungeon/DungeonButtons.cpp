// The dungeon's one button handler: the menu and general tables, the two closes, the floating
// notice and the room-unlock rule they share.
#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/particle_system.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/MenuNotices.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/LinkQuestion.h"
#include "game/rules/DungeonDays.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/text/Languages.h"

namespace {

constexpr double kHideSeconds = 0.08;
constexpr double kUnlockFadeSeconds = 1.0;

}  // namespace

void DungeonScene::buttonPressed(engine::Button& sender, engine::TouchPhase event) {
  if (event != engine::TouchPhase::Ended) return;
  const dungeon::PressResult outcome =
      sender.name() == dungeon::names::kMenuButton ? dispatchMenu(sender) : dispatchGeneral(sender);
  // Every button taps, except one that buys or is refused: the rules keep purchases silent.
  if (outcome == dungeon::PressResult::Plain) playEffect(sounds::tap);
  // Whatever the press opened keeps its texts inside their frames.
  frames::fitLabelsToFrames(*this);
  showCoinCounterUnlessCovered();
  firstLoop_.update(*this);
}

dungeon::PressResult DungeonScene::dispatchMenu(engine::Button& sender) {
  if (dungeon::Panel* panel = menuTable_.ownerOf(sender.tag())) {
    panel->open();
    return dungeon::PressResult::Plain;
  }
  switch (sender.tag()) {
    case kMenuMine:
      openMine();
      break;
    case kMenuStart:
      wave_.start();
      break;
    case kMenuEffect:
      dungeon::showTodaysEffect(*this);
      break;
    case kMenuTower:
      openTower();
      break;
    default:
      break;
  }
  return dungeon::PressResult::Plain;
}

dungeon::PressResult DungeonScene::dispatchGeneral(engine::Button& sender) {
  if (dungeon::Panel* panel = generalTable_.ownerOf(sender.tag())) return panel->press(sender);
  switch (sender.tag()) {
    case kTagMoreGames:
      dungeon::askBeforeLink(shared_, StorePageSettings::moreUrl(), [] { openMoreGamesPage(); });
      break;
    case kTagAdReward:
      result_->press(sender);
      applyRoomUnlockRule();
      break;
    case kTagClose:
      closePanel(sender);
      break;
    case kTagHide:
      hidePanel(sender);
      break;
    case kTagZoom:
      map_.zoom(sender);
      break;
    default:
      break;
  }
  return dungeon::PressResult::Plain;
}

void DungeonScene::closePanel(engine::Button& sender) {
  // A close button whose panel is already gone does nothing, and pays nothing.
  const std::string panel = sender.name();
  if (!childByName(panel)) return;
  if (panel == dungeon::names::kLoginBonus) {
    loginBonus_->press(sender);
    return;
  }
  removeChildByName(panel);
}

void DungeonScene::hidePanel(engine::Button& sender) {
  if (engine::Node* panel = sender.parent()) {
    panel->runAction(
        engine::sequence({engine::scaleTo(kHideSeconds, 0.01f, engine::Easing::In), engine::hide(),
                          engine::call([this] { showCoinCounterUnlessCovered(); })}));
  }
  if (sender.name() == dungeon::names::kResult) applyRoomUnlockRule();
  if (sender.name() != dungeon::names::kGemBag) shared_.selectedKatana.clear();
}

void DungeonScene::applyRoomUnlockRule() {
  const int n = load(keys::extraRooms);
  const int opened = days::roomCountAfterBossWave(wave_.run().day, n);
  if (opened == n) return;
  save(keys::extraRooms, opened);
  rebuild(kUnlockFadeSeconds);
}

// The coin counter stays over the panels where coins are spent (the shop, the shelf, a katana's
// detail), which keep their texts clear of it; the panels drawn on a full-screen board, whose frame
// runs under it, cover it.
void DungeonScene::showCoinCounterUnlessCovered() {
  const engine::Node* boards[] = {craftContainer_.get(), bagContainer_.get(),
                                  childByName(dungeon::names::kForgedKatana),
                                  childByName(dungeon::names::kGemDetail)};
  // The craft's and the bag's containers stay shown, empty, until they are first opened.
  bool covered = false;
  for (const engine::Node* board : boards)
    covered = covered || (board && board->isVisible() && !board->children().empty());
  coinCounter_.setShown(!covered);
}
