// The forge and the gem bag, worked through the katana and gem rules while the craft panels are
// not in the dungeon yet: forging from the heaviest materials, and socketing the gem that
// strengthens a katana of the lineup most. It runs just before the dungeon is left for the mine,
// so the next dungeon scene is built from the records it wrote.
#pragma once

#include <string>
#include <vector>

#include "game/sim/Holdings.h"
#include "game/sim/PlayerChoices.h"
#include "game/sim/Turn.h"

namespace sim {

// The forge weights of the materials, lightest first.
inline constexpr std::array<int, kMaterialCount> kMaterialWeights = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};

class Workshop {
 public:
  explicit Workshop(Turn& turn) : turn_(turn) {}
  void forgeAll();
  void socketGems();

  // Every free gem in every katana of the lineup that can take one, with what it would gain.
  static std::vector<SocketOption> socketOptions(const Holdings& holdings);

 private:
  void forge(const std::vector<int>& materials);
  void socket(const SocketOption& option);

  Turn& turn_;
};

}  // namespace sim
