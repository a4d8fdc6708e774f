// Tending the katanas through the shelf and their details: taking off the map those the lineup
// leaves out, selling the surplus, and deploying the lineup into the free slots, earliest room
// first (creeps meet the first room's katanas first).
#pragma once

#include <string>

#include "game/sim/Holdings.h"
#include "game/sim/Turn.h"

namespace sim {

class KatanaCare {
 public:
  explicit KatanaCare(Turn& turn) : turn_(turn) {}
  void play();

 private:
  void takeOffMap(const std::string& id);
  void sell(const std::string& id);
  void deploy(const std::string& id, int slot);

  Turn& turn_;
};

}  // namespace sim
