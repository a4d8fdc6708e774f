// The wave's contacts: a creep through a checkpoint walks on; a katana and a creep trade blows, with
// kills, coins and broken katanas, and the ends of a wave that combat decides.
#pragma once

#include "engine/core/contact.h"
#include "game/dungeon/CreepWalk.h"
#include "game/dungeon/WaveEnd.h"
#include "game/dungeon/WaveRun.h"
#include "game/rules/CreepState.h"

namespace dungeon {

class WaveCombat {
 public:
  WaveCombat(WaveRun& run, CreepWalk& walk, WaveEnd& end) : run_(run), walk_(walk), end_(end) {}

  // Contacts that pair no creep with a checkpoint or a katana do nothing.
  bool onContactBegin(const engine::Contact& contact);

 private:
  void exchange(engine::Node& katana, engine::Node& creep, engine::Vec2 point);
  void breakKatana(engine::Node& katana);
  void killCreep(engine::Node& creep, CreepState& state);
  void hitCreep(engine::Node& creep, CreepState& state, int hpLeft, int damage, bool critical);
  void showDamage(engine::Node& creep, int damage, bool critical);
  void dropCoins(engine::Node& creep, int maxHp);
  void checkDefeat();
  static void enableBody(engine::Node* node);

  WaveRun& run_;
  CreepWalk& walk_;
  WaveEnd& end_;
};

}  // namespace dungeon
