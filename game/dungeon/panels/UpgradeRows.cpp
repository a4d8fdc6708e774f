/*
 * Holds the table of shop upgrades and the arithmetic behind it. A row's index ties everything
 * together: the same number selects the table entry, the price formula and the value formula. The
 * shop turns a button's tag into that index, then asks for price, cap and texts at a stored level.
 * Nothing here keeps state or reads the store, so the same row and level give the same answer
 * while the rule constants stay the same.
 */
#include "game/dungeon/panels/UpgradeRows.h"

#include <cmath>
#include <limits>

#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"

namespace dungeon {
namespace {

using Cap = UpgradeRow::Cap;

// The order is part of the rules: the switches below and kMaxEnergyRow address rows by position,
// so a moved entry would get another row's price and value. Each step format must take a double
// and then an int, as upgradeStepText passes them.
constexpr std::array<UpgradeRow, kUpgradeRowCount> kRows = {{
    {kTagUpDamage, keys::upgradeDamage, "sDameb", "%s: %0.f", "+%.0f \n%d", "btUpdame", "lbUpDame",
     "lbUpDame1", Cap::None},
    {kTagUpHp, keys::upgradeHp, "hpB", "%s: %0.f", "+%.0f \n%d", "btUpHp", "lbUpHp", "lbUpHp1", Cap::None},
    {kTagUpCritChance, keys::upgradeCritChance, "crChance", "%s: %0.f%%", "+%.0f%%\n  %d", "btupCritPer",
     "lbUpCritChance", "lbUpCritChance1", Cap::CritChance},
    {kTagUpCritDamage, keys::upgradeCritDamage, "crDame", "%s: %0.f%%", "+%.0f%%\n  %d", "btupcritDame",
     "lbUpcritDame", "lbUpcritDame1", Cap::None},
    {kTagUpMaxEnergy, keys::upgradeMaxEnergy, "mEnergy", "%s: %0.f", "+%.0f \n%d", "btupMaxE", "lbbtupMaxE",
     "lbbtupMaxE1", Cap::None},
    {kTagUpEnergyTime, keys::upgradeEnergyTime, "eRegent", "%s:- %0.f%%", "+%.0f%%\n  %d", "btUpEtimeCd",
     "lbbtUpEtimeCd", "lbbtUpEtimeCd1", Cap::EnergyTime},
    {kTagUpMineChance, keys::upgradeMineChance, "mineAppUp", "%s: %0.f%%", "+%.0f%%\n  %d", "btcupMineChance",
     "lbbtcupMineChance", "lbbtcupMineChance1", Cap::None},
    {kTagUpGemChance, keys::upgradeGemChance, "gemAppUp", "%s: %0.f%%", "+%.0f%%\n%d", "btupGemChance",
     "lbbtupGemChance", "lbbtupGemChance1", Cap::None},
    {kTagUpX2Mate, keys::upgradeDoubleDrop, "x2mine", "%s: %0.f%%", "+%.0f%%\n%d", "btx2MateChance",
     "lbbtx2MateChance", "lbbtx2MateChance1", Cap::None},
}};

// The crit chance stops once it shows more than 54 %, the regeneration once it shows 80 %.
constexpr double kCritChanceCap = 54;
constexpr double kEnergyTimeCap = 80;

double priceFormula(int row, double level) {
  const double next = level + 1;
  const rules::RuleConstants& rule = rules::constants();
  if (row < 0 || row >= rules::kPricedUpgrades) return 0;
  // The linear part, which each case combines with the next level. At level 1 it is step + base:
  // row 2 doubles that, row 4 adds 4 to it, and row 5 doubles it and adds 4. At level 0 row 0
  // costs base + 1.5 before rounding.
  const double grown = rule.upgradePriceStep[row] * level + rule.upgradePriceBase[row];
  switch (row) {
    case 0:
    case 1:
      return grown + std::pow(1.5, next);
    case 2:
    case 3:
      return grown * next;
    case 4:
    case 8:
      return next * next + grown;
    default:
      return next * next + next * grown;
  }
}

// At a level as a real, so that the level after the largest one still has a value.
double valueFormula(int row, double l) {
  switch (row) {
    case 0:
      // At level 2 this is 0.58 * 4 + 6 = 8.32, shown as 8.
      return 0.58 * l * l + 3 * l;
    case 1:
      return 8 * l * l;
    case 2:
    case 5:
    case 7:
      return 5 * l;
    case 3:
    case 6:
      return 10 * l;
    case 4:
      return l + 5;
    case 8:
      return l;
    default:
      return 0;
  }
}

bool validRow(int row) {
  return row >= 0 && row < kUpgradeRowCount;
}

}  // namespace

const std::array<UpgradeRow, kUpgradeRowCount>& upgradeRows() {
  return kRows;
}

int upgradeRowOfTag(int tag) {
  for (int row = 0; row < kUpgradeRowCount; ++row) {
    if (kRows[row].tag == tag) return row;
  }
  return -1;
}

int upgradePrice(int row, int level) {
  // Single precision affects large prices: 16777217 becomes 16777216.
  const float price = static_cast<float>(priceFormula(row, level));
  // Rounded as "%.0f" prints: to nearest, halves to even.
  const double whole = std::nearbyint(static_cast<double>(price));
  constexpr double kLargest = std::numeric_limits<int>::max();
  // Written as a negation so that a NaN also ends up as 0, along with zero and negative prices.
  if (!(whole > 0)) return 0;
  // The comparison comes before the cast, because converting a double outside int's range is
  // undefined.
  return whole >= kLargest ? std::numeric_limits<int>::max() : static_cast<int>(whole);
}

double upgradeValue(int row, int level) {
  return valueFormula(row, level);
}

bool upgradeCapped(int row, int level) {
  if (!validRow(row)) return false;
  switch (kRows[row].cap) {
    case Cap::CritChance:
      return upgradeValue(row, level) > kCritChanceCap;
    case Cap::EnergyTime:
      // With 5 per level, this cap is met exactly at level 16 (80). The crit chance must exceed
      // its limit, which first happens at level 11: 50 at level 10 is still below 54, 55 is above.
      return upgradeValue(row, level) >= kEnergyTimeCap;
    case Cap::None:
      return false;
  }
  return false;
}

std::string upgradeInfoText(int row, int level, const std::string& languageText) {
  if (!validRow(row)) return "";
  return formatText(kRows[row].infoFormat, languageText.c_str(), upgradeValue(row, level));
}

std::string upgradeStepText(int row, int level) {
  if (!validRow(row)) return "";
  // The difference is rounded on its own, so the shown numbers need not add up. For row 0 at level
  // 1 the value 3.58 prints as 4 and the step 4.74 as +5, yet level 2 shows 8.
  const double step = valueFormula(row, level + 1.0) - valueFormula(row, level);
  return formatText(kRows[row].stepFormat, step, upgradePrice(row, level));
}

}  // namespace dungeon
