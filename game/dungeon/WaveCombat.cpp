/*
 * Settles what happens when a creep touches a checkpoint or a katana during a wave. A checkpoint
 * hands the creep on to the walk; a katana trades blows with it, which may break the one, hurt or
 * kill the other, and drop coins. A katana's remaining hp lives in the wave's copy of its record,
 * while a creep's whole state is kept as text in its node's name, so each change must be written
 * back there before the next contact reads it. The last kill and the last break each queue the end
 * of the wave through WaveEnd.
 */
#include "game/dungeon/WaveCombat.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/ui/progress_bar.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaSwings.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/save/Saturating.h"
#include "game/services/Feedback.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace dungeon {
namespace {

constexpr const char* kLogTag = "DungeonScene";

constexpr const char* kSlashEffect = "img/effect/Slash.plist";
constexpr float kSlashScale = 0.1f;
constexpr int kSlashZ = 999;
constexpr const char* kKillSound = "sound/owww.wav";
constexpr const char* kCoinPicture = "img/icon/coin.png";

constexpr const char* kRestTimer = "enableBody";
constexpr double kKatanaRestSeconds = 0.13;  // one hit per katana this often at most
constexpr double kBreakSeconds = 0.2;
constexpr float kBrokenScale = 0.001f;
constexpr double kDyingSeconds = 0.5;
constexpr float kDyingScale = 0.01f;
constexpr double kKnockBackWait = 0.05;
constexpr double kKnockBackSeconds = 0.15;
constexpr double kCreepRestSeconds = 0.13;
constexpr double kWaveEndSeconds = 1.5;

constexpr int kCoinTextSize = 10;
constexpr int kCoinTextZ = 5;
constexpr int kCoinPictureZ = 99;
constexpr int kDamageTextSize = 8;
constexpr int kDamageTextZ = 5;
constexpr float kCriticalTextScale = 1.55f;
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kRed{255, 0, 0};
constexpr float kBossShake = 4;   // design units: the screen jolts as a boss falls
constexpr float kBreakShake = 3;  // and as a katana breaks
// A critical or a kill holds the picture for a few frames, so the blow is felt.
constexpr double kCriticalHold = 0.07, kKillHold = 0.05;

bool isCreepTag(int tag) {
  return tag == DungeonMap::kCreepTag || tag == DungeonMap::kBossCreepTag;
}

// The integer part of percent % of damage, kept within the range of a stored count.
int critDamageOf(int damage, int percent) {
  // Widened before the multiplication: 30000000 at 160 % passes through 4800000000, which a 32-bit
  // int cannot hold.
  return saturated(static_cast<long long>(damage) * percent / 100);
}

}  // namespace

bool WaveCombat::onContactBegin(const engine::Contact& contact) {
  engine::Node* a = contact.a;
  engine::Node* b = contact.b;
  if (!a || !b) return true;
  // Order the pair so that a creep, when there is one, comes second.
  if (isCreepTag(a->tag())) std::swap(a, b);
  // A creep still in first place after the swap means that both are creeps, and they do nothing to
  // each other.
  if (!isCreepTag(b->tag()) || isCreepTag(a->tag())) return true;

  if (a->tag() == DungeonMap::kCheckpointTag) {
    // A checkpoint node's name carries its index on the path; without a number there the creep is
    // not sent on.
    const std::optional<int> index = parseLeadingInt(a->name());
    if (!index) {
      logBadRecord(kLogTag, "checkpoint contact", a->name(), "is not a path index");
      return true;
    }
    walk_.moveCreep(*index, b);
  } else if (a->tag() == DungeonMap::kKatanaTag) {
    exchange(*a, *b, contact.point);
  }
  return true;
}

// Both sides strike in one exchange. The record and the creep's state are looked up before
// anything changes, so a contact that fails either lookup costs neither side any hp.
void WaveCombat::exchange(engine::Node& katana, engine::Node& creep, engine::Vec2 point) {
  constexpr const char* op = "exchanging blows";
  const auto fighter = std::find_if(run_.records.begin(), run_.records.end(),
                                    [&](const KatanaRecord& record) { return record.id == katana.name(); });
  if (fighter == run_.records.end()) {
    logBadRecord(kLogTag, op, katana.name(), "is not a katana of this wave; the contact is ignored");
    return;
  }
  std::optional<CreepState> state = CreepState::parse(creep.name(), op);
  if (!state) return;

  auto slash = engine::make<engine::ParticleEmitter>(kSlashEffect);
  slash->setPosition(point);
  slash->setScale(kSlashScale);
  run_.layer->addChild(slash, kSlashZ);

  // This roll comes before the swing's draws and the coin rolls. Dice set to a fixed sequence
  // depend on that order.
  const bool critical = run_.rolls().roll(static_cast<float>(fighter->critChance));
  const int left = saturatedSum(fighter->hp, -static_cast<long long>(state->blow()));

  // A blow equal to the remaining hp breaks the katana: 5 hp against a blow of 5 leaves 0. The
  // record then keeps its old hp, and brokenKatanas is what marks the loss.
  const bool holds = left > 0;
  if (holds) {
    // No swing starts while another action runs on the katana, so the position handed over is not
    // one caught in mid-movement.
    if (katana.actionCount() == 0)
      katana.runAction(KatanaSwings::current().randomSwing(katana, katana.position(), run_.rolls()));
    fighter->hp = left;
  } else {
    breakKatana(katana);
  }
  // Switched off in both cases, but only a katana that holds gets the timer that switches it on
  // again; a broken one stays out of contact.
  if (engine::Body* body = katana.body()) body->setEnabled(false);
  if (holds) {
    engine::Handle<engine::Node> resting(katana.self());
    katana.scheduleOnce(kRestTimer, kKatanaRestSeconds, [resting](float) { enableBody(resting.get()); });
  }

  // The critical damage is a whole percent of the damage, worked out in whole numbers: a factor such
  // as 1.6 in floating point would turn 160 % of 10 into 15.
  const int damage = critical ? critDamageOf(fighter->damage, fighter->critDamage) : fighter->damage;
  const int hpLeft = saturatedSum(state->hp, -static_cast<long long>(damage));
  if (hpLeft < 1) {
    // A dying creep stays in the scene for half a second, and the delayed call of an earlier hit
    // may switch its body on again. The dead flag keeps such a contact from counting the kill and
    // paying the coins twice.
    if (!state->dead) killCreep(creep, *state);
  } else {
    hitCreep(creep, *state, hpLeft, damage, critical);
  }
  // Checked after the creep's fate is settled. If the last katana and the last creep fall in the
  // same exchange, both ends are queued, and endWave acts only on the first to arrive because it
  // clears running.
  checkDefeat();
}

void WaveCombat::breakKatana(engine::Node& katana) {
  engine::Layer* creeps = run_.map.creepLayer();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&katana); sprite && creeps)
    feel::breakApart(*creeps, *sprite);
  playEffect(sounds::katanaBreak);
  feel::shakeScreen(*run_.layer, kBreakShake);
  // Shrunk and hidden, not removed: after a victory WaveEnd finds the node by its name and
  // restores its scale and visibility.
  katana.runAction(engine::sequence({engine::scaleTo(kBreakSeconds, kBrokenScale), engine::hide()}));
  if (engine::Body* body = katana.body()) body->setEnabled(false);
  const std::string& id = katana.name();
  std::vector<std::string>& broken = run_.brokenKatanas;
  // Each id is listed once because checkDefeat compares this list's size with the number of
  // records. With two fighters, one id listed twice would lose the wave while the other still
  // stands.
  if (std::find(broken.begin(), broken.end(), id) == broken.end()) broken.push_back(id);
  const std::optional<int> placed = run_.map.placementOf(id);
  // The break is already recorded above, so a katana without a placement still counts toward
  // defeat; it just has no slot to free.
  if (!placed) return;
  const int slot = run_.map.placements()[*placed].slot;
  const auto active = std::find(run_.activeSlots.begin(), run_.activeSlots.end(), slot);
  if (active != run_.activeSlots.end()) run_.activeSlots.erase(active);
}

void WaveCombat::killCreep(engine::Node& creep, CreepState& state) {
  ++run_.kills;
  if (engine::Body* body = creep.body()) body->setEnabled(false);
  // Stops the walk or a pending knock-back, whose last step would otherwise send the dying creep
  // on its way again.
  creep.stopAllActions();
  creep.runAction(engine::sequence({engine::scaleTo(kDyingSeconds, kDyingScale), engine::removeSelf()}));
  playEffect(sounds::creepDeath);
  playEffect(kKillSound);
  if (engine::Layer* creeps = run_.map.creepLayer()) feel::burstCreep(*creeps, creep);
  if (creep.tag() == DungeonMap::kBossCreepTag) feel::shakeScreen(*run_.layer, kBossShake);
  feedback::hitStop(kKillHold);

  state.dead = true;
  state.attack = 0;
  state.hp = 0;
  creep.setName(state.format());
  // Handles whose node is gone are dropped along with this creep; left in, they would keep the
  // list from ever becoming empty and the wave from being won.
  std::erase_if(run_.creeps, [&](const engine::Handle<engine::Node>& h) { return !h || h.get() == &creep; });

  dropCoins(creep, state.maxHp);
  if (run_.creeps.empty() && run_.creepsToSpawn == 0)
    run_.afterDelay(kWaveEndSeconds, [this] { end_.endWave(true); });
}

// Coins fall one at a time until the first failed roll, each with a smaller chance than the one
// before if the decay is below 1. A first chance of 0.8 with a decay of 0.5 would give 0.8, then
// 0.4, then 0.2. The chance grows with the full hp, since the current hp is already 0.
void WaveCombat::dropCoins(engine::Node& creep, int maxHp) {
  Dice& dice = run_.rolls();
  float p = rules::constants().coinChancePerHp * static_cast<float>(maxHp);
  int k = 0;
  while (dice.roll(p)) {
    ++k;
    p *= rules::constants().coinChanceDecay;
  }
  if (k == 0) return;
  run_.coins += k;
  engine::Layer* map = run_.map.mapLayer();
  // The coins are counted by now; leaving here skips only their display.
  if (!run_.showCoinText || !map) return;

  const engine::Vec2 at = creep.position();
  auto text = makeLabel("+" + std::to_string(k), kCoinTextSize);
  text->setTextColor(kYellow);
  text->setPosition(at + engine::Vec2{0, 15});
  map->addChild(text, kCoinTextZ);
  text->runAction(driftAndVanish(at + engine::Vec2{0, 50}));

  // The coin starts and ends its drift at this same sideways offset, so it keeps its distance from
  // the text: 11.6 units for a text 20 wide.
  const float beside = 0.58f * layout::shownWidth(*text);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, 0.5f * layout::shownHeight(*text)));
  coin->setAnchor(0, 0.5f);
  coin->setPosition(at + engine::Vec2{beside, 15});
  map->addChild(coin, kCoinPictureZ);
  coin->runAction(driftAndVanish(at + engine::Vec2{beside, 50}));
  if (engine::Label* counter = run_.shared.coinLabel())
    feel::flyCoins(*run_.layer, map->toWorld(at), *counter, k);
}

void WaveCombat::hitCreep(engine::Node& creep, CreepState& state, int hpLeft, int damage, bool critical) {
  state.hp = hpLeft;
  creep.setName(state.format());

  // Knocked back against the way it walks: rightwards in the top rooms, leftwards from room 2's exit on.
  const float W = run_.shared.W, H = run_.shared.H;
  const int pathIndex = state.pathIndex;
  // Drawn from the engine's generator and not through run_.rolls(), so the sideways scatter uses
  // up none of the wave's dice.
  const auto v = static_cast<float>(engine::Context::current().random->uniformReal(-0.05 * H, 0.05 * H));
  engine::Vec2 goal = creep.position();
  // With W = 1000 and H = 600, path index 3 is thrown 85 to the right and up to 30 up or down,
  // index 4 or 5 goes 38.5 right and 23.1 up, and index 6 goes 85 to the left.
  if (pathIndex == 4 || pathIndex == 5) {
    goal = goal + engine::Vec2{0.0385f * W, 0.0385f * H};
  } else if (pathIndex > 5) {
    goal = goal + engine::Vec2{-0.085f * W, v};
  } else {
    goal = goal + engine::Vec2{0.085f * W, v};
  }
  engine::Handle<engine::Node> knocked(creep.self());
  // This also cancels the creep's walk, so the sequence must end by calling moveCreep, or the
  // creep would stay where it was thrown. A second hit during the knock-back replaces the whole
  // sequence and brings its own call.
  creep.stopAllActions();
  creep.runAction(engine::sequence({engine::delay(kKnockBackWait), engine::moveTo(kKnockBackSeconds, goal),
                                    run_.callBack([this, knocked] { walk_.moveCreep(-1, knocked.get()); })}));
  run_.afterDelay(kCreepRestSeconds, [knocked] { enableBody(knocked.get()); });

  playEffect(sounds::katanaHit);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&creep)) feel::flashHit(*sprite);
  if (critical) feedback::hitStop(kCriticalHold);
  showDamage(creep, damage, critical);

  if (creep.tag() == DungeonMap::kBossCreepTag) {
    if (auto* bar = dynamic_cast<engine::ProgressBar*>(creep.childByName(names::kHitBar))) {
      // Held as a double so that the division keeps its fraction: 30 of 120 hp shows 25 percent,
      // where whole numbers would give 0.
      const double maxHp = state.maxHp;
      if (maxHp > 0) bar->setPercent(static_cast<float>(hpLeft / maxHp * 100));
    }
  }
}

void WaveCombat::showDamage(engine::Node& creep, int damage, bool critical) {
  engine::Layer* creeps = run_.map.creepLayer();
  if (!run_.showDamageText || !creeps) return;
  auto text = makeLabel("-" + std::to_string(damage), kDamageTextSize);
  // The counter advances only for numbers really shown, as the early return comes before it.
  const engine::Vec2 at = creep.position() + engine::Vec2{0, 0.5f * layout::shownHeight(creep)} +
                          feel::damageNumberOffset(run_.damageNumbersShown++);
  text->setPosition(at);
  if (critical) {
    text->setTextColor(kRed);
    text->setScale(kCriticalTextScale);
  }
  creeps->addChild(text, kDamageTextZ);
  feel::styleDamageNumber(*text, critical);
  text->runAction(driftAndVanish(at + engine::Vec2{0, 50}));
}

// With five fighters, four broken ones leave the wave running. While openRoomCount equals
// kMostExtraRooms, even the loss of all of them does not end it here; WaveEnd reports a defeat in
// that state as the core destroyed.
void WaveCombat::checkDefeat() {
  // Katanas that sat the wave out cannot break; the wave is lost once every fighting one has.
  if (!run_.running || run_.brokenKatanas.size() < run_.records.size() ||
      DungeonMap::openRoomCount() == days::kMostExtraRooms)
    return;
  run_.afterDelay(kWaveEndSeconds, [this] { end_.endWave(false); });
  // Stops new creeps at once, without waiting for endWave to do so after the delay.
  run_.layer->unschedule(WaveRun::kSpawnTick);
}

void WaveCombat::enableBody(engine::Node* node) {
  // Delayed calls pass in what their handle still holds, which is null once the node is gone.
  if (!node) return;
  if (engine::Body* body = node->body(); body && !body->isEnabled()) body->setEnabled(true);
}

}  // namespace dungeon
