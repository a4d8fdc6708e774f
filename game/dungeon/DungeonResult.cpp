// The end of a wave: payment, best day, the result panel, repairing or destroying katanas, the
// advertisement reward, the next day and mine energy; and the panel of a newly forged katana.
#include <algorithm>
#include <climits>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Sound.h"
#include "game/rules/KatanaRecords.h"
#include "game/text/Languages.h"
#include "game/services/Layout.h"
#include "game/dungeon/DungeonScene.h"

namespace {

constexpr const char* kResultPanel = "laEnd";
constexpr const char* kNewKataPanel = "laNewKata";
constexpr const char* kButtonPicture = "img/icon/btBt.png";
constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr const char* kCoinSound = "sound/Pickup_Coin26.wav";

constexpr double kPanelWaitSeconds = 0.1;
constexpr double kPanelGrowSeconds = 0.3;
constexpr float kPanelStartScale = 0.001f;

constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kEnergyColour{80, 250, 250};
constexpr int kTextZ = 1;
constexpr int kButtonZ = 2;
constexpr int kButtonTextZ = 3;
constexpr int kCoinZ = 333;
constexpr float kLineGap = 1.2f;  // lines stand this many line heights apart
constexpr float kCoinGap = 3.5f;  // between a number and its coin
constexpr int kRatingDay = 50;
constexpr float kKataWidth = 0.1f;  // of W, as placed

constexpr int kNewKataZ = 99;
constexpr int kEffectZ = 999;
constexpr int kGoldRainZ = 9999;

// The best-day key and its quest counter for a difficulty mode: Easy, Hard, anything else Hell.
struct BestDayKeys {
  const char* best;
  const char* quest;
};
BestDayKeys bestDayKeys(int mode) {
  if (mode == 1) return {keys::bestDayEasy.name, keys::questSurviveEasy.name};
  if (mode == 3) return {keys::bestDayHard.name, keys::questSurviveHard.name};
  return {keys::bestDayHell.name, keys::questSurviveHell.name};
}

// Stored counts are 32-bit; a sum that would not fit stops at the end of the range instead of wrapping.
int cappedSum(long long a, long long b) {
  return static_cast<int>(
      std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void addToCounter(SaveStore& store, const char* key, int amount) {
  store.setInt(key, cappedSum(store.getInt(key, 0), amount));
}

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

float top(const engine::Label& label) {
  return label.position().y + (1 - label.anchor().y) * layout::shownHeight(label);
}

}  // namespace

engine::Label& DungeonScene::addResultText(const std::string& line, int size, engine::Vec2 anchor,
                                          engine::Vec2 at, engine::Color colour, float fitWidth) {
    auto label = makeLabel(line, size);
  label->setAnchor(anchor);
  label->setPosition(at);
  label->setTextColor(colour);
  if (fitWidth > 0) label->setScale(fitScale(*label, fitWidth));
  resultLayer->addChild(label, kTextZ);
  return *label;
}

engine::Node& DungeonScene::addCoinPicture(engine::Node& parent, const engine::Label& amount) {
  auto coin = engine::make<engine::Button>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, 1.35f * layout::shownHeight(amount)));
  coin->setAnchor(0, 0.5f);
  const float right = amount.position().x + (1 - amount.anchor().x) * layout::shownWidth(amount);
  coin->setPosition(right + kCoinGap, amount.position().y);
  parent.addChild(coin, kCoinZ);
  return *coin;
}

engine::Button& DungeonScene::addPanelButton(engine::Node& parent, int tag, const std::string& name,
                                            engine::Vec2 centre, float height) {
  auto button = shared.makeButton(kButtonPicture);
  button->setScale(layout::scaleForHeight(*button, height));
  button->setAnchor(0.5f, 0.5f);
  button->setPosition(centre);
  button->setTag(tag);
  button->setName(name);
  parent.addChild(button, kButtonZ);
  return *button;
}

engine::Label& DungeonScene::addButtonText(engine::Button& button, const std::string& line, int size) {
    auto label = makeLabel(line, size);
  label->setTextColor(kYellow);
  const engine::Size face = button.contentSize();
  label->setPosition(0.5f * face.width, 0.5f * face.height);
  // The text lies on the button, so it fits the button's own width.
  label->setScale(fitScale(*label, 0.85f * face.width));
  button.addChild(label, kButtonTextZ);
  return *label;
}

void DungeonScene::endWave(bool win) {
  if (!waveRunning || !resultLayer || resultLayer->isVisible()) return;
  waveRunning = false;
  unschedule(kSpawnTick);

  resultLayer->removeAllChildren();
  resultLayer->setVisible(true);
  resultLayer->setScale(kPanelStartScale);
  resultLayer->runAction(
      engine::sequence({engine::delay(kPanelWaitSeconds), engine::scaleTo(kPanelGrowSeconds, 1)}));

  auto backdrop = engine::make<engine::Button>("img/bg/bg00.png");
  layout::stretchTo(*backdrop, W, H);
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  resultLayer->addChild(backdrop);
  auto board = engine::make<engine::Button>("img/bg/bgSS.jpg");
  layout::stretchTo(*board, 0.8f * W, 0.8f * H);
  board->setAnchor(0.5f, 0.5f);
  board->setPosition(0.5f * W, 0.5f * H);
  resultLayer->addChild(board);

  addToCounter(*store, keys::questCoins.name, waveCoins);
  // The wave began with one coin per day, so the day is paid twice but shown once.
  shared.setCoins(cappedSum(shared.coins(), static_cast<long long>(dayNumber) + waveCoins));

  const BestDayKeys bestKeys = bestDayKeys(load(keys::gameMode));
  int best = store->getInt(bestKeys.best, 0);
  if (best < dayNumber) {
    store->setInt(bestKeys.best, dayNumber);
    store->setInt(bestKeys.quest, dayNumber);
    best = dayNumber;
  }

  const bool coreDestroyed = !win && unlockedRoomCount() == days::kMostExtraRooms;
  if (win) {
    settleVictory(best);
  } else {
    engine::Label& title =
        addResultText(formatText("%s: %d %s", text("day").c_str(), dayNumber, text("defeat").c_str()), 30,
                      {0.5f, 1}, {0.5f * W, 0.85f * H}, kYellow, 0.85f * W);
    engine::Label& coins =
        addResultText(formatText("%s %d", text("get").c_str(), waveCoins), 20, {0.5f, 0.5f},
                      {0.5f * W, top(title) - kLineGap * layout::shownHeight(title)}, kYellow, 0.85f * W);
    engine::Node& coin = addCoinPicture(*resultLayer.get(), coins);
    engine::Label& lost =
        addResultText(formatText("%s %d %s", text("lose").c_str(), static_cast<int>(brokenKatanas.size()),
                                 text("kata").c_str()),
                      20, {0.5f, 1}, {0.5f * W, coins.position().y - kLineGap * layout::shownHeight(coins)},
                      kYellow, 0.85f * W);
    addResultText(text("aLoseRestart"), 15, {0.5f, 1},
                  {0.5f * W, lost.position().y - kLineGap * layout::shownHeight(lost)}, engine::kWhite,
                  0.75f * W);
    settleDefeat(title, coins, coin);
  }
  finishWave(coreDestroyed);
}

void DungeonScene::settleDefeat(engine::Label& title, engine::Label& coinsLine, engine::Node& coinPicture) {
  for (const engine::Handle<engine::Node>& creep : creepList) {
    if (engine::Node* c = creep.get()) c->removeFromParent();
  }
  creepList.clear();
  destroyBrokenKatanas();
  returnKatanasToShelf();

  if (unlockedRoomCount() != days::kMostExtraRooms) return;
    title.setText(formatText("%s: %d %s", text("day").c_str(), dayNumber, text("gameover").c_str()));
  title.setScale(fitScale(title, 0.85f * W));
  // The coins line tells of the core instead; there is no amount for the coin picture to stand by.
  coinsLine.setText(text("dunCoreDes"));
  coinsLine.setScale(1);
  coinsLine.setScale(fitScale(coinsLine, 0.85f * W));
  coinPicture.setVisible(false);
}

void DungeonScene::destroyBrokenKatanas() {
    std::vector<std::string> owned = splitList(load(keys::ownedKatanas));
  for (const std::string& id : brokenKatanas) {
    // A katana that is no longer owned has nothing left to destroy.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) continue;
    store->setString(id, "");
    std::erase(owned, id);
  }
  save(keys::ownedKatanas, "");
  for (const std::string& id : owned) {
    if (!id.empty()) appendToList(keys::ownedKatanas.name, id);
  }
}

void DungeonScene::returnKatanasToShelf() {
  save(keys::placements, "");
  // The katanas leave the map too: a sprite left behind would keep fighting for a katana that is
  // on the shelf, or fight twice once the katana is placed again.
  if (creepLayer) {
    for (const auto& placement : placements) {
      if (!placement.empty()) creepLayer->removeChildByName(placement[0]);
    }
  }
  occupiedSlots.clear();
  placements.clear();
  placedRecords.clear();
}

void DungeonScene::settleVictory(int bestDay) {
  addToCounter(*store, keys::questDaysWon.name, 1);
  addResultText(formatText("%s: %d %s", text("day").c_str(), dayNumber, text("victory").c_str()), 35,
                {0.5f, 1}, {0.5f * W, 0.85f * H}, kYellow, 0.85f * W);
  addResultText(formatText("%s %d %s", text("bestSur").c_str(), bestDay, text("day").c_str()), 20, {0.5f, 1},
                {0.5f * W, 0.7f * H}, kYellow, 0.85f * W);
  engine::Label& coins = addResultText(formatText("%s %d", text("get").c_str(), waveCoins), 23, {0.5f, 0.5f},
                                       {0.5f * W, 0.5f * H}, kYellow, 0);
  addCoinPicture(*resultLayer.get(), coins);
  repairBrokenKatanas();
  if (dayNumber % 5 == 0 || dayNumber % 3 == 0) offerAdReward();
}

void DungeonScene::repairBrokenKatanas() {
  if (!creepLayer) return;
  for (const std::string& id : brokenKatanas) {
    for (const engine::NodePtr& child : creepLayer->children()) {
      if (child->name() != id) continue;
      child->stopAllActions();
      child->setScale(layout::scaleForWidth(*child, kKataWidth * W));
      child->setVisible(true);
      if (engine::Body* body = child->body()) body->setEnabled(true);
    }
  }
}

void DungeonScene::offerAdReward() {
  engine::Button& button =
      addPanelButton(*resultLayer.get(), kTagAdReward, kResultPanel, {0.7f * W, 0.25f * H}, 0.13f * H);
  // The reward the button pays, drawn now. The factor is taken in double precision: in single
  // precision 1.3 times 90 coins falls just short of 117.
  const int lo = cappedSum(static_cast<long long>(1.3 * waveCoins), 0);
  waveCoins = waveRolls().uniformInt(lo, std::max(lo, cappedSum(3LL * waveCoins, 0)));
  engine::Label& offer =
      addButtonText(button, formatText("%s\n     +%d", text("wAds").c_str(), waveCoins), 13);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, 0.45f * layout::shownHeight(offer)));
  coin->setAnchor(0, 1);
  coin->setPosition(offer.position() + engine::Vec2{0.3f * layout::shownWidth(offer), 0});
  button.addChild(coin, kCoinZ);
}

void DungeonScene::finishWave(bool coreDestroyed) {
  engine::Button& confirm = addPanelButton(*resultLayer.get(), coreDestroyed ? kTagNewGame : kTagHide,
                                           kResultPanel, {0.3f * W, 0.25f * H}, 0.13f * H);
  addButtonText(confirm, text("confirm"), 20);

  dayNumber = cappedSum(dayNumber, 1);
  if (dayLabel) {
    dayLabel->setText(formatText("%s: %d", text("day").c_str(), dayNumber));
    dayLabel->setScale(fitScale(*dayLabel.get(), 0.2f * W));
  }
  save(keys::day, dayNumber);
  if (dayNumber == kRatingDay) openRatePanelOnDay50();

  if (inWaveLayer) inWaveLayer->setVisible(false);
  if (menuContainer) menuContainer->setVisible(true);
  if (startButton) startButton->setVisible(true);

  const int energy = dayNumber / 10 + 1;
  addToCounter(*store, keys::mineEnergy.name, energy);
  engine::Label& gained = addResultText(formatText("%s: %d", text("eReco").c_str(), energy), 15, {0, 0.5f},
                                        {0.15f * W, 0.3835f * H}, kEnergyColour, 0.45f * W);
  gained.setZOrder(kButtonTextZ);
  brokenKatanas.clear();
}

void DungeonScene::openRatePanelOnDay50() {}

void DungeonScene::claimAdReward(engine::Button& sender) {
    showInterstitialAd();
  addToCounter(*store, keys::questAdsWatched.name, 1);
  shared.setCoins(cappedSum(shared.coins(), waveCoins));
  addToCounter(*store, keys::questCoins.name, waveCoins);
  playEffect(kCoinSound);
  auto rain = engine::make<engine::ParticleEmitter>("img/effect/GoldRain.plist");
  rain->setPosition(sender.position());
  rain->setScale(0.3f);
  addChild(rain, kGoldRainZ);
  if (resultLayer) resultLayer->setVisible(false);
}

void DungeonScene::showForgedKatanas() {
  if (craftContainer) craftContainer->setVisible(false);
  auto panel = engine::make<engine::Layer>();
  panel->setName(kNewKataPanel);
  addChild(panel, kNewKataZ);
  auto backdrop = engine::make<engine::Button>("img/bg/bgSS.jpg");
  layout::stretchTo(*backdrop, W, H);
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  panel->addChild(backdrop);

  KatanaRecords& katas = KatanaRecords::current();
  const std::string image = katas.rollPicture(static_cast<float>(forgePower));
  auto picture = engine::make<engine::Button>(image);
  picture->setScale(layout::scaleForWidth(*picture, 0.75f * W));
  picture->setAnchor(0.5f, 0);
  picture->setPosition(0.5f * W, 0.6f * H);
  panel->addChild(picture, kButtonZ);

    if (katas.addKatana(forgePower, image)) {
    auto isNew = makeLabel(text("new"), 30);
    isNew->setAnchor(0.5f, 1);
    isNew->setPosition(0.5f * W, H - 10);
    isNew->setTextColor(kYellow);
    isNew->setScale(fitScale(*isNew, 0.35f * W));
    panel->addChild(isNew, kTextZ);
  }

  const int number = load(keys::katanasForged);
  const std::string id = formatText("Kt%d", number);
  std::vector<std::string> fields = splitList(store->getString(id));
  fields.resize(std::max<std::size_t>(fields.size(), KatanaField::maxHp + 1));
  auto stats = makeLabel(
      formatText("%s: %d \n%s: %s %s: %s", text("kno").c_str(), number, text("hp").c_str(),
                 fields[KatanaField::maxHp].c_str(), text("dame").c_str(), fields[KatanaField::damage].c_str()),
      23);
  stats->setAnchor(0.5f, 1);
  stats->setPosition(picture->position() - engine::Vec2{0, 15});
  stats->setScale(fitScale(*stats, 0.85f * W));
  panel->addChild(stats, kTextZ);

  craftSlots.clear();
  auto done = engine::make<engine::ParticleEmitter>("img/effect/CraftDone.plist");
  done->setPosition(picture->position());
  done->setScale(0.3f);
  addChild(done, kEffectZ);

  engine::Button& keep = addPanelButton(*panel, kTagClose, kNewKataPanel, {0.2f * W, 0.2f * H}, 0.2f * H);
  addButtonText(keep, text("keep"), 20);

  engine::Button& sell = addPanelButton(*panel, kTagDeleteKata, id, {0.8f * W, 0.2f * H}, 0.2f * H);
  const float refund = 0.3f * static_cast<float>(parseLeadingInt(fields[KatanaField::hp]).value_or(0)) +
                       0.55f * static_cast<float>(parseLeadingInt(fields[KatanaField::damage]).value_or(0));
  engine::Label& price = addButtonText(sell, formatText("%s\n   +%.0f", text("reforge").c_str(), refund), 18);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  const float h = layout::shownHeight(price);
  coin->setScale(layout::scaleForHeight(*coin, 0.25f * h));
  coin->setAnchor(0, 0.5f);
  coin->setPosition(price.position().x + (1 - price.anchor().x) * layout::shownWidth(price) + kCoinGap,
                    price.position().y - 0.25f * h);
  sell.addChild(coin, kButtonTextZ);
}
