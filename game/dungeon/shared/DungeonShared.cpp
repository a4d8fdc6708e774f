/*
 * Coin changes reach the store first and the label second: spend and receive both go through
 * setCoins, which saves the balance and then has showCoins read it back, so no second copy of it
 * is held here. The other helpers build nodes sized from W and H, and either hang them on the
 * scene's layer or return them for a panel to add. The layer and the label are looked up through
 * their handles at each use; when one is gone, its display is skipped and the coins are stored all
 * the same.
 */
#include "game/dungeon/shared/DungeonShared.h"

#include <algorithm>
#include <limits>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "game/dungeon/feel/CoinCount.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/FramedPlate.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kNoticeSize = 35;
constexpr int kNoticeZ = 999;
constexpr const char* kCoinSound = "sound/Pickup_Coin26.wav";
constexpr const char* kGoldRain = "img/effect/GoldRain.plist";
constexpr float kGoldRainScale = 0.3f;
constexpr int kGoldRainZ = 9999;

}  // namespace

int DungeonShared::coins() const {
  return load(keys::coins);
}

void DungeonShared::setCoinLabel(engine::Handle<engine::Label> label) {
  coinLabel_ = label;
  // The text is set outright here; later changes go through showBalance instead, which counts to
  // the new figure.
  if (coinLabel_) coinLabel_->setText(formatText("%d", coins()));
}

void DungeonShared::setCoins(int coins) {
  save(keys::coins, coins);
  showCoins();
}

void DungeonShared::showCoins() {
  if (engine::Label* label = coinLabel_.get()) showBalance(*label, coins());
}

bool DungeonShared::spend(int price) {
  const int balance = coins();
  // A balance equal to the price is enough: 50 coins pay a price of 50 and leave 0, while a price
  // of 51 is refused.
  if (balance < price) {
    showNotice("nEnougC");
    playEffect(sounds::refusal);
    return false;
  }
  setCoins(balance - price);
  return true;
}

void DungeonShared::receive(long long amount, engine::Vec2 at) {
  // Added as long long, since the sum can pass the range of int: with a 32-bit int, 2,147,483,000
  // coins plus 1,000 would overflow, and the clamp stops them at 2,147,483,647 before the cast.
  const long long total = static_cast<long long>(coins()) + amount;
  setCoins(static_cast<int>(
      std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  rainCoins(at);
}

void DungeonShared::rainCoins(engine::Vec2 at) {
  playEffect(kCoinSound);
  auto rain = engine::make<engine::ParticleEmitter>(kGoldRain);
  rain->setPosition(at);
  rain->setScale(kGoldRainScale);
  if (engine::Layer* layer = scene.get()) layer->addChild(rain, kGoldRainZ);
}

void DungeonShared::fadeAway(engine::Node& panel, double seconds) {
  // The panel runs the action, so it lives until the call has removed it.
  engine::Node* fading = &panel;
  // The call also captures this, so the DungeonShared has to outlive the fade.
  panel.runAction(engine::sequence({engine::fadeTo(seconds, 0), engine::call([this, fading] {
                                      fading->removeFromParent();
                                      if (panelGone) panelGone();
                                    })}));
}

void DungeonShared::showNotice(const std::string& key) {
  engine::Layer* layer = scene.get();
  if (!layer) return;
  auto label = makeLabel(Languages::current().textForKey(key), kNoticeSize);
  label->setScale(fitScale(*label, 0.85f * W));
  label->setPosition(0.5f * W, 0.5f * H);
  // The notice is written on a plate of its own that rises with it, so that it reads over any panel.
  engine::Sprite& plate = addPlateBehind(*layer, *label, kNoticeZ);
  // Plate and label are separate nodes, so each runs its own drift to the same point; changing one
  // target alone would pull the text off its plate.
  plate.runAction(driftAndVanish({0.5f * W, 0.58f * H}));
  layer->addChild(label, kNoticeZ);
  label->runAction(driftAndVanish({0.5f * W, 0.58f * H}));
}

std::shared_ptr<engine::Button> DungeonShared::makeButton(const std::string& picture) const {
  auto button = engine::make<engine::Button>(picture);
  // reportToScene is read here, not at the press, so it has to be set before the first button is
  // made.
  button->setHandler(reportToScene);
  return button;
}

std::shared_ptr<engine::Button> DungeonShared::makeCloseArrow(const std::string& panelName, int tag) const {
  auto close = makeButton("img/icon/btArrB.png");
  close->setScale(layout::scaleForHeight(*close, 0.12f * H));
  close->setAnchor(0, 1);
  close->setPosition(5, H - 5);
  close->setTag(tag);
  close->setName(panelName);
  return close;
}

std::shared_ptr<engine::Layer> DungeonShared::makeBackdrop(const std::string& name,
                                                           const std::string& picture) const {
  // The panel is returned without a parent: the caller fills it and adds it at the z it needs, as
  // askBeforeLink does.
  auto panel = engine::make<engine::Layer>();
  panel->setName(name);
  auto backdrop = layout::fullScreenBackdrop(picture, W, H);
  panel->addChild(backdrop, 0);
  return panel;
}

}  // namespace dungeon
