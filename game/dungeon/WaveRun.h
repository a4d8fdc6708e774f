// What the wave's parts share: the screen and the map, one wave's numbers, and the calls that reach
// back to the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "game/dungeon/DungeonMap.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/rules/Dice.h"
#include "game/rules/KatanaRecord.h"

namespace dungeon {

struct WaveRun {
  WaveRun(DungeonShared& shared, DungeonMap& map) : shared(shared), map(map) {}

  DungeonShared& shared;
  DungeonMap& map;
  // The scene's layer: the spawn tick and the wave's delayed calls run on it, and its effects shake it.
  engine::Node* layer = nullptr;
  // Where the wave's chances and draws come from; the shared dice unless a test sets others.
  Dice* dice = nullptr;
  Dice& rolls() const { return dice ? *dice : sharedDice(); }
  // Hides the menu and shows the wave's blocker while a wave runs, and the other way round.
  std::function<void(bool waveOn)> showWaveControls;
  // Shows the day after a wave has moved it on.
  std::function<void(int day)> showDay;

  int day = 0;
  bool showDamageText = true, showCoinText = true;
  int damageNumbersShown = 0;  // sets successive damage numbers apart

  // The wave's copies of its fighters' records: blows wear them, the stored records stay as they are.
  std::vector<KatanaRecord> records;
  std::vector<int> activeSlots;
  std::vector<std::string> brokenKatanas;
  std::vector<engine::Handle<engine::Node>> creeps;
  int creepsToSpawn = 0;
  int coins = 0;
  // Counted in memory and written with the wave's end: a wave cut short is fought again.
  int kills = 0;
  // From the start button to the result panel; a result comes once per wave.
  bool running = false;

  static constexpr const char* kSpawnTick = "spamCreep";

  // Runs a callback on the scene's layer after a delay of game time; several may wait at once.
  void afterDelay(double seconds, std::function<void()> callback) const {
    layer->runAction(engine::sequence({engine::delay(seconds), engine::call(std::move(callback))}));
  }
  // A call for an action of a creep or a katana: it does nothing once the scene's layer is gone.
  std::shared_ptr<engine::Action> callBack(std::function<void()> callback) const {
    return engine::call(
        [alive = engine::Handle<engine::Node>(layer->self()), callback = std::move(callback)] {
          if (alive) callback();
        });
  }
};

}  // namespace dungeon
