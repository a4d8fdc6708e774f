/*
 * Shows one saved katana with its numbers, level price, gems and actions, and handles level-up,
 * sale, the way to the gem bag and the return from the map. show() always builds the whole panel
 * from the record, so a change is first written to the store and then made visible by calling
 * show() again. The buttons carry what their handler needs in tag and name: the katana's key or,
 * for a return, its place on the map. katanaId_ remembers the katana in view for the presses whose
 * button does not name it.
 */
#include "game/dungeon/panels/KatanaDetailPanel.h"

#include <algorithm>

#include "engine/gfx/sprite.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/dungeon/panels/KatanaParts.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/GemRecord.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/rules/KatanaValues.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace dungeon {
namespace {

constexpr const char* kBackground = "img/bg/bgSS.jpg";
constexpr const char* kLevelUpPicture = "img/icon/btUp.png";
constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr int kPanelZ = 110;
constexpr int kMostGemsToAdd = 2;  // a katana holding more shows no gem button

constexpr int kPictureZ = 2, kCloseZ = 2, kTextZ = 5, kGemPictureZ = 2, kCoinZ = 5;
constexpr int kTextSize = 15, kGemTextSize = 16, kSellTextSize = 15, kButtonTextSize = 20;
constexpr engine::Color kGemGreen{130, 255, 90};
constexpr std::uint8_t kDimmedOpacity = 150;
constexpr float kGemLineGap = 1.035f;  // line heights between gem lines
constexpr float kGemGap = 1.2f;        // line heights from a gem's picture to its text
constexpr float kCoinGap = 5.8f;
constexpr float kButtonShare = 0.15f;  // of H, the height of the action buttons
constexpr double kSoldFadeSeconds = 0.5;
constexpr const char* kShowOperation = "showing a katana";

}  // namespace

void KatanaDetailPanel::show(const std::string& katanaId) {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const std::optional<KatanaRecord> record = KatanaRecord::read(katanaId, kShowOperation);
  if (!record) return;
  const KatanaRecord& katana = *record;
  // Set only after the record was read, so a failed show() leaves the panel and its katana as they
  // were.
  katanaId_ = katanaId;
  // Removing the old panel first lets show() serve as a refresh. A pressed button goes with it,
  // and katanaId may refer to that button's name, so the code below uses the record's own id.
  scene->removeChildByName(names::kKatanaDetail);
  auto panel = shared_.makeBackdrop(names::kKatanaDetail, kBackground);
  scene->addChild(panel, kPanelZ);
  panel->addChild(shared_.makeCloseArrow(names::kKatanaDetail, kTagClose), kCloseZ);

  const float W = shared_.W, H = shared_.H;
  auto picture = shared_.makeButton(katana.image);
  picture->setScale(layout::scaleForWidth(*picture, 0.85f * W));
  picture->setAnchor(0.5f, 1);
  picture->setPosition(0.5f * W, 0.835f * H);
  picture->setName(names::kKatanaPicture);
  picture->setFocusable(false);  // shown, not pressed
  panel->addChild(picture, kPictureZ);

  // Both texts have to exist before the gems, whose lines start below the lower of the two.
  const engine::Node& numbers = addNumbers(*panel, katana);
  const engine::Node& level = addLevel(*panel, katana);
  addGems(*panel, katana, numbers, level);
  if (const std::optional<std::string> effect = katana.effectFile(); effect && !katana.gems.empty())
    attachEffect(*picture, *effect, EffectFit::Detail, W);
  addActions(*panel, katana);
}

const engine::Node& KatanaDetailPanel::addNumbers(engine::Layer& panel, const KatanaRecord& katana) const {
  const double power = katana.power, level = katana.level;
  // The figures in brackets are the gains for the present power and level, rounded to whole
  // numbers. The hp shown here is maxHp, while the sale value in addActions() counts hp.
  auto numbers = makeLabel(
      formatText("%s: %d (+%.0f)\n%s: %d (+%.0f)\n%s: %s\n%s: %d\n%s: %d%%", textOf("dame").c_str(),
                 katana.damage, levelDamageGain(power, level), textOf("hp").c_str(), katana.maxHp,
                 levelHpGain(power, level), textOf("speed").c_str(), katana.shownSpeed().c_str(),
                 textOf("crDame").c_str(), katana.critDamage, textOf("crChance").c_str(), katana.critChance),
      kTextSize);
  numbers->setAnchor(0, 1);
  numbers->setPosition(0.1f * shared_.W, 0.62f * shared_.H);
  numbers->setName("lbDetail" + katana.id);
  numbers->setScale(fitScale(*numbers, 0.45f * shared_.W));
  panel.addChild(numbers, kTextZ);
  return *numbers;
}

const engine::Node& KatanaDetailPanel::addLevel(engine::Layer& panel, const KatanaRecord& katana) const {
  const float W = shared_.W, H = shared_.H;
  // levelUp() charges by the same formula, so the price shown is the price paid as long as the
  // record does not change in between.
  const int price = levelUpPrice(katana.power, katana.level);
  auto level = makeLabel(
      formatText("%s: %d  \n%s: %d ", textOf("level").c_str(), katana.level, textOf("up").c_str(), price),
      kTextSize);
  level->setAnchor(1, 1);
  level->setPosition(0.8f * W, 0.585f * H);
  level->setName("LbUpCost" + katana.id);
  level->setScale(fitScale(*level, 0.3f * W));
  panel.addChild(level, kTextZ);

  auto coin = shared_.makeButton(kCoinPicture);
  coin->setFocusable(false);  // shown, not pressed
  coin->setScale(layout::scaleForHeight(*coin, 0.35f * level->contentSize().height));
  coin->setAnchor(0, 0.5f);
  // The text is anchored at its top-right corner, so the coin starts 5.8 right of it. Three
  // quarters down is the middle of the second of two lines: at a shown height of 40 that is 30
  // below the top.
  coin->setPosition(level->position().x + kCoinGap,
                    level->position().y - 0.75f * layout::shownHeight(*level));
  panel.addChild(coin, kCoinZ);

  auto up = shared_.makeButton(kLevelUpPicture);
  up->setScale(layout::scaleForHeight(*up, 0.135f * H));
  up->setAnchor(1, 1);
  up->setPosition(0.95f * W, level->position().y);
  up->setTag(kTagLevelUp);
  // levelUp() gets the katana's key from this name.
  up->setName(katana.id);
  panel.addChild(up, kTextZ);
  return *level;
}

void KatanaDetailPanel::addGems(engine::Layer& panel, const KatanaRecord& katana, const engine::Node& numbers,
                                const engine::Node& level) const {
  const float W = shared_.W;
  // Each gem is a line of its picture and its bonus, stacked below both texts above, which the
  // lines would otherwise cross.
  float lineTop = std::min(numbers.position().y - layout::shownHeight(numbers),
                           level.position().y - layout::shownHeight(level));
  // If the numbers end at y 280 and the level text at 340, the first gem line starts at 280.
  for (const std::string& gemId : katana.gems) {
    const std::optional<GemRecord> gem = GemRecord::read(gemId, kShowOperation);
    // A gem that cannot be read leaves no gap, since lineTop moves only after a line was placed.
    if (!gem) continue;
    auto line = makeLabel(GemRecords::current().describe(gem->colour, gem->level), kGemTextSize);
    line->setTextColor(kGemGreen);
    line->setAnchor(0, 1);
    line->setScale(fitScale(*line, 0.65f * W));
    const float lineHeight = layout::shownHeight(*line);

    auto face = shared_.makeButton(gem->image);
    face->setScale(layout::scaleForHeight(*face, lineHeight));
    face->setAnchor(0, 1);
    face->setPosition(0.1f * W, lineTop);
    panel.addChild(face, kGemPictureZ);

    // With W 500 and a line height of 20 the picture starts at 50 and the text at 50 + 24 = 74.
    line->setPosition(0.1f * W + kGemGap * lineHeight, lineTop);
    panel.addChild(line, kTextZ);
    lineTop -= kGemLineGap * lineHeight;
  }
}

void KatanaDetailPanel::addActions(engine::Layer& panel, const KatanaRecord& katana) {
  const float W = shared_.W, H = shared_.H;
  const std::string& id = katana.id;
  engine::Button& sell =
      addPanelButton(shared_, panel, kTagSellKatana, id, {0.8f * W, 0.1f * H}, kButtonShare * H);
  // Only the text uses this value; sell() passes the katana's key to sellKatana and no amount.
  const double value = saleValue(katana.hp, katana.damage);
  engine::Label& sellText =
      addButtonText(sell, formatText("%s\n  +%.0f", textOf("reforge").c_str(), value), kSellTextSize);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  const float h = layout::shownHeight(sellText);
  coin->setScale(layout::scaleForHeight(*coin, 0.25f * h));
  coin->setAnchor(0, 0.5f);
  coin->setPosition(sellText.position().x + 0.5f * layout::shownWidth(sellText) + kCoinGap,
                    sellText.position().y - 0.25f * h);
  sell.addChild(coin, kCoinZ);

  // With two gems the button still shows, so a third can be added; with three it is gone. The
  // button names no katana, and press() uses katanaId_ instead.
  if (katana.gems.size() <= kMostGemsToAdd) {
    addButtonText(addPanelButton(shared_, panel, kTagKatanaGems, "", {0.3f * W, 0.1f * H}, kButtonShare * H),
                  textOf("gem"), kButtonTextSize);
  }

  engine::Button& deploy = addPanelButton(shared_, panel, kTagDeploy, names::kOpenPositions,
                                          {0.8f * W, 0.285f * H}, kButtonShare * H);
  engine::Label& deployText = addButtonText(deploy, textOf("deloy"), kButtonTextSize);
  // Without a placementOf callback the katana counts as not placed and keeps the deploy button.
  const std::optional<int> placed = shared_.placementOf ? shared_.placementOf(id) : std::nullopt;
  if (!placed) return;
  // Taken before the text changes, so that the new word is fitted into the width the old one had.
  // The scale goes back to 1 first, or the old fit would carry over.
  const float width = layout::shownWidth(deployText);
  deployText.setText(textOf("return"));
  deployText.setScale(1);
  deployText.setScale(fitScale(deployText, width));
  deploy.setTag(kTagReturnKatana);
  // The name now holds the place on the map: place 3 becomes "3", which returnFromMap() turns back
  // into a number.
  deploy.setName(formatText("%d", *placed));
  // A katana that stands on the map cannot be sold from here; it has to be returned first.
  sell.setEnabled(false);
  sellText.setOpacity(kDimmedOpacity);
  shared_.selectedKatana = id;
}

PressResult KatanaDetailPanel::press(engine::Button& button) {
  switch (button.tag()) {
    case kTagLevelUp:
      return levelUp(button.name());
    case kTagSellKatana:
      sell(button);
      break;
    case kTagKatanaGems:
      // The bag's title and the socket press both depend on this selection.
      shared_.selectedKatana = katanaId_;
      if (shared_.openGemBagToSocket) shared_.openGemBagToSocket(katanaId_);
      break;
    case kTagReturnKatana:
      returnFromMap(button);
      break;
    default:
      break;
  }
  return PressResult::Plain;
}

PressResult KatanaDetailPanel::levelUp(const std::string& id) {
  const std::optional<KatanaRecord> katana = KatanaRecord::read(id, "levelling up");
  if (!katana) return PressResult::Plain;
  const int price = levelUpPrice(katana->power, katana->level);
  {
    // The payment, the quest counter and the new level belong to one transaction. A refused
    // payment returns before the counter and the level are touched.
    SaveStore::Transaction writes(currentSaveStore());
    if (!shared_.spend(price)) return PressResult::Refused;
    addToCounter(keys::questKatanaLevels, 1);
    KatanaRecords::current().levelUp(1, id);
  }
  // The block above has ended the transaction, so the panel is built from the levelled record. The
  // id may refer to the name of a button that show() removes, so it must not be used after this
  // call.
  show(id);
  playEffect(sounds::levelUp);
  // Looked up again because show() has replaced the panel; if the panel or its picture is not
  // found, only the flash is left out.
  engine::Node* panel = shared_.scene ? shared_.scene->childByName(names::kKatanaDetail) : nullptr;
  if (auto* picture =
          panel ? dynamic_cast<engine::Sprite*>(panel->childByName(names::kKatanaPicture)) : nullptr)
    feel::flashHit(*picture);
  return PressResult::Bought;
}

void KatanaDetailPanel::sell(engine::Button& button) {
  {
    SaveStore::Transaction writes(currentSaveStore());
    // When the sale is turned down, the panel stays as it is and no coins fall.
    if (!KatanaRecords::current().sellKatana(button.name(), false)) return;
  }
  shared_.showCoins();
  shared_.rainCoins(button.position());
  // The panel takes half a second to fade, and in that time a second press must not sell again.
  button.setEnabled(false);
  if (engine::Node* panel = button.parent()) shared_.fadeAway(*panel, kSoldFadeSeconds);
}

void KatanaDetailPanel::returnFromMap(const engine::Button& button) {
  // The katana comes from the member because this button's name holds the place on the map.
  const std::string id = katanaId_;
  // A name without a leading number is passed on as -1. Only a successful return builds the panel
  // again, which then offers to deploy the katana once placementOf no longer reports a place.
  if (!shared_.returnKatana || !shared_.returnKatana(parseLeadingInt(button.name()).value_or(-1), id)) return;
  show(id);
}

}  // namespace dungeon
