// The upgrade shop's nine rows: the level each buys, its price, the value it shows and the two caps.
#pragma once

#include <array>
#include <string>

#include "game/save/StoreKeys.h"

namespace dungeon {

struct UpgradeRow {
  enum class Cap { None, CritChance, EnergyTime };

  int tag;
  keys::IntKey level;
  const char* textKey;
  // printf formats: the info text takes the language text and the shown value; the step text takes
  // what the next level adds and its price.
  const char* infoFormat;
  const char* stepFormat;
  const char* buttonName;
  const char* infoName;
  const char* stepName;
  Cap cap;
};

inline constexpr int kUpgradeRowCount = 9;
inline constexpr int kMaxEnergyRow = 4;

// Top to bottom, as the shop lays them out.
const std::array<UpgradeRow, kUpgradeRowCount>& upgradeRows();
// The row a buy button's tag belongs to, or -1.
int upgradeRowOfTag(int tag);

// The price of the level after level: the formula's value in single precision, rounded to a whole
// number as "%.0f" prints it; never below 0 and stopping at the largest coin count.
int upgradePrice(int row, int level);
// The value a row shows at a level (a bonus, a percentage or the energy capacity).
double upgradeValue(int row, int level);
// Whether the row takes no more levels; only the crit-chance and energy-regeneration rows have a cap.
bool upgradeCapped(int row, int level);
// The row's texts at a level: "Damage bonus: 8" and "+12 \n153".
std::string upgradeInfoText(int row, int level, const std::string& languageText);
std::string upgradeStepText(int row, int level);

}  // namespace dungeon
