// A climb of the tower: in from the dungeon's menu, the strongest katana chosen, the run fought with
// the real controls (the katana dragged to stand off the boss, the hit button held for the five
// lunges, the cooldown waited out) until the katana breaks, and back with the run's coins.
#pragma once

#include "engine/core/geometry.h"
#include "game/sim/Turn.h"

namespace sim {

class TowerClimb {
 public:
  // A run that lasts longer than this is paused and left with its coins; the level is not kept.
  static constexpr double kMostRunSeconds = 600;

  TowerClimb(Turn& turn, int mode) : turn_(turn), mode_(mode) {}
  // False when the tower or the dungeon after it never came.
  bool play();

 private:
  bool enter();
  bool choose();
  void fight();
  bool leave();
  bool ended() const;
  // Drags the katana to where its lunges reach the boss and its standing blade does not.
  void standOff(engine::Node& katana, const engine::Node& boss);

  Turn& turn_;
  int mode_;
};

}  // namespace sim
