// The numbers the balance of the rules rests on, each named once with the value the game plays by.
// The game never changes them; the balance simulator may replace them from a rules file to ask
// "what if", in its own process only.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace rules {

// The upgrade shop's rows, in its order; each row's price grows by its step a level from its base.
inline constexpr int kPricedUpgrades = 9;
inline constexpr std::array<const char*, kPricedUpgrades> kUpgradeNames = {
    "damage",      "hp",          "crit_chance", "crit_damage",    "max_energy",
    "energy_time", "mine_chance", "gem_chance",  "double_material"};

struct RuleConstants {
  // The login bonus: so much a day of the streak, up to the cap.
  int loginRewardPerDay = 500;
  int loginRewardCap = 8000;
  // A wave pays this many coins a day of its number at its start, and again at its end.
  int wavePayPerDay = 1;
  // A slain creep drops a coin with this chance (percent) per hit point of its own, and each
  // further coin with the chance before it times the decay.
  float coinChancePerHp = 10.0f;
  float coinChanceDecay = 0.85f;
  // A wave's end gives a point of mine energy for every so many days of its number, and the base.
  int waveEnergyBase = 1;
  int waveEnergyDaysPerPoint = 10;
  // Creep strength grows by these factors every twenty days, for slimes and for humans; its hit
  // points are strength times the next; a boss is so many times as strong.
  double slimeGrowth = 0.35;
  double humanGrowth = 0.25;
  double creepHpPerStrength = 8.0;
  float bossStrength = 5.0f;
  // The mine: a rock costs this much energy a mine level (plus one); the chances, in percent, that
  // a rock gives anything (fixed at the first level, else the base plus so much a level), and gives
  // a gem (the base plus the level).
  double rockCostPerLevel = 0.35;
  float firstLevelMineChance = 95;
  double mineChanceBase = 58;
  double mineChancePerLevel = 2;
  double gemChanceBase = 3;
  // Each upgrade's price: the step times its level plus the base, in its row's formula.
  std::array<double, kPricedUpgrades> upgradePriceStep{50, 50, 50, 30, 50, 30, 25, 30, 50};
  std::array<double, kPricedUpgrades> upgradePriceBase{50, 50, 50, 30, 50, 30, 25, 30, 50};
};

// The values in force: the rules as written, unless the simulator replaced them.
const RuleConstants& constants();
// For the simulator (and tests) only.
void replaceConstants(const RuleConstants& values);

// One constant as a rules file names it, with the least value it may take.
struct NamedConstant {
  std::string name;
  std::variant<int*, float*, double*> value;
  double least;
};
// Every constant of `values` by name, in a fixed order.
std::vector<NamedConstant> namedConstants(RuleConstants& values);

}  // namespace rules
