#include "game/dungeon/panels/ResultPanel.h"

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/store/store.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr double kWaitSeconds = 0.1;
constexpr double kGrowSeconds = 0.3;
constexpr float kStartScale = 0.001f;
constexpr engine::Color kEnergyColour{80, 250, 250};
constexpr int kTextZ = 1;
constexpr int kButtonTextZ = 3;
constexpr int kCoinZ = 333;
constexpr float kLineGap = 1.2f;  // lines stand this many line heights apart
constexpr float kCoinGap = 3.5f;  // between a number and its coin
// The buttons' height, of H: tall enough for the advertisement offer's two lines in every script,
// Devanagari's tall lines included, at a readable size.
constexpr float kButtonHeight = 0.17f;
constexpr int kAdTextSize = 15, kConfirmTextSize = 20;
// As tall as the amount's line and no taller, so that it stays clear of the title above.
constexpr float kCoinHeight = 1.05f;
// The advertisement button's coin, in its text's units: after the amount, on the lower line.
constexpr float kAdCoinHeight = 0.4f, kAdCoinGap = 2, kAdCoinLine = 0.26f;

float top(const engine::Label& label) {
  return label.position().y + (1 - label.anchor().y) * layout::shownHeight(label);
}

float below(const engine::Label& label) {
  return label.position().y - kLineGap * layout::shownHeight(label);
}

// The line under the title stands with its middle a fifth of a title height below the title's foot,
// so a line more than two fifths of the title's height reaches up into it; it is lowered until clear.
void keepClearBelow(engine::Label& line, const engine::Label& title) {
  const float foot = title.position().y - title.anchor().y * layout::shownHeight(title);
  const float highest = foot - (1 - line.anchor().y) * layout::shownHeight(line);
  if (line.position().y > highest) line.setPosition(line.position().x, highest);
}

}  // namespace

bool ResultPanel::isShowing() const {
  return container_ && container_->isVisible();
}

engine::Label& ResultPanel::addText(const std::string& line, int size, engine::Vec2 anchor, engine::Vec2 at,
                                    engine::Color colour, float fitWidth) {
  auto label = makeLabel(line, size);
  label->setAnchor(anchor);
  label->setPosition(at);
  label->setTextColor(colour);
  if (fitWidth > 0) label->setScale(fitScale(*label, fitWidth));
  container_->addChild(label, kTextZ);
  return *label;
}

engine::Node& ResultPanel::addCoinPicture(const engine::Label& amount) {
  auto coin = engine::make<engine::Button>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, kCoinHeight * layout::shownHeight(amount)));
  coin->setAnchor(0, 0.5f);
  const float right = amount.position().x + (1 - amount.anchor().x) * layout::shownWidth(amount);
  coin->setPosition(right + kCoinGap, amount.position().y);
  container_->addChild(coin, kCoinZ);
  return *coin;
}

void ResultPanel::show(const WaveOutcome& outcome) {
  const float W = shared_.W, H = shared_.H;
  engine::Layer& panel = *container_.get();
  panel.removeAllChildren();
  panel.setVisible(true);
  panel.setScale(kStartScale);
  panel.runAction(
      engine::sequence({engine::delay(kWaitSeconds), engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out)}));

  // The map behind is dimmed, as behind every other panel.
  auto backdrop = layout::fullScreenBackdrop("img/bg/bgB80.png", W, H);
  panel.addChild(backdrop);
  auto board = engine::make<engine::Button>("img/bg/bgSS.jpg");
  layout::stretchTo(*board, 0.8f * W, 0.8f * H);
  board->setAnchor(0.5f, 0.5f);
  board->setPosition(0.5f * W, 0.5f * H);
  panel.addChild(board);

  if (!outcome.won) {
    showDefeat(outcome);
    return;
  }
  addText(formatText("%s: %d %s", textOf("day").c_str(), outcome.day, textOf("victory").c_str()), 35,
          {0.5f, 1}, {0.5f * W, 0.85f * H}, kYellow, 0.85f * W);
  addText(Languages::current().countedTextForKey("bestDay", outcome.bestDay), 20, {0.5f, 1},
          {0.5f * W, 0.7f * H}, kYellow, 0.85f * W);
  engine::Label& coins = addText(formatText("%s %d", textOf("get").c_str(), outcome.coins), 23, {0.5f, 0.5f},
                                 {0.5f * W, 0.5f * H}, kYellow, 0);
  addCoinPicture(coins);
}

void ResultPanel::showDefeat(const WaveOutcome& outcome) {
  const float W = shared_.W, H = shared_.H;
  const char* ending = outcome.coreDestroyed ? "gameover" : "defeat";
  engine::Label& title =
      addText(formatText("%s: %d %s", textOf("day").c_str(), outcome.day, textOf(ending).c_str()), 30,
              {0.5f, 1}, {0.5f * W, 0.85f * H}, kYellow, 0.85f * W);
  engine::Label& coins =
      addText(formatText("%s %d", textOf("get").c_str(), outcome.coins), 20, {0.5f, 0.5f},
              {0.5f * W, top(title) - kLineGap * layout::shownHeight(title)}, kYellow, 0.85f * W);
  // The coins line tells of the core instead; there is no amount for the coin picture to stand by.
  if (outcome.coreDestroyed) {
    coins.setText(textOf("dunCoreDes"));
    coins.setScale(1);
    fitTo(coins, 0.85f * W);
  }
  keepClearBelow(coins, title);
  engine::Node& coin = addCoinPicture(coins);
  coin.setVisible(!outcome.coreDestroyed);
  engine::Label& lost = addText(Languages::current().countedTextForKey("lostKata", outcome.katanasLost), 20,
                                {0.5f, 1}, {0.5f * W, below(coins)}, kYellow, 0.85f * W);
  addText(textOf("aLoseRestart"), 15, {0.5f, 1}, {0.5f * W, below(lost)}, engine::kWhite, 0.75f * W);
}

void ResultPanel::offerAdReward(int reward) {
  const float W = shared_.W, H = shared_.H;
  adReward_ = reward;
  engine::Button& button = addPanelButton(shared_, *container_.get(), kTagAdReward, names::kResult,
                                          {0.7f * W, 0.25f * H}, kButtonHeight * H);
  const std::string amount = formatText("     +%d", reward);
  engine::Label& offer = addButtonText(button, textOf("wAds") + "\n" + amount, kAdTextSize);
  // The coin follows the amount on the lower line, inside the text, so that it moves and shrinks
  // with it and never covers a digit.
  const float amountWidth = makeLabel(amount, kAdTextSize)->contentSize().width;
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, kAdCoinHeight * offer.contentSize().height));
  coin->setAnchor(0, 0.5f);
  coin->setPosition(amountWidth + kAdCoinGap, kAdCoinLine * offer.contentSize().height);
  offer.addChild(coin, kCoinZ);
}

void ResultPanel::finish(bool coreDestroyed, int energy) {
  const float W = shared_.W, H = shared_.H;
  engine::Button& confirm = addPanelButton(shared_, *container_.get(), coreDestroyed ? kTagNewGame : kTagHide,
                                           names::kResult, {0.3f * W, 0.25f * H}, kButtonHeight * H);
  addButtonText(confirm, textOf("confirm"), kConfirmTextSize);
  engine::Label& gained = addText(formatText("%s: %d", textOf("eReco").c_str(), energy), 15, {0, 0.5f},
                                  {0.15f * W, 0.3835f * H}, kEnergyColour, 0.45f * W);
  gained.setZOrder(kButtonTextZ);
}

PressResult ResultPanel::press(engine::Button& button) {
  showInterstitialAd();
  {
    engine::Store::Transaction reward(currentSaveStore());
    addToCounter(keys::questAdsWatched, 1);
    addToCounter(keys::questCoins, adReward_);
    shared_.receive(adReward_, button.position());
  }
  if (container_) container_->setVisible(false);
  return PressResult::Plain;
}

}  // namespace dungeon
