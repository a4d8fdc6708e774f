// The tower's enemies as they come: one boss at a time with its hit bar and its hop, and the
// fireballs it keeps throwing at the katana.
#pragma once

#include "game/tower/TowerRun.h"

namespace tower {

class BossSchedule {
 public:
  explicit BossSchedule(TowerRun& run) : run_(run) {}

  void firstBossAfterStart();
  void nextBossAfterKill();
  // The boss of the current level; it also sets the fireballs' pace anew (3 to 5 s).
  void spawnBoss();
  // One fireball from the boss's place to where the katana stands now.
  void throwFireball();

  static constexpr double kFirstBossSeconds = 0.5;
  static constexpr double kNextBossSeconds = 0.75;

 private:
  void addHitBar(engine::Node& boss);
  TowerRun& run_;
};

}  // namespace tower
