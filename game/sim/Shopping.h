// Spending coins as the policy chooses, through the screens that sell each thing: the upgrade
// shop, a katana's detail for its next level, the lock over the next room.
#pragma once

#include <string>
#include <vector>

#include "game/sim/Holdings.h"
#include "game/sim/Policy.h"
#include "game/sim/Turn.h"

namespace sim {

// Rooms are offered up to the one before the core's: once the core's room is open every lost wave
// ends the game, and the boss waves open it by themselves in time.
inline constexpr int kMostBoughtRooms = 4;

// What coins can buy now: the next room, the next level of each katana on the map, and every
// upgrade below its cap; rooms first, then levels, then upgrades.
std::vector<Offer> offersFor(const Holdings& holdings);

class Shopping {
 public:
  Shopping(Turn& turn, int mode) : turn_(turn), mode_(mode) {}
  void play();

 private:
  // Each returns whether the coins went down.
  bool buy(const Offer& offer);
  bool buyRoom();
  bool buyLevel(const std::string& katanaId);
  bool buyUpgrade(int row);
  void closePanels();

  Turn& turn_;
  int mode_;
  // The panel left open between purchases, so a run of purchases in it needs no new opening.
  enum class Open { Nothing, Shop, Detail } open_ = Open::Nothing;
  std::string detailOf_;
};

}  // namespace sim
