/*
 * Asks for a rating, opens the store page and pays a reward once. A press, from this panel or from
 * the settings, first goes through askBeforeLink(), and rate() runs as its callback. Two stored
 * marks are kept apart: one says that the game was rated, the other that the reward was paid, and
 * the second alone decides about payment.
 */
#include "game/dungeon/panels/RatePanel.h"

#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/LinkQuestion.h"
#include "game/save/Counters.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/HostCalls.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 999, kCloseZ = 2;
constexpr int kRatingReward = 500;
constexpr int kPaid = 1;

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

}  // namespace

void RatePanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kRate, "img/bg/bgB80.png");

  panel->addChild(shared_.makeCloseArrow(names::kRate, kTagClose), kCloseZ);

  auto title = makeLabel(text("qRate"), 35);
  title->setPosition(0.5f * W, 0.9f * H);
  title->setScale(fitScale(*title, 0.35f * W));
  panel->addChild(title);
  const float titleHeight = title->contentSize().height;

  auto message = makeLabel(text("rates"), 25);
  // The parts hang below one another by measured heights: a title 40 high puts the message 48
  // below the title's position, and the button follows from the message in the same way.
  message->setPosition(0.5f * W, 0.9f * H - 1.2f * titleHeight);
  message->setScale(fitScale(*message, 0.95f * W));
  panel->addChild(message);
  const float messageHeight = message->contentSize().height;

  auto rate = shared_.makeButton("img/icon/btBt.png");
  rate->setScale(layout::scaleForHeight(*rate, 0.12f * H));
  rate->setAnchor(0.5f, 1);
  rate->setPosition(0.5f * W, message->position().y - 1.5f * messageHeight);
  rate->setTag(kTagRate);
  rate->setName(names::kRate);
  panel->addChild(rate);

  auto caption = makeLabel(text("confirm"), 25);
  // The button is anchored at its top edge, so half its shown height lower is its middle, where
  // the caption belongs.
  caption->setPosition(rate->position().x, rate->position().y - 0.5f * layout::shownHeight(*rate));
  caption->setScale(fitScale(*caption, 0.95f * layout::shownWidth(*rate)));
  panel->addChild(caption);

  scene->addChild(panel, kPanelZ);
}

PressResult RatePanel::press(engine::Button& button) {
  // Worked out now and captured by value, so the callback does not need the button when it runs.
  const bool fromRequest = button.name() == names::kRate;
  askBeforeLink(shared_, StorePageSettings::rateUrl(), [this, fromRequest] { rate(fromRequest); });
  return PressResult::Plain;
}

void RatePanel::rate(bool fromRequest) {
  openRatePage();
  // Coins, counter and both marks are saved as one, so the reward cannot be stored without the
  // mark that stops a second payment.
  SaveStore::Transaction rating(currentSaveStore());
  // This must be read before the mark is saved below. A later rating still opens the page but pays
  // nothing.
  if (load(keys::ratingPaid) != kPaid) {
    shared_.setCoins(saturatedSum(shared_.coins(), kRatingReward));
    addToCounter(keys::questCoins, kRatingReward);
  }
  // The settings' button has no request panel of its own to take away.
  if (fromRequest) {
    if (engine::Layer* scene = shared_.scene.get()) scene->removeChildByName(names::kRate);
  }
  save(keys::questRated, 1);
  save(keys::ratingPaid, kPaid);
}

}  // namespace dungeon
