#include "game/dungeon/feel/CombatEffects.h"

#include <algorithm>
#include <array>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "game/services/ClearColours.h"
#include "game/services/Feedback.h"
#include "game/services/Layout.h"
#include "game/services/Options.h"

namespace feel {
namespace {

// The ring makes a number read on every background: a white number in a thick, nearly black ring
// on the bright carpet, a critical's red (the rules' colour) in a wide gold ring on the dark walls.
constexpr engine::Color kNumberOutline{16, 8, 8};
constexpr engine::Color kCriticalOutline{255, 226, 110};
constexpr float kNumberOutlineWidth = 1.4f;
constexpr float kCriticalOutlineWidth = 1.8f;
constexpr float kPopSize = 1.45f;  // of the number's own scale
constexpr double kPopOutSeconds = 0.07, kPopBackSeconds = 0.14;
constexpr double kNumberFadeAfter = 1.0,
                 kNumberFadeSeconds = 0.45;  // gone before the rules remove it at 1.5 s

constexpr std::uint8_t kFlashOpacity = 170;
constexpr double kFlashSeconds = 0.12;
constexpr int kFlashZ = 50;

constexpr const char* kBurstFile = "img/effect/burst.plist";
constexpr float kBurstCreepWidth = 20;  // the width the burst file is made for
constexpr int kBurstZ = 40;
constexpr engine::Color kDust{205, 190, 165};

constexpr const char* kSparksFile = "img/effect/sparks.plist";
constexpr float kSparksKatanaWidth = 50;
constexpr float kGuardAt = 0.745f;  // of the katana's picture, where it breaks
constexpr int kBreakZ = 60;

constexpr const char* kCoinPicture = "img/icon/coin.png";
constexpr int kMostFlyingCoins = 5;
constexpr float kFlyingCoinHeight = 7;
constexpr double kCoinStagger = 0.07, kCoinFlightSeconds = 0.55;
constexpr int kFlyingCoinZ = 9000;
// Differs from kShakeTag so that stopping a pulse would leave a shake on the same node running.
constexpr int kPulseTag = 7101;
constexpr engine::Color kPulseColour{255, 230, 90};
constexpr double kPulseSeconds = 0.12;

constexpr int kShakeTag = 7102;
constexpr double kShakeSeconds = 0.35;

constexpr const char* kConfettiFile = "img/effect/confetti.plist";
constexpr int kConfettiZ = 1000;

// The colour a creep shows: its own tint, or its slime's when it is a pair of wings, or dust for
// an untinted adventurer.
engine::Color creepColour(const engine::Node& creep) {
  if (creep.tint() != engine::kWhite) return creep.tint();
  for (const engine::NodePtr& child : creep.children())
    if (child->tint() != engine::kWhite) return child->tint();
  return kDust;
}

// Bytes become fractions of 1 with full opacity: kDust's red of 205 gives about 0.80.
engine::ParticleColor particleColour(engine::Color c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

}  // namespace

void styleDamageNumber(engine::Label& label, bool critical) {
  label.enableOutline(critical ? kCriticalOutline : kNumberOutline,
                      critical ? kCriticalOutlineWidth : kNumberOutlineWidth);
  if (critical) clear::markCritical(label);
  // The pop swells from the rules' scale and settles back on it.
  const float scale = label.scaleX();
  label.runAction(engine::sequence({engine::scaleTo(kPopOutSeconds, kPopSize * scale, engine::Easing::Out),
                                    engine::scaleTo(kPopBackSeconds, scale, engine::Easing::In)}));
  label.runAction(engine::sequence({engine::delay(kNumberFadeAfter), engine::fadeOut(kNumberFadeSeconds)}));
}

// The offsets repeat after five numbers: nth 7 takes entry 2, which is {11, 2}. A negative nth
// counts as 0, because the cast to an unsigned type would otherwise turn it into a huge index.
engine::Vec2 damageNumberOffset(int nth) {
  static constexpr std::array<engine::Vec2, 5> kFan{
      engine::Vec2{0, 0}, engine::Vec2{-11, 5}, engine::Vec2{11, 2}, engine::Vec2{-5, 9}, engine::Vec2{6, 7}};
  return kFan[static_cast<std::size_t>(std::max(nth, 0)) % kFan.size()];
}

void flashHit(engine::Sprite& creep) {
  if (!creep.picture() || options::reduceMotion()) return;
  auto flash = engine::make<engine::Sprite>(creep.picture());
  flash->setAnchor(0.5f, 0.5f);
  flash->setPosition(0.5f * creep.contentSize().width, 0.5f * creep.contentSize().height);
  flash->setMirrored(creep.mirrored());
  flash->setBlend(engine::BlendMode::Additive);
  flash->setOpacity(kFlashOpacity);
  creep.addChild(flash, kFlashZ);
  flash->runAction(engine::sequence({engine::fadeOut(kFlashSeconds), engine::removeSelf()}));
}

void burstCreep(engine::Node& layer, const engine::Node& creep) {
  auto burst = feedback::ownEmitter(kBurstFile);
  engine::EmitterSettings settings = burst->settings();
  settings.startColor = particleColour(creepColour(creep));
  settings.endColor = {settings.startColor.r, settings.startColor.g, settings.startColor.b, 0};
  burst->setSettings(settings);
  burst->setPosition(creep.position());
  burst->setScale(layout::shownWidth(creep) / kBurstCreepWidth);
  layer.addChild(burst, kBurstZ);
}

void breakApart(engine::Node& layer, const engine::Sprite& katana) {
  if (!katana.picture()) return;
  const engine::Vec2 guard = katana.localTransform().apply(
      {kGuardAt * katana.contentSize().width, 0.5f * katana.contentSize().height});
  feedback::splitApart(layer, katana, kGuardAt, kBreakZ);
  auto sparks = feedback::ownEmitter(kSparksFile);
  sparks->setPosition(guard);
  sparks->setScale(layout::shownWidth(katana) / kSparksKatanaWidth);
  layer.addChild(sparks, kBreakZ + 1);
}

void flyCoins(engine::Node& scene, engine::Vec2 fromOnScreen, engine::Node& counter, int coins) {
  const engine::Vec2 from = scene.toLocal(fromOnScreen);
  // The counter's place is read once, so coins already under way do not follow a counter that
  // moves.
  const engine::Rect box = counter.worldBox();
  const engine::Vec2 to =
      scene.toLocal(box.origin + engine::Vec2{0.5f * box.size.width, 0.5f * box.size.height});
  // The coins land after this function has returned, so the callbacks reach the counter through a
  // handle and do nothing if it is gone.
  engine::Handle<engine::Node> target(counter.self());
  // Twelve coins show as five, three as three, and zero or fewer as none.
  for (int i = 0; i < std::min(coins, kMostFlyingCoins); ++i) {
    auto coin = engine::make<engine::Sprite>(kCoinPicture);
    coin->setScale(layout::scaleForHeight(*coin, kFlyingCoinHeight));
    coin->setPosition(from);
    coin->setVisible(false);
    scene.addChild(coin, kFlyingCoinZ);
    // Each coin stays hidden until its turn, so that waiting coins do not lie at the start. The
    // first lands after 0.55 s, the fifth after 4 * 0.07 + 0.55 = 0.83 s.
    coin->runAction(engine::sequence(
        {engine::delay(i * kCoinStagger), engine::show(),
         engine::moveTo(kCoinFlightSeconds, to, engine::Easing::In), engine::call([target] {
           engine::Node* c = target.get();
           if (!c) return;
           // The counter glints as each coin lands, and is white again.
           c->stopActionsByTag(kPulseTag);
           c->setTint(kPulseColour);
           // Coins land 0.07 s apart but the glint lasts 0.12 s, so each landing replaces the
           // pending return to white; with five coins the counter turns white at about 0.95 s. Any
           // other tint it had before is not restored.
           auto back = engine::sequence({engine::delay(kPulseSeconds), engine::call([target] {
                                           if (engine::Node* n = target.get()) n->setTint(engine::kWhite);
                                         })});
           back->setTag(kPulseTag);
           c->runAction(back);
         }),
         engine::removeSelf()}));
  }
}

void shakeScreen(engine::Node& screen, float strength) {
  if (options::reduceMotion()) return;
  // A screen layer stands at the origin; a shake still running is cut short there first, so that
  // two shakes never leave the screen out of place.
  screen.stopActionsByTag(kShakeTag);
  screen.setPosition(0, 0);
  auto jolt = engine::shake(kShakeSeconds, strength);
  jolt->setTag(kShakeTag);
  screen.runAction(jolt);
}

void celebrate(engine::Node& screen, engine::Size visible) {
  auto confetti = feedback::ownEmitter(kConfettiFile);
  confetti->setPosition(0.5f * visible.width, visible.height + 6);
  screen.addChild(confetti, kConfettiZ);
}

}  // namespace feel
