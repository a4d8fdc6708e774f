#include "game/dungeon/CreepWalk.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/ui/progress_bar.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/dungeon/feel/CreepLooks.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/CreepState.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaSwings.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/ClearColours.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kLogTag = "DungeonScene";
constexpr double kSpawnSeconds = 1.0;

constexpr int kCreepZ = 33;
constexpr std::uint8_t kSpawnOpacity = 135;
constexpr double kSpawnFadeSeconds = 0.15;

constexpr const char* kHitBarPicture = "img/icon/btHp1.png";
constexpr const char* kHitBarFramePicture = "img/icon/btHp2.png";
constexpr int kHitBarZ = 10;
constexpr int kHitBarFrameZ = 9;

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

double drawReal(double lo, double hi) {
  return engine::Context::current().random->uniformReal(lo, hi);
}

}  // namespace

void CreepWalk::startSpawning() {
  run_.creepsToSpawn = days::creepCountForDay(run_.day);
  run_.layer->schedule(WaveRun::kSpawnTick, kSpawnSeconds, [this](float) { spawnCreep(); });
}

void CreepWalk::spawnCreep() {
  engine::Layer* creeps = run_.map.creepLayer();
  if (!creeps) {
    engine::logLine(engine::LogLevel::Warning, kLogTag,
                    "spawning a creep: the dungeon has no creep layer; spawning stops");
    run_.layer->unschedule(WaveRun::kSpawnTick);
    return;
  }
  const bool boss = days::isBossSpawn(run_.day, run_.creepsToSpawn);
  std::shared_ptr<engine::Sprite> creep = CreepRecords::current().makeCreep(run_.day, boss);
  creeps->addChild(creep, kCreepZ);
  if (engine::Body* body = creep->body()) body->setContactTestMask(1);
  creep->setOpacity(kSpawnOpacity);
  creep->runAction(engine::fadeTo(kSpawnFadeSeconds, 255));
  if (creep->tag() == DungeonMap::kBossCreepTag) addBossHitBar(*creep);
  feel::startWalking(*creep);
  if (creep->tag() == DungeonMap::kBossCreepTag) feel::dressBoss(*creep, names::kHitBar);

  moveCreep(kSpawnIndex, creep.get());
  run_.creeps.emplace_back(creep);
  --run_.creepsToSpawn;
  endSpawning();
}

void CreepWalk::endSpawning() {
  if (run_.creepsToSpawn > 0) return;
  // A day before a round one may send its boss again and again, each time with the same chance.
  if (days::isBeforeRoundDay(run_.day) && run_.rolls().roll(10.0f * load(keys::gameMode))) {
    run_.creepsToSpawn = 1;
    return;
  }
  run_.creepsToSpawn = 0;
  run_.layer->unschedule(WaveRun::kSpawnTick);
}

void CreepWalk::addBossHitBar(engine::Node& creep) {
  const engine::Size size = creep.contentSize();
  auto bar = engine::make<engine::ProgressBar>(kHitBarPicture, engine::BarDirection::LeftToRight);
  bar->setAnchor(0.5f, 0);
  bar->setPosition(0.5f * size.width, 1.1f * size.height);
  bar->setScale(layout::scaleForWidth(*bar, size.width));
  bar->setPercent(100);
  creep.addChild(bar, kHitBarZ, names::kHitBar);

  auto frame = engine::make<engine::Sprite>(kHitBarFramePicture);
  frame->setScale(layout::scaleForWidth(*frame, layout::shownWidth(*bar)));
  frame->setAnchor(0.5f, 0);
  frame->setPosition(bar->position());
  creep.addChild(frame, kHitBarFrameZ);
  clear::markQuarters(creep, *bar, kHitBarFrameZ + 1);
}

std::shared_ptr<engine::Action> CreepWalk::rethinkAfter(double seconds, engine::Node& creep) {
  engine::Handle<engine::Node> walker(creep.self());
  return engine::sequence(
      {engine::delay(seconds), run_.callBack([this, walker] { moveCreep(-1, walker.get()); })});
}

void CreepWalk::moveCreep(int target, engine::Node* creep) {
  if (!creep) return;
  std::optional<CreepState> state = CreepState::parse(creep->name(), "moving a creep");
  if (!state || state->dead) return;
  const int p = state->pathIndex;
  const int lastOpen = 2 * DungeonMap::openRoomCount() + 2;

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
  creep->runAction(rethinkAfter(kRethinkSeconds, *creep));
}

bool CreepWalk::engageKatana(engine::Node& creep, int pathIndex) {
  const int room = pathIndex / 2;
  const std::vector<int>& active = run_.activeSlots;
  const auto slot = std::find_if(active.begin(), active.end(), [room](int s) { return s / 3 == room; });
  if (slot == active.end()) return false;
  const int s = *slot;
  const std::vector<engine::Vec2>& slots = run_.map.geometry().slots();
  if (s < 0 || s >= static_cast<int>(slots.size())) return false;

  Dice& dice = run_.rolls();
  const int dx = dice.uniformInt(-15, 15);
  const int dy = dice.uniformInt(-5, 15);
  const engine::Vec2 goal = slots[s] + engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)};
  const float t = walkSeconds(creep.position(), goal);
  creep.stopAllActions();
  creep.runAction(engine::moveTo(t, goal));
  creep.runAction(rethinkAfter(kEngageRethinkFactor * t, creep));
  run_.afterDelay(kEngageSwingFactor * t, [this, s] { swingKatana(s); });
  return true;
}

void CreepWalk::walkToRoom(engine::Node& creep, int target) {
  const std::vector<engine::Vec2>& points = run_.map.geometry().roomPoints();
  const std::size_t room = static_cast<std::size_t>(target - 1) / 2;
  if (room >= points.size()) return;
  const float H = run_.shared.H;
  const engine::Vec2 goal = points[room] + engine::Vec2{0, static_cast<float>(drawReal(-0.05 * H, 0.05 * H))};
  creep.stopAllActions();
  creep.runAction(
      engine::sequence({engine::moveTo(walkSeconds(creep.position(), goal), goal), arrival(creep, target)}));
}

void CreepWalk::walkToCheckpoint(engine::Node& creep, int target) {
  const std::vector<engine::Vec2>& checkpoints = run_.map.geometry().checkpoints();
  const std::size_t point = static_cast<std::size_t>(target) / 2;
  if (point >= checkpoints.size()) return;
  const float W = run_.shared.W, H = run_.shared.H;
  const engine::Vec2 offset = target == kTurnIndex
                                  ? engine::Vec2{static_cast<float>(drawReal(-0.1 * W, 0.1 * W)), 0}
                                  : engine::Vec2{0, static_cast<float>(drawReal(-0.13 * H, 0.13 * H))};
  const engine::Vec2 step = creep.position() + offset;
  const engine::Vec2 c = checkpoints[point];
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
    run_.afterDelay(arrival, [this] { feel::shakeScreen(*run_.layer, kCoreShake); });
    run_.afterDelay(kCoreDefeatSeconds, [this] { end_.endWave(false); });
    run_.layer->unschedule(WaveRun::kSpawnTick);
  }
}

std::shared_ptr<engine::Action> CreepWalk::arrival(engine::Node& creep, int pathIndex) {
  engine::Handle<engine::Node> walker(creep.self());
  return run_.callBack([this, walker, pathIndex] {
    if (engine::Node* c = walker.get()) arriveAt(pathIndex, *c);
  });
}

void CreepWalk::arriveAt(int pathIndex, engine::Node& creep) {
  // A contact begins only when a pair starts to overlap. A creep that has overlapped this point's
  // gate all the way here gets none, and would walk back to the point for ever, the wave never
  // ending; it goes on as that contact would have sent it.
  engine::Scene* scene = engine::sceneOf(run_.layer);
  engine::Node* gate = gateAt(pathIndex);
  if (scene && gate && scene->bodiesTouch(*gate, creep)) moveCreep(pathIndex + 1, &creep);
}

engine::Node* CreepWalk::gateAt(int pathIndex) const {
  engine::Layer* creeps = run_.map.creepLayer();
  if (!creeps) return nullptr;
  const std::string name = std::to_string(pathIndex + 1);
  for (const auto& child : creeps->children())
    if (child->tag() == DungeonMap::kCheckpointTag && child->name() == name) return child.get();
  return nullptr;
}

void CreepWalk::swingKatana(int slot) {
  engine::Layer* creeps = run_.map.creepLayer();
  if (!creeps) return;
  for (const Placement& placement : run_.map.placements()) {
    if (placement.slot != slot) continue;
    engine::Node* katana = creeps->childByName(placement.katanaId);
    if (katana && katana->actionCount() == 0) {
      katana->runAction(KatanaSwings::current().randomSwing(*katana, katana->position(), run_.rolls()));
    }
  }
}

}  // namespace dungeon
