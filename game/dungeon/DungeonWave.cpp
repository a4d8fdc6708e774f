// The wave: starting it, the spawn tick with its bosses, and creeps walking the path room by room.
#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/ui/progress_bar.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/dungeon/feel/CreepLooks.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/Dice.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/services/ClearColours.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace {

constexpr const char* kLogTag = "DungeonScene";
constexpr double kSpawnSeconds = 1.0;

// From day 115 on every wave has 23 creeps; before, one more every five days.

constexpr int kCreepZ = 33;
constexpr std::uint8_t kSpawnOpacity = 135;
constexpr double kSpawnFadeSeconds = 0.15;

constexpr const char* kHitBarPicture = "img/icon/btHp1.png";
constexpr const char* kHitBarFramePicture = "img/icon/btHp2.png";
constexpr int kHitBarZ = 10;
constexpr int kHitBarFrameZ = 9;

constexpr int kNoticeSize = 35;
constexpr int kNoticeZ = 999;
// The notice shown while a wave is paused.
constexpr const char* kPausedName = "lbPaused";

constexpr float kWalkSpeed = 58;  // design units per second
constexpr double kRethinkSeconds = 3.0;
constexpr double kEngageRethinkFactor = 1.3;  // of the walk to the katana
constexpr double kEngageSwingFactor = 0.45;   // the katana swings as the creep arrives
constexpr double kCheckpointPauseSeconds = 0.13;
constexpr double kCoreDefeatSeconds = 1.5;
constexpr int kSpawnIndex = 0;
constexpr int kTurnIndex = 6;  // between rooms 2 and 3 the path runs downwards
constexpr int kFacingIndex = 6;
constexpr int kCoreIndex = 12;
constexpr float kCoreShake = 5;  // design units
constexpr double kCoreShakeLatest = kCoreDefeatSeconds - 0.4;

float walkSeconds(engine::Vec2 from, engine::Vec2 to) {
  return (to - from).length() / kWalkSpeed;
}

// Day 9, 19, 29...; worked out wide so that no stored day can overflow.
double drawReal(double lo, double hi) {
  return engine::Context::current().random->uniformReal(lo, hi);
}

}  // namespace

engine::Handle<DungeonScene> DungeonScene::handleToSelf() {
  return engine::Handle<DungeonScene>(std::static_pointer_cast<DungeonScene>(self()));
}

Dice& DungeonScene::waveRolls() {
  return waveDice ? *waveDice : sharedDice();
}

void DungeonScene::afterDelay(double seconds, std::function<void()> callback) {
  runAction(engine::sequence({engine::delay(seconds), engine::call(std::move(callback))}));
}

void DungeonScene::startWave() {
  if (waveRunning) return;
  std::vector<KatanaRecord> fighters;
  std::vector<int> slots;
  for (const dungeon::Placement& placement : placements) {
    // A record stored under another katana's id stays on its slot but sits the wave out.
    if (placement.record.id != placement.katanaId) continue;
    fighters.push_back(placement.record);
    slots.push_back(placement.slot);
  }
  // Creeps would walk for ever if nothing could fight them.
  if (fighters.empty()) {
    showNoKatanaNotice();
    return;
  }
  creepsToSpawn = days::creepCountForDay(dayNumber);
  schedule(kSpawnTick, kSpawnSeconds, [this](float elapsed) { spawnCreep(elapsed); });
  brokenKatanas.clear();
  waveRecords = std::move(fighters);
  activeSlots = std::move(slots);
  waveCoins = saturated(static_cast<long long>(rules::constants().wavePayPerDay) * dayNumber);
  waveKills = 0;
  waveRunning = true;

  if (startButton) startButton->setVisible(false);
  if (menuContainer) menuContainer->setVisible(false);
  if (inWaveLayer) inWaveLayer->setVisible(true);
}

void DungeonScene::showNoKatanaNotice() {
  // With none owned the way on is to forge one; with some, to place one.
  const bool ownsNone = load(keys::ownedKatanas).empty();
  playEffect(sounds::refusal);
  // The picture goes in first so that the text stays readable over it.
  auto help = engine::make<engine::Sprite>(ownsNone ? "img/help/h12.png" : "img/help/h11.png");
  help->setScale(layout::scaleForWidth(*help, 0.8f * W));
  help->setAnchor(0.5f, 0.5f);
  help->setPosition(0.5f * W, 0.4f * H);
  addChild(help, kNoticeZ);
  help->runAction(driftAndVanish({0.5f * W, 0.55f * H}));

  auto label = makeLabel(Languages::current().textForKey(ownsNone ? "sMKata" : "setKata"), kNoticeSize);
  label->setScale(fitScale(*label, 0.85f * W));
  label->setPosition(0.5f * W, 0.5f * H);
  addChild(label, kNoticeZ);
  label->runAction(driftAndVanish({0.5f * W, 0.65f * H}));
}

void DungeonScene::pressKey(const engine::KeyEvent& key) {
  if (!key.pressed || (key.name != "p" && key.name != "space")) return;
  engine::Stage& stage = *engine::Context::current().stage;
  if (!waveRunning && !stage.isPaused()) return;
  bool pausing = !stage.isPaused();
  // The stage holds the whole scene, so creeps, swings and timers all wait together.
  stage.setPaused(pausing);
  if (!pausing) {
    removeChildByName(kPausedName);
    return;
  }
  auto label = makeLabel(Languages::current().textForKey("pause"), kNoticeSize);
  label->setPosition(0.5f * W, 0.5f * H);
  addChild(label, kNoticeZ, kPausedName);
}

void DungeonScene::spawnCreep(float /*elapsed*/) {
  if (!creepLayer) {
    engine::logLine(engine::LogLevel::Warning, kLogTag,
                    "spamCreep: the dungeon has no creep layer; spawning stops");
    unschedule(kSpawnTick);
    return;
  }
  const bool boss = days::isBossSpawn(dayNumber, creepsToSpawn);
  std::shared_ptr<engine::Sprite> creep = CreepRecords::current().makeCreep(dayNumber, boss);
  creepLayer->addChild(creep, kCreepZ);
  if (engine::Body* body = creep->body()) body->setContactTestMask(1);
  creep->setOpacity(kSpawnOpacity);
  creep->runAction(engine::fadeTo(kSpawnFadeSeconds, 255));
  if (creep->tag() == kBossCreepTag) addBossHitBar(*creep);
  feel::startWalking(*creep);
  if (creep->tag() == kBossCreepTag) feel::dressBoss(*creep, kHitBarName);

  moveCreep(kSpawnIndex, creep.get());
  creepList.emplace_back(creep);
  --creepsToSpawn;
  endSpawning();
}

void DungeonScene::endSpawning() {
  if (creepsToSpawn > 0) return;
  // A day before a round one may send its boss again and again, each time with the same chance.
  if (days::isBeforeRoundDay(dayNumber) && waveRolls().roll(10.0f * load(keys::gameMode))) {
    creepsToSpawn = 1;
    return;
  }
  creepsToSpawn = 0;
  unschedule(kSpawnTick);
}

void DungeonScene::addBossHitBar(engine::Node& creep) {
  const engine::Size size = creep.contentSize();
  auto bar = engine::make<engine::ProgressBar>(kHitBarPicture, engine::BarDirection::LeftToRight);
  bar->setAnchor(0.5f, 0);
  bar->setPosition(0.5f * size.width, 1.1f * size.height);
  bar->setScale(layout::scaleForWidth(*bar, size.width));
  bar->setPercent(100);
  creep.addChild(bar, kHitBarZ, kHitBarName);

  auto frame = engine::make<engine::Sprite>(kHitBarFramePicture);
  frame->setScale(layout::scaleForWidth(*frame, layout::shownWidth(*bar)));
  frame->setAnchor(0.5f, 0);
  frame->setPosition(bar->position());
  creep.addChild(frame, kHitBarFrameZ);
  clear::markQuarters(creep, *bar, kHitBarFrameZ + 1);
}

void DungeonScene::moveCreep(int target, engine::Node* creep) {
  if (!creep) return;
  std::optional<CreepState> state = CreepState::parse(creep->name(), "moving a creep");
  if (!state || state->dead) return;
  const int p = state->pathIndex;
  const int lastOpen = 2 * unlockedRoomCount() + 2;

  if (target > 1 && p % 2 == 1 && engageKatana(*creep, p)) return;

  int t = target == -1 ? p : target;
  if (t <= lastOpen) {
    if (p < t) {
      state->pathIndex = p + 1;
      creep->setName(state->format());
    }
  } else {
    // Beyond the last open room: back into it, and the creep paces there until it dies.
    t -= 2;
  }
  if (t < 0 || t > kCoreIndex + 1) {
    logBadRecord(kLogTag, "moving a creep", creep->name(), formatText("sends the creep to path index %d", t));
    return;
  }
  if (t % 2 == 1) {
    if (t > kCoreIndex) {
      creep->setMirrored(false);
      return;
    }
    walkToRoom(*creep, t);
  } else {
    walkToCheckpoint(*creep, t);
  }
  if (t > kFacingIndex) creep->setMirrored(false);

  // Every walk but the first stops the creep's actions, so only the latest re-think waits.
  engine::Handle<DungeonScene> dungeon = handleToSelf();
  engine::Handle<engine::Node> walker(creep->self());
  creep->runAction(engine::sequence({engine::delay(kRethinkSeconds), engine::call([dungeon, walker] {
                                       if (DungeonScene* d = dungeon.get()) d->moveCreep(-1, walker.get());
                                     })}));
}

bool DungeonScene::engageKatana(engine::Node& creep, int pathIndex) {
  const int room = pathIndex / 2;
  const auto slot =
      std::find_if(activeSlots.begin(), activeSlots.end(), [room](int s) { return s / 3 == room; });
  if (slot == activeSlots.end()) return false;
  const int s = *slot;
  if (s < 0 || s >= static_cast<int>(slotPositions.size())) return false;

  Dice& dice = waveRolls();
  const int dx = dice.uniformInt(-15, 15);
  const int dy = dice.uniformInt(-5, 15);
  const engine::Vec2 goal = slotPositions[s] + engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)};
  const float t = walkSeconds(creep.position(), goal);
  creep.stopAllActions();
  creep.runAction(engine::moveTo(t, goal));

  engine::Handle<DungeonScene> dungeon = handleToSelf();
  engine::Handle<engine::Node> walker(creep.self());
  creep.runAction(engine::sequence({engine::delay(kEngageRethinkFactor * t), engine::call([dungeon, walker] {
                                      if (DungeonScene* d = dungeon.get()) d->moveCreep(-1, walker.get());
                                    })}));
  afterDelay(kEngageSwingFactor * t, [this, s] { swingKatana(s); });
  return true;
}

void DungeonScene::walkToRoom(engine::Node& creep, int target) {
  const std::size_t room = static_cast<std::size_t>(target - 1) / 2;
  if (room >= roomPoints.size()) return;
  const engine::Vec2 goal =
      roomPoints[room] + engine::Vec2{0, static_cast<float>(drawReal(-0.05 * H, 0.05 * H))};
  creep.stopAllActions();
  creep.runAction(
      engine::sequence({engine::moveTo(walkSeconds(creep.position(), goal), goal), arrival(creep, target)}));
}

void DungeonScene::walkToCheckpoint(engine::Node& creep, int target) {
  const std::size_t point = static_cast<std::size_t>(target) / 2;
  if (point >= checkpointPoints.size()) return;
  const engine::Vec2 offset = target == kTurnIndex
                                  ? engine::Vec2{static_cast<float>(drawReal(-0.1 * W, 0.1 * W)), 0}
                                  : engine::Vec2{0, static_cast<float>(drawReal(-0.13 * H, 0.13 * H))};
  const engine::Vec2 step = creep.position() + offset;
  const engine::Vec2 c = checkpointPoints[point];
  // The sidestep is timed by its own length; timed by how far the point lies from the map's corner it
  // would outlast the 3 s re-think, and the creep would never get past the checkpoint.
  const float t1 = offset.length() / kWalkSpeed;

  if (target == kSpawnIndex) {
    // The fade-in keeps running; the first walk takes as long as the random step would.
    creep.runAction(engine::sequence({engine::moveTo(t1, c), arrival(creep, target)}));
  } else {
    creep.stopAllActions();
    creep.runAction(engine::sequence({engine::moveTo(t1, step), engine::delay(kCheckpointPauseSeconds),
                                      engine::moveTo(walkSeconds(step, c), c), arrival(creep, target)}));
  }
  if (target == kCoreIndex) {
    // The screen jolts as the creep reaches the core, or just before the wave ends if it is slower.
    const double arrival = std::min(t1 + kCheckpointPauseSeconds + walkSeconds(step, c), kCoreShakeLatest);
    afterDelay(arrival, [this] { feel::shakeScreen(*this, kCoreShake); });
    afterDelay(kCoreDefeatSeconds, [this] { endWave(false); });
    unschedule(kSpawnTick);
  }
}

std::shared_ptr<engine::Action> DungeonScene::arrival(engine::Node& creep, int pathIndex) {
  engine::Handle<DungeonScene> dungeon = handleToSelf();
  engine::Handle<engine::Node> walker(creep.self());
  return engine::call([dungeon, walker, pathIndex] {
    DungeonScene* d = dungeon.get();
    engine::Node* c = walker.get();
    if (d && c) d->arriveAt(pathIndex, *c);
  });
}

void DungeonScene::arriveAt(int pathIndex, engine::Node& creep) {
  // A contact begins only when a pair starts to overlap. A creep that has overlapped this point's
  // gate all the way here gets none, and would walk back to the point for ever, the wave never
  // ending; it goes on as that contact would have sent it.
  engine::Scene* scene = engine::sceneOf(this);
  engine::Node* gate = gateAt(pathIndex);
  if (scene && gate && scene->bodiesTouch(*gate, creep)) moveCreep(pathIndex + 1, &creep);
}

engine::Node* DungeonScene::gateAt(int pathIndex) const {
  if (!creepLayer) return nullptr;
  const std::string name = std::to_string(pathIndex + 1);
  for (const auto& child : creepLayer->children())
    if (child->tag() == kCheckpointTag && child->name() == name) return child.get();
  return nullptr;
}

int DungeonScene::unlockedRoomCount() const {
  return std::clamp(load(keys::extraRooms), 0, days::kMostExtraRooms);
}
