// The forge and the gem bag as the player works them: the craft panel filled with the heaviest
// materials and forged, the new katana kept (the shelf's tending decides what is sold); the gem
// that strengthens a katana of the lineup most socketed from that katana's detail; and, for a
// player who combines, the free gems left over combined five at a time, the lowest levels first.
#pragma once

#include <string>
#include <vector>

#include "game/dungeon/panels/GemStacks.h"
#include "game/sim/Holdings.h"
#include "game/sim/PlayerChoices.h"
#include "game/sim/Turn.h"

namespace sim {

class Workshop {
 public:
  explicit Workshop(Turn& turn) : turn_(turn) {}
  void forgeAll();
  void socketGems();
  void combineGems();

  // The first free gem of each kind in every katana of the lineup that can take one, with what it
  // would gain (the bag stacks gems of a kind under the first one's name).
  static std::vector<SocketOption> socketOptions(const Holdings& holdings);

 private:
  // Each false when a step could not be taken; what was done stays done.
  bool forge(const std::vector<int>& materials);
  bool socket(const SocketOption& option);
  bool combine(const std::vector<dungeon::GemStack>& stacks);

  Turn& turn_;
};

}  // namespace sim
