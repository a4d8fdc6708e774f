// The wave's creeps as they come and go: the spawn tick with its bosses, the walk along the path
// room by room, and a creep meeting a katana of its room.
#pragma once

#include <memory>

#include "engine/core/action.h"
#include "game/dungeon/WaveEnd.h"
#include "game/dungeon/WaveRun.h"

namespace dungeon {

class CreepWalk {
 public:
  CreepWalk(WaveRun& run, WaveEnd& end) : run_(run), end_(end) {}

  // One creep a second from now on, as many as the day sends.
  void startSpawning();
  // One creep out of the spawn point; the last one may be the day's boss.
  void spawnCreep();
  // Sends the creep on towards a path index (-1: the one it stands at); a creep that enters a room
  // with a katana of the wave goes to meet it instead. A dead or unreadable creep stays.
  void moveCreep(int target, engine::Node* creep);
  // The katana on the slot swings, unless it is swinging already.
  void swingKatana(int slot);

 private:
  void endSpawning();
  void addBossHitBar(engine::Node& creep);
  bool engageKatana(engine::Node& creep, int pathIndex);
  void walkToRoom(engine::Node& creep, int target);
  void walkToCheckpoint(engine::Node& creep, int target);
  // The step that ends a walk to a path point: it checks the creep against that point's gate.
  std::shared_ptr<engine::Action> arrival(engine::Node& creep, int pathIndex);
  void arriveAt(int pathIndex, engine::Node& creep);
  // The checkpoint body at a path index, or null.
  engine::Node* gateAt(int pathIndex) const;
  // Re-thinks the creep's way after a delay, as the creep's own action.
  std::shared_ptr<engine::Action> rethinkAfter(double seconds, engine::Node& creep);

  WaveRun& run_;
  WaveEnd& end_;
};

}  // namespace dungeon
