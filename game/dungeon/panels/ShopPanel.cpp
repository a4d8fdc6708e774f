/*
 * Builds the upgrade rows and carries out purchases. The row data, prices and caps come from
 * UpgradeRows, the levels from the store. The labels are created empty under fixed names, and
 * later updates find them again by those names instead of keeping pointers. A press leads from the
 * button's tag to a row, then to a purchase within one store transaction, and finally to new texts
 * and a short effect on that row. A row whose upgrade is at its cap loses its button and price.
 */
#include "game/dungeon/panels/ShopPanel.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/dungeon/panels/UpgradeRows.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/services/Feedback.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr double kOpenSeconds = 0.3;
constexpr int kRowsZ = 3, kCloseZ = 2, kTitleZ = 5;
constexpr int kRowBackZ = 2, kCoinZ = 3, kRowItemZ = 5;
constexpr int kLabelSize = 18, kTitleSize = 23;
constexpr float kTitleWidth = 0.55f;  // of W
// A bought level: the row's text pops in gold and its button flashes.
constexpr float kBoughtPop = 1.25f;
constexpr engine::Color kBoughtFlash{255, 215, 80};
// On the row's plank (fractions of its width): the texts start inside its gold line and end before
// its right peg, where the price and its coin stop.
constexpr float kPlankInside = 0.04f, kRightPeg = 0.795f, kInfoWidth = 0.6f;
constexpr float kCoinGap = 1;
// The inner area holds the nine rows with a little room to spare below them.
constexpr float kInnerRows = kUpgradeRowCount * 1.1f;

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

std::string coinName(int row) {
  return formatText("coin%d", row);
}

// Any cap other than crit chance gets the energy text, Cap::None included, so this and capNotice
// are meant for capped rows only. The energy row's standing text differs from its notice; the crit
// row uses one text for both.
const char* capText(const UpgradeRow& row) {
  return row.cap == UpgradeRow::Cap::CritChance ? "maxCritC" : "maxERegent";
}
const char* capNotice(const UpgradeRow& row) {
  return row.cap == UpgradeRow::Cap::CritChance ? "maxCritC" : "maxUpD";
}

void fitText(engine::Label& label, const std::string& content, float width) {
  label.setText(content);
  // The scale left by the previous text is undone before fitting, so a long text's shrinking does
  // not carry over to a shorter one.
  label.setScale(1);
  label.setScale(fitScale(label, width));
}

}  // namespace

void ShopPanel::open() {
  engine::Layer* container = container_.get();
  if (!container) return;
  const float W = shared_.W, H = shared_.H;
  container->removeAllChildren();
  container->setPosition(0, 0);
  container->setVisible(true);
  // No starting scale is set here, so the growth begins from whatever scale the container has.
  container->runAction(engine::scaleTo(kOpenSeconds, 1.0f, engine::Easing::Out));

  rowWidth_ = 0.85f * W;
  rowHeight_ = 0.15f * H;
  auto rows = engine::make<engine::ScrollView>(engine::Size{0.85f * W, 0.85f * H});
  rows->setName(names::kShopList);
  rows->setAnchor(0.5f, 0);
  rows->setPosition(0.5f * W, 0);
  rows->setBounceEnabled(true);
  rows->setTouchEnabled(true);
  // 9.9 rows of 0.15 H make 1.485 H inside a view of 0.85 H, so the list scrolls.
  rows->setInnerSize({rowWidth_, kInnerRows * rowHeight_});
  container->addChild(rows, kRowsZ);
  // addRow dereferences this handle without a check, so it must be set before the loop below.
  rows_ = rows;

  auto backdrop = layout::fullScreenBackdrop("img/bg/bgB80.png", W, H);
  container->addChild(backdrop, 0);

  container->addChild(shared_.makeCloseArrow(names::kShop, kTagHide), kCloseZ);

  auto title = makeLabel(text("up"), kTitleSize);
  title->setAnchor(0.5f, 1);
  // The coin counter stays over the shop.
  const TitlePlace place = titleClearOfCoins(shared_.coinLabel(), W, kTitleWidth * W);
  title->setPosition(place.x, H - 5.5f);
  title->setScale(fitScale(*title, place.width));
  container->addChild(title, kTitleZ);

  for (int row = 0; row < kUpgradeRowCount; ++row) addRow(row);
}

void ShopPanel::addRow(int row) {
  engine::ScrollView& rows = *rows_.get();
  const UpgradeRow& upgrade = upgradeRows()[row];
  // Rows hang from the top of the inner area. In row heights, row 0 has its top at 9.9 and row 8
  // at 1.9, which leaves 0.9 of a row free at the bottom.
  const float top = rows.innerSize().height - row * rowHeight_;
  const float middle = top - 0.5f * rowHeight_;

  // Pressing a row's tray does nothing: it has no tag.
  auto tray = shared_.makeButton("img/icon/btKataShelf.png");
  layout::stretchTo(*tray, rowWidth_, rowHeight_);
  tray->setAnchor(0, 1);
  tray->setPosition(0, top);
  rows.addChild(tray, kRowBackZ);

  auto buy = shared_.makeButton("img/icon/btUp.png");
  buy->setScale(layout::scaleForHeight(*buy, 0.85f * rowHeight_));
  buy->setAnchor(1, 0.5f);
  buy->setPosition(rowWidth_ - 5, middle);
  buy->setTag(upgrade.tag);
  buy->setName(upgrade.buttonName);
  rows.addChild(buy, kRowItemZ);

  auto info = makeLabel("", kLabelSize);
  info->setAnchor(0, 0.5f);
  info->setPosition(kPlankInside * rowWidth_, middle);
  info->setName(upgrade.infoName);
  rows.addChild(info, kRowItemZ);

  // The coin stands beside the price, both before the peg.
  auto coin = engine::make<engine::Button>("img/icon/coin.png");
  coin->setScale(layout::scaleForHeight(*coin, 0.25f * rowHeight_));
  // The price ends where the coin begins, so the coin has to be scaled first. On a row 1000 wide
  // with a coin 40 wide, the price ends at 754 and the coin runs from 755 to 795, the peg.
  const float priceRight = kRightPeg * rowWidth_ - layout::shownWidth(*coin) - kCoinGap;

  auto step = makeLabel("", kLabelSize);
  step->setAnchor(1, 0.5f);
  step->setPosition(priceRight, middle);
  step->setName(upgrade.stepName);
  rows.addChild(step, kRowItemZ);

  coin->setAnchor(0, 0.5f);
  // Three quarters down the row, beside the second line of the step text, which holds the price.
  coin->setPosition(priceRight + kCoinGap, top - 0.75f * rowHeight_);
  coin->setName(coinName(row));
  rows.addChild(coin, kCoinZ);

  const int level = load(upgrade.level);
  showLevel(row, level);
  // A shop opened at the cap fits the cap text to the screen's width rather than the row's.
  if (upgradeCapped(row, level)) showCapped(row, 0.8f * shared_.W);
}

void ShopPanel::showLevel(int row, int level) {
  engine::ScrollView* rows = rows_.get();
  if (!rows) return;
  const UpgradeRow& upgrade = upgradeRows()[row];
  if (auto* info = dynamic_cast<engine::Label*>(rows->childByName(upgrade.infoName))) {
    // Starting at 0.04 of the row and at most 0.6 wide, the text ends by 0.64, which leaves the
    // rest up to the peg for the step and price.
    fitText(*info, upgradeInfoText(row, level, text(upgrade.textKey)), kInfoWidth * rowWidth_);
  }
  if (auto* step = dynamic_cast<engine::Label*>(rows->childByName(upgrade.stepName))) {
    step->setText(upgradeStepText(row, level));
  }
}

void ShopPanel::showCapped(int row, float textWidth) {
  engine::ScrollView* rows = rows_.get();
  if (!rows) return;
  const UpgradeRow& upgrade = upgradeRows()[row];
  if (auto* info = dynamic_cast<engine::Label*>(rows->childByName(upgrade.infoName))) {
    fitText(*info, text(capText(upgrade)), textWidth);
  }
  // A named string, because the loop keeps only a pointer into it and a temporary would be gone by
  // then.
  const std::string coin = coinName(row);
  for (const char* name : {upgrade.buttonName, upgrade.stepName, coin.c_str()}) {
    // A missing node is passed over. That matters at repeated calls, since a press at the cap
    // removes the coin altogether.
    if (engine::Node* node = rows->childByName(name)) node->setVisible(false);
  }
}

PressResult ShopPanel::press(engine::Button& button) {
  // A tag that belongs to no row gives -1 and changes nothing.
  const int row = upgradeRowOfTag(button.tag());
  return row >= 0 ? buy(row) : PressResult::Plain;
}

PressResult ShopPanel::buy(int row) {
  const UpgradeRow& upgrade = upgradeRows()[row];
  const int level = load(upgrade.level);
  // Opened ahead of the branches, so that the quest counter, the level and the energy counter of
  // one purchase are written together.
  SaveStore::Transaction purchase(currentSaveStore());
  // Tested on the level before buying. The purchase that reaches the cap therefore still shows an
  // ordinary row, and the cap text appears at the next press or opening.
  if (upgradeCapped(row, level)) {
    // The press at the cap still counts towards the upgrades quest.
    addToCounter(keys::questUpgrades, 1);
    shared_.showNotice(capNotice(upgrade));
    showCapped(row, 0.8f * rowWidth_);
    if (engine::ScrollView* rows = rows_.get()) rows->removeChildByName(coinName(row));
    return PressResult::Plain;
  }
  // A refusal returns before the counters and the level are touched. The price is worked out from
  // the current level and pays for the one after it.
  if (!shared_.spend(upgradePrice(row, level))) return PressResult::Refused;
  addToCounter(keys::questUpgrades, 1);
  // A plain level + 1 would overflow at the largest int.
  const int next = saturatedSum(level, 1);
  save(upgrade.level, next);
  // This row's capacity is also kept in a counter of its own. Both rise by one, in step with the
  // shown value of level + 5.
  if (row == kMaxEnergyRow) addToCounter(keys::maxEnergy, 1);
  showLevel(row, next);
  showBought(row);
  return PressResult::Bought;
}

void ShopPanel::showBought(int row) {
  playEffect(sounds::levelUp);
  engine::ScrollView* rows = rows_.get();
  if (!rows) return;
  const UpgradeRow& upgrade = upgradeRows()[row];
  if (auto* info = dynamic_cast<engine::Label*>(rows->childByName(upgrade.infoName))) {
    // The scale passed is the one showLevel has just fitted to the new text, so this must run
    // after it; a fixed 1 would ignore the fitting of a long text.
    feedback::pop(*info, info->scaleX(), kBoughtPop);
    feedback::flash(*info, kBoughtFlash, info->textColor());
  }
  if (auto* button = dynamic_cast<engine::Sprite*>(rows->childByName(upgrade.buttonName)))
    feel::flashHit(*button);
}

}  // namespace dungeon
