// One wave of the dungeon, from the start button to the result: the fighters it copies from the map,
// its creeps' spawning and walking, the combat and the end. Its parts share one WaveRun.
#pragma once

#include "game/dungeon/CreepWalk.h"
#include "game/dungeon/WaveCombat.h"
#include "game/dungeon/WaveEnd.h"
#include "game/dungeon/WaveRun.h"

namespace dungeon {

class DungeonWave {
 public:
  DungeonWave(DungeonShared& shared, DungeonMap& map) : run_(shared, map) {}

  WaveRun& run() { return run_; }
  const WaveRun& run() const { return run_; }
  void setPanels(ResultPanel& result, Panel& rate) { end_.setPanels(result, rate); }

  // Starts the day's wave with the placed katanas that can fight; with none, a notice tells the next
  // step and nothing starts. A running wave is not started again.
  void start();
  void spawnCreep() { walk_.spawnCreep(); }
  void moveCreep(int target, engine::Node* creep) { walk_.moveCreep(target, creep); }
  bool onContactBegin(const engine::Contact& contact) { return combat_.onContactBegin(contact); }
  void endWave(bool win) { end_.endWave(win); }

 private:
  void showNoKatanaNotice();

  WaveRun run_;
  WaveEnd end_{run_};
  CreepWalk walk_{run_, end_};
  WaveCombat combat_{run_, walk_, end_};
};

}  // namespace dungeon
