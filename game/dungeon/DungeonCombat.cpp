// Combat: what a contact means, the exchange of blows between a katana and a creep, kills, coins,
// broken katanas, and the ends of a wave that combat decides.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_world.h"
#include "engine/ui/progress_bar.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/Dice.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaRecords.h"
#include "game/rules/KatanaSwings.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/Feedback.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace {

constexpr const char* kLogTag = "DungeonScene";

constexpr const char* kSlashEffect = "img/effect/Slash.plist";
constexpr float kSlashScale = 0.1f;
constexpr int kSlashZ = 999;
constexpr const char* kKillSound = "sound/owww.wav";
constexpr const char* kCoinPicture = "img/icon/coin.png";

constexpr double kKataRestSeconds = 0.13;  // one hit per katana this often at most
constexpr double kBreakSeconds = 0.2;
constexpr float kBrokenScale = 0.001f;
constexpr double kDyingSeconds = 0.5;
constexpr float kDyingScale = 0.01f;
// A hit costs a creep 0.05 + 0.15 = 0.2 s before it walks on.
constexpr double kKnockBackWait = 0.05;
constexpr double kKnockBackSeconds = 0.15;
constexpr double kCreepRestSeconds = 0.13;
constexpr double kWaveEndSeconds = 1.5;

// A creep drops a coin with 10 % per maximum hit point, and each further coin is less likely.

constexpr int kCoinTextSize = 10;
// Z orders compare only within one parent: coin text and picture go on mapLayer, damage numbers on
// creepLayer, the slash on the scene itself.
constexpr int kCoinTextZ = 5;
constexpr int kCoinPictureZ = 99;
constexpr int kDamageTextSize = 8;
constexpr int kDamageTextZ = 5;
constexpr float kCriticalTextScale = 1.55f;
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kRed{255, 0, 0};
constexpr float kBossShake = 4;  // design units: the screen jolts as a boss falls
constexpr float kBreakShake = 3;  // and as a katana breaks
// A critical or a kill holds the picture for a few frames, so the blow is felt.
constexpr double kCriticalHold = 0.07, kKillHold = 0.05;

// The contact handling tells creeps apart by this test alone; a creep with another tag would pass
// through checkpoints and katanas unnoticed.
bool isCreepTag(int tag) {
  return tag == 1 || tag == 2;
}

// The integer part of percent % of damage, kept within the range of a stored count.
int critDamageOf(int damage, int percent) {
  // Widened before multiplying, since a large damage times the percent can overflow an int. The
  // division drops the fraction: 150 % of 15 is 2250 / 100 = 22.
  return saturated(static_cast<long long>(damage) * percent / 100);
}

}  // namespace

// Tells the two meaningful contacts apart by tag: a checkpoint sends the creep on, a katana trades
// blows with it. The result is true on every path, bad records included.
bool DungeonScene::onContactBegin(const engine::Contact& contact) {
  engine::Node* a = contact.a;
  engine::Node* b = contact.b;
  if (!a || !b) return true;
  // Order the pair so that a creep, when there is one, comes second.
  if (isCreepTag(a->tag())) std::swap(a, b);
  // After the swap a creep in first place means that both are creeps; they pass each other without
  // effect, as does a pair with no creep.
  if (!isCreepTag(b->tag()) || isCreepTag(a->tag())) return true;

  if (a->tag() == kCheckpointTag) {
    const std::optional<int> index = parseLeadingInt(a->name());
    if (!index) {
      logBadRecord(kLogTag, "checkpoint contact", a->name(), "is not a path index");
      return true;
    }
    // A checkpoint's name is the path index it sends the creep on to.
    moveCreep(*index, b);
  } else if (a->tag() == kKatanaTag) {
    exchange(*a, *b, contact.point);
  }
  return true;
}

// One contact is one blow each way. The katana's loss is settled first, but a katana that breaks
// still deals its damage, and only then is the wave checked for defeat. An unknown katana or an
// unreadable creep ends the exchange before anything changes.
void DungeonScene::exchange(engine::Node& katana, engine::Node& creep, engine::Vec2 point) {
  constexpr const char* op = "exchanging blows";
  const auto fighter = std::find_if(waveRecords.begin(), waveRecords.end(),
                                    [&](const KatanaRecord& record) { return record.id == katana.name(); });
  if (fighter == waveRecords.end()) {
    logBadRecord(kLogTag, op, katana.name(), "is not a katana of this wave; the contact is ignored");
    return;
  }
  std::optional<CreepState> state = CreepState::parse(creep.name(), op);
  if (!state) return;

  auto slash = engine::make<engine::ParticleEmitter>(kSlashEffect);
  slash->setPosition(point);
  slash->setScale(kSlashScale);
  addChild(slash, kSlashZ);

  const bool critical = waveRolls().roll(static_cast<float>(fighter->critChance));
  // The blow is widened before it is negated, so even the smallest int cannot overflow. With 5 hit
  // points a blow of 4 leaves 1 and the katana holds; a blow of 5 leaves 0 and it breaks.
  const int left = saturatedSum(fighter->hp, -static_cast<long long>(state->blow()));

  const bool holds = left > 0;
  if (holds) {
    if (katana.actionCount() == 0)
      katana.runAction(KatanaSwings::current().randomSwing(katana, katana.position(), waveRolls()));
    fighter->hp = left;
  } else {
    // This does not touch waveRecords, so fighter stays valid for the damage below. The break is
    // recorded in brokenKatanas; the record's hp keeps its value from before the blow.
    breakKatana(katana);
  }
  // Off after each blow. A katana that holds gets its body back after the rest; a broken one gets
  // no timer and stays off.
  if (engine::Body* body = katana.body()) body->setEnabled(false);
  if (holds) {
    // Handles rather than raw pointers, because the scene or the katana may be gone when the timer
    // fires.
    engine::Handle<DungeonScene> dungeon = handleToSelf();
    engine::Handle<engine::Node> resting(katana.self());
    katana.scheduleOnce("enablePhysic", kKataRestSeconds, [dungeon, resting](float) {
      if (DungeonScene* d = dungeon.get()) d->enableBody(resting.get());
    });
  }

  // The critical damage is a whole percent of the damage, worked out in whole numbers: a factor such
  // as 1.6 in floating point would turn 160 % of 10 into 15.
  const int damage = critical ? critDamageOf(fighter->damage, fighter->critDamage) : fighter->damage;
  const int hpLeft = saturatedSum(state->hp, -static_cast<long long>(damage));
  if (hpLeft < 1) {
    // A killed creep stays on screen while it shrinks, with 0 hit points in its name, so a further
    // contact would land here again. The dead flag keeps it from counting and dropping coins
    // twice.
    if (!state->dead) killCreep(creep, *state);
  } else {
    hitCreep(creep, *state, hpLeft, damage, critical);
  }
  checkDefeat();
}

void DungeonScene::breakKatana(engine::Node& katana) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&katana); sprite && creepLayer)
    feel::breakApart(*creepLayer.get(), *sprite);
  playEffect(sounds::katanaBreak);
  feel::shakeScreen(*this, kBreakShake);
  katana.runAction(engine::sequence({engine::scaleTo(kBreakSeconds, kBrokenScale), engine::hide()}));
  if (engine::Body* body = katana.body()) body->setEnabled(false);
  const std::string& id = katana.name();
  // Each id is listed once, because checkDefeat compares the length of this list with the number
  // of fighting katanas; a duplicate would lose the wave too early.
  if (std::find(brokenKatanas.begin(), brokenKatanas.end(), id) == brokenKatanas.end())
    brokenKatanas.push_back(id);
  const auto placement = std::find_if(placements.begin(), placements.end(),
                                      [&](const dungeon::Placement& p) { return p.katanaId == id; });
  if (placement == placements.end()) return;
  const auto active = std::find(activeSlots.begin(), activeSlots.end(), placement->slot);
  if (active != activeSlots.end()) activeSlots.erase(active);
}

void DungeonScene::killCreep(engine::Node& creep, CreepState& state) {
  ++waveKills;
  if (engine::Body* body = creep.body()) body->setEnabled(false);
  // Ends the walk and any waiting knock-back, whose last step would send the dying creep on again.
  creep.stopAllActions();
  creep.runAction(engine::sequence({engine::scaleTo(kDyingSeconds, kDyingScale), engine::removeSelf()}));
  playEffect(sounds::creepDeath);
  playEffect(kKillSound);
  if (creepLayer) feel::burstCreep(*creepLayer.get(), creep);
  if (creep.tag() == kBossCreepTag) feel::shakeScreen(*this, kBossShake);
  feedback::hitStop(kKillHold);

  state.dead = true;
  state.attack = 0;
  state.hp = 0;
  // The creep's state lives in its node's name, which exchange parses afresh at each contact;
  // without this write the kill would be forgotten.
  creep.setName(state.format());
  // The creep's node lives on for the 0.5 s shrink, so its handle is still valid and has to be
  // taken out by hand. Expired handles go too, as a leftover would keep the list from ever being
  // empty and the wave from being won.
  std::erase_if(creepList, [&](const engine::Handle<engine::Node>& h) { return !h || h.get() == &creep; });

  dropCoins(creep, state.maxHp);
  // The list can also be empty between two spawns, so the wave is won only when no creep is left
  // to spawn either.
  if (creepList.empty() && creepsToSpawn == 0) afterDelay(kWaveEndSeconds, [this] { endWave(true); });
}

void DungeonScene::dropCoins(engine::Node& creep, int maxHp) {
  Dice& dice = waveRolls();
  // At 10 % per hit point, a creep with 5 starts at 50 %. Each coin won multiplies the chance by
  // coinChanceDecay, which must stay below 1 for the loop to be sure to end.
  float p = rules::constants().coinChancePerHp * static_cast<float>(maxHp);
  int k = 0;
  while (dice.roll(p)) {
    ++k;
    p *= rules::constants().coinChanceDecay;
  }
  if (k == 0) return;
  // Counted before the display checks, so turning the coin text off costs the player nothing.
  waveCoins += k;
  if (!showCoinText || !mapLayer) return;

  const engine::Vec2 at = creep.position();
  auto text = makeLabel(formatText("+%d", k), kCoinTextSize);
  text->setTextColor(kYellow);
  text->setPosition(at + engine::Vec2{0, 15});
  mapLayer->addChild(text, kCoinTextZ);
  text->runAction(driftAndVanish(at + engine::Vec2{0, 50}));

  // For a text 20 units wide the coin starts 11.6 to the right of the text's position. Both drift
  // from 15 to 50 units above the creep, so they stay side by side.
  const float beside = 0.58f * layout::shownWidth(*text);
  auto coin = engine::make<engine::Sprite>(kCoinPicture);
  coin->setScale(layout::scaleForHeight(*coin, 0.5f * layout::shownHeight(*text)));
  coin->setAnchor(0, 0.5f);
  coin->setPosition(at + engine::Vec2{beside, 15});
  mapLayer->addChild(coin, kCoinPictureZ);
  coin->runAction(driftAndVanish(at + engine::Vec2{beside, 50}));
  if (engine::Label* counter = shared.coinLabel()) feel::flyCoins(*this, mapLayer->toWorld(at), *counter, k);
}

void DungeonScene::hitCreep(engine::Node& creep, CreepState& state, int hpLeft, int damage, bool critical) {
  state.hp = hpLeft;
  creep.setName(state.format());

  // Knocked back against the way it walks: rightwards in the top rooms, leftwards from room 2's exit on.
  const int pathIndex = state.pathIndex;
  const auto v = static_cast<float>(engine::Context::current().random->uniformReal(-0.05 * H, 0.05 * H));
  engine::Vec2 goal = creep.position();
  // Indexes 4 and 5 push right and up by fixed amounts, without the random v. On a 480 by 320
  // screen that is about 18 and 12 units, against about 41 sideways elsewhere.
  if (pathIndex == 4 || pathIndex == 5) {
    goal = goal + engine::Vec2{0.0385f * W, 0.0385f * H};
  } else if (pathIndex > 5) {
    goal = goal + engine::Vec2{-0.085f * W, v};
  } else {
    goal = goal + engine::Vec2{0.085f * W, v};
  }
  engine::Handle<DungeonScene> dungeon = handleToSelf();
  engine::Handle<engine::Node> knocked(creep.self());
  // This also stops the creep's walk and whatever would have resumed it, so the sequence has to
  // end in moveCreep; -1 keeps the path index the creep already has.
  creep.stopAllActions();
  creep.runAction(engine::sequence({engine::delay(kKnockBackWait), engine::moveTo(kKnockBackSeconds, goal),
                                    engine::call([dungeon, knocked] {
                                      if (DungeonScene* d = dungeon.get()) d->moveCreep(-1, knocked.get());
                                    })}));
  afterDelay(kCreepRestSeconds, [this, knocked] { enableBody(knocked.get()); });

  playEffect(sounds::katanaHit);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&creep)) feel::flashHit(*sprite);
  if (critical) feedback::hitStop(kCriticalHold);
  if (showDamageText && creepLayer) {
    auto text = makeLabel(formatText("-%d", damage), kDamageTextSize);
    // Taken before the knock-back starts to move the creep. The number hangs on the layer, not on
    // the creep, so it outlives a creep killed by the next blow.
    const engine::Vec2 at = creep.position() + engine::Vec2{0, 0.5f * layout::shownHeight(creep)} +
                            feel::damageNumberOffset(damageNumbersShown++);
    text->setPosition(at);
    if (critical) {
      text->setTextColor(kRed);
      text->setScale(kCriticalTextScale);
    }
    creepLayer->addChild(text, kDamageTextZ);
    feel::styleDamageNumber(*text, critical);
    text->runAction(driftAndVanish(at + engine::Vec2{0, 50}));
  }

  if (creep.tag() == kBossCreepTag) {
    if (auto* bar = dynamic_cast<engine::ProgressBar*>(creep.childByName(kHitBarName))) {
      // As a double, so that the division keeps its fraction: 7 of 20 gives 35 %, where whole
      // numbers would give 0. A maximum of 0 leaves the bar as it is.
      const double maxHp = state.maxHp;
      if (maxHp > 0) bar->setPercent(static_cast<float>(hpLeft / maxHp * 100));
    }
  }
}

// With three fighting katanas, two broken ones change nothing and the third loses the wave. When
// unlockedRoomCount() equals days::kMostExtraRooms, broken katanas do not decide the wave at all.
void DungeonScene::checkDefeat() {
  // Katanas that sat the wave out cannot break; the wave is lost once every fighting one has.
  if (!waveRunning || brokenKatanas.size() < waveRecords.size() ||
      unlockedRoomCount() == days::kMostExtraRooms)
    return;
  afterDelay(kWaveEndSeconds, [this] { endWave(false); });
  // Spawning stops at once, while the end itself waits 1.5 s.
  unschedule(kSpawnTick);
}

void DungeonScene::swingKatana(int slot) {
  if (!creepLayer) return;
  for (const dungeon::Placement& placement : placements) {
    if (placement.slot != slot) continue;
    engine::Node* katana = creepLayer->childByName(placement.katanaId);
    // A katana with an action running is left alone, be it mid-swing or shrinking as it breaks; a
    // placement without a node on the layer is skipped.
    if (katana && katana->actionCount() == 0) {
      katana->runAction(KatanaSwings::current().randomSwing(*katana, katana->position(), waveRolls()));
    }
  }
}

// Takes null because the delayed callers pass what their handle still holds, which is nothing once
// the node is gone.
void DungeonScene::enableBody(engine::Node* node) {
  if (!node) return;
  if (engine::Body* body = node->body(); body && !body->isEnabled()) body->setEnabled(true);
}
