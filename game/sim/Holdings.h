// What the player holds, read from the save as the screens show it: coins, the day, katanas and
// where they stand, materials, free gems, upgrade levels, the mine and its energy.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct KatanaInfo {
  std::string id;
  int damage = 0, hp = 0, level = 1, power = 0;
  int critDamage = 150, critChance = 10;
  int gemCount = 0;
  int slot = -1;  // where it stands on the map, -1 on the shelf

  bool placed() const { return slot >= 0; }
};

inline constexpr int kMaterialCount = 10;
inline constexpr int kUpgradeCount = 9;

struct Holdings {
  int coins = 0;
  int day = 1;
  int mode = 1;
  int bestDay = 0;  // the best day reached in this mode
  int extraRooms = 0;
  std::vector<KatanaInfo> katanas;  // owned, in forging order
  std::array<int, kMaterialCount> materials{};
  std::vector<std::string> freeGems;          // owned and not socketed
  std::array<int, kUpgradeCount> upgrades{};  // levels, in the shop's row order
  int mineLevel = 1;
  int energy = 0, maxEnergy = 5;

  int openSlots() const { return 3 * (extraRooms + 1); }
  int placedCount() const;
  const KatanaInfo* katana(const std::string& id) const;
};

Holdings readHoldings();
// The katana's numbers from its stored record, off the map; nothing when the record cannot be read.
std::optional<KatanaInfo> readKatana(const std::string& id);

}  // namespace sim
