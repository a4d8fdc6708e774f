// The choices every policy makes alike: what to forge, which katanas stand in the rooms, which gem
// goes into which katana, and which katanas are sold.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/sim/Holdings.h"

namespace sim {

inline constexpr int kForgeSlots = 5;
// A katana takes gems while it holds fewer than this; the detail offers no gem button after.
inline constexpr int kMostGems = 3;
// Katanas kept on the shelf beside those in the rooms, to fill the slots after a lost wave.
inline constexpr int kSpareKatanas = 3;

// The materials of the next forge, heaviest first, one unit a slot: five when five are owned;
// fewer only for a player who owns no katana yet; none to wait for more.
std::vector<int> forgeMaterials(const std::array<int, kMaterialCount>& counts, bool ownsKatana);

// The katanas for the open slots, strongest first.
std::vector<std::string> chooseLineup(const std::vector<KatanaInfo>& katanas, int slots);

// The katanas to sell: those outside the lineup beyond the strongest few spares.
std::vector<std::string> chooseSales(const std::vector<KatanaInfo>& katanas,
                                     const std::vector<std::string>& lineup, int spares = kSpareKatanas);

// A gem that could go into a katana, with what the katana's strength would gain.
struct SocketOption {
  std::string gemId;
  std::string katanaId;
  double gain = 0;
};
// The option that gains most; nothing when none gains.
std::optional<SocketOption> chooseSocketing(const std::vector<SocketOption>& options);

}  // namespace sim
