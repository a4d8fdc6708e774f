/*
 * Offers a login reward and pays it only on confirmation. The offer works out the time and the
 * streak and keeps both in members; the panel's text and the later payment use these same values,
 * so the coins paid are the coins shown. The panel's presence in the scene is the sign that a
 * payment is still open.
 */
#include "game/dungeon/panels/LoginBonusPanel.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/store/store.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/DungeonDays.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 999;

}  // namespace

void LoginBonusPanel::offerIfDue() {
  const double now = static_cast<double>(engine::Context::current().clock->now());
  const days::LoginWindow window = days::loginWindow(load(keys::lastLogin), now);
  if (window == days::LoginWindow::SameDay) return;
  // The moment of the offer is what gets stored on confirmation, so a panel left open past
  // midnight still counts for the day it appeared.
  offeredAt_ = now;
  streak_ = days::streakAfter(window, load(keys::loginStreak));
  show();
}

void LoginBonusPanel::show() {
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kLoginBonus, "img/bg/bgB80.png");
  shared_.scene->addChild(panel, kPanelZ);
  addFramedPlate(*panel, {0.5f * W, 0.5f * H}, {0.84f * W, 0.8f * H}, "img/icon/coin.png", 0);

  Languages& languages = Languages::current();
  auto text = panelText(languages.countedTextForKey("loginStreak", streak_) + "\n" +
                            languages.countedTextForKey("rewardCoins", days::loginReward(streak_)),
                        35, kYellow);
  text->setAnchor(0.5f, 1);
  text->setAlignment(engine::TextAlignment::Center);
  text->setPosition(0.5f * W, 0.8f * H);
  fitTo(*text, 0.8f * W);
  panel->addChild(text);

  auto confirm = shared_.makeButton("img/icon/btBt.png");
  confirm->setScale(layout::scaleForHeight(*confirm, 0.13f * H));
  confirm->setAnchor(0.5f, 0.5f);
  confirm->setPosition(0.5f * W, 0.25f * H);
  confirm->setTag(kTagClose);
  confirm->setName(names::kLoginBonus);
  panel->addChild(confirm, 2);
  // The caption is a sibling of the button, not its child, so the button's scale does not touch
  // it; it is placed at the button's centre and fitted to 95% of its shown width.
  auto caption = panelText(textOf("confirm"), 20, kYellow);
  caption->setAnchor(0.5f, 0.5f);
  caption->setPosition(confirm->position());
  fitTo(*caption, 0.95f * layout::shownWidth(*confirm));
  panel->addChild(caption, 3);
}

PressResult LoginBonusPanel::press(engine::Button& button) {
  engine::Layer& scene = *shared_.scene.get();
  // A confirm whose panel is already gone pays nothing.
  if (!scene.childByName(names::kLoginBonus)) return PressResult::Plain;
  {
    // The block ends the transaction before the panel is removed. The login time and the reward
    // belong together: the time alone would lose the player the coins, and the coins alone would
    // let the same bonus be offered again.
    engine::Store::Transaction payment(currentSaveStore());
    save(keys::lastLogin, offeredAt_);
    save(keys::loginStreak, streak_);
    addToCounter(keys::questLoginDays, 1);
    shared_.receive(days::loginReward(streak_), button.position());
  }
  // With the panel gone, a second press of the button fails the check at the top and cannot pay
  // twice.
  scene.removeChildByName(names::kLoginBonus);
  return PressResult::Plain;
}

}  // namespace dungeon
