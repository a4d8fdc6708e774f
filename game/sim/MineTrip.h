// A visit to the mine: in from the dungeon's menu, rocks broken while the energy lasts (the rocks
// refreshed once all are broken and the free refresh is ready, and advertisements watched for
// energy or rocks as the player's habits say), and back to the dungeon once a double drop has
// landed.
#pragma once

#include "game/sim/Turn.h"

namespace sim {

class MineTrip {
 public:
  MineTrip(Turn& turn, int mode) : turn_(turn), mode_(mode) {}
  // Each false when the scene it goes to never came.
  bool enter();
  void breakRocks();
  bool leave();

 private:
  // The rock the energy pays for, or null.
  engine::Node* affordableRock() const;
  int rockCount() const;
  // Watches the advertisement offered here when the player would; false when it was not watched.
  bool watchAd(AdPlace place);

  Turn& turn_;
  int mode_;
};

}  // namespace sim
