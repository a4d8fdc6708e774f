/*
 * Makes a new katana and then shows it with the choice to keep or sell it. forge() rolls and
 * stores, and its result carries the picture and whether that is new; show() takes these two from
 * it but reads the numbers back from the saved record. It finds that record through the
 * katanasForged counter, so it has to run before another katana is forged. The two buttons only
 * carry tags and names for whoever handles the press.
 */
#include "game/dungeon/panels/ForgedKatanaPanel.h"

#include <algorithm>

#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/KatanaRecord.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr int kPanelZ = 99;
constexpr int kEffectZ = 999;
constexpr int kTextZ = 1;
constexpr int kPictureZ = 2;
constexpr int kButtonTextZ = 3;
constexpr float kCoinGap = 3.5f;

}  // namespace

ForgedKatanaPanel::Forged ForgedKatanaPanel::forge(int forgePower) {
  KatanaRecords& katanas = KatanaRecords::current();
  Forged forged;
  forged.picture = katanas.rollPicture(static_cast<float>(forgePower));
  // The picture has to be rolled first, because the katana is stored with it and isNew is the
  // answer for that very picture.
  forged.isNew = katanas.addKatana(forgePower, forged.picture);
  return forged;
}

void ForgedKatanaPanel::show(const Forged& forged) {
  const float W = shared_.W, H = shared_.H;
  if (craftContainer_) craftContainer_->setVisible(false);
  auto panel = shared_.makeBackdrop(names::kForgedKatana, "img/bg/bgSS.jpg");
  shared_.scene->addChild(panel, kPanelZ);

  auto picture = engine::make<engine::Button>(forged.picture);
  picture->setScale(layout::scaleForWidth(*picture, 0.75f * W));
  picture->setAnchor(0.5f, 0);
  picture->setPosition(0.5f * W, 0.6f * H);
  panel->addChild(picture, kPictureZ);

  if (forged.isNew) {
    auto isNew = makeLabel(textOf("new"), 30);
    isNew->setAnchor(0.5f, 1);
    isNew->setPosition(0.5f * W, H - 10);
    isNew->setTextColor(kYellow);
    isNew->setScale(fitScale(*isNew, 0.35f * W));
    panel->addChild(isNew, kTextZ);
  }

  const int number = load(keys::katanasForged);
  // The counter makes the record's key: a count of 12 gives "Kt12".
  const std::string id = formatText("Kt%d", number);
  // A record that cannot be read (one log line) shows and refunds nothing.
  const KatanaRecord katana = KatanaRecord::read(id, "showing a forged katana").value_or(KatanaRecord{});
  auto stats =
      makeLabel(formatText("%s: %d \n%s: %d %s: %d", textOf("kno").c_str(), number, textOf("hp").c_str(),
                           katana.maxHp, textOf("dame").c_str(), katana.damage),
                23);
  stats->setAnchor(0.5f, 1);
  // The picture is anchored at the middle of its bottom edge, so its position is that point and
  // the text hangs 15 below it.
  stats->setPosition(picture->position() - engine::Vec2{0, 15});
  stats->setScale(fitScale(*stats, 0.85f * W));
  panel->addChild(stats, kTextZ);

  auto done = engine::make<engine::ParticleEmitter>("img/effect/CraftDone.plist");
  done->setPosition(picture->position());
  done->setScale(0.3f);
  shared_.scene->addChild(done, kEffectZ);

  engine::Button& keep =
      addPanelButton(shared_, *panel, kTagClose, names::kForgedKatana, {0.2f * W, 0.2f * H}, 0.2f * H);
  addButtonText(keep, textOf("keep"), 20);

  engine::Button& sell = addPanelButton(shared_, *panel, kTagSellKatana, id, {0.8f * W, 0.2f * H}, 0.2f * H);
  // With hp 100 and damage 40 this is 30 + 22 = 52, shown as "+52". The figure is only text: the
  // button passes on the katana's key, not the amount.
  const float refund = 0.3f * static_cast<float>(katana.hp) + 0.55f * static_cast<float>(katana.damage);
  engine::Label& price =
      addButtonText(sell, formatText("%s\n   +%.0f", textOf("reforge").c_str(), refund), 18);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  const float h = layout::shownHeight(price);
  coin->setScale(layout::scaleForHeight(*coin, 0.25f * h));
  coin->setAnchor(0, 0.5f);
  // The coin starts just past the text's right edge: with x 100, anchor 0.5 and a shown width of
  // 60 the edge is at 130 and the coin at 133.5.
  coin->setPosition(price.position().x + (1 - price.anchor().x) * layout::shownWidth(price) + kCoinGap,
                    price.position().y - 0.25f * h);
  sell.addChild(coin, kButtonTextZ);
}

}  // namespace dungeon
