/*
 * Keeps the one set of rule constants in force, built with its default values on first use, and
 * lets the set be read or replaced whole. It also pairs each constant's text name with a pointer
 * to it, so that code can reach the constants by name.
 */
#include "game/rules/RuleConstants.h"

namespace rules {
namespace {

RuleConstants& inForce() {
  static RuleConstants values;
  return values;
}

}  // namespace

const RuleConstants& constants() {
  return inForce();
}

// Assigns in place, so references already taken from constants() see the new values.
void replaceConstants(const RuleConstants& values) {
  inForce() = values;
}

// The pointers lead into v: writing through them changes v, and they must not outlive it.
std::vector<NamedConstant> namedConstants(RuleConstants& v) {
  std::vector<NamedConstant> named = {
      {"login_reward_per_day", &v.loginRewardPerDay, 0},
      {"login_reward_cap", &v.loginRewardCap, 0},
      {"wave_pay_per_day", &v.wavePayPerDay, 0},
      {"coin_chance_per_hp", &v.coinChancePerHp, 0},
      {"coin_chance_decay", &v.coinChanceDecay, 0},
      {"wave_energy_base", &v.waveEnergyBase, 0},
      {"wave_energy_days_per_point", &v.waveEnergyDaysPerPoint, 1},
      {"slime_growth", &v.slimeGrowth, 0},
      {"human_growth", &v.humanGrowth, 0},
      {"creep_hp_per_strength", &v.creepHpPerStrength, 0},
      {"boss_strength", &v.bossStrength, 0},
      {"rock_cost_per_level", &v.rockCostPerLevel, 0},
      {"first_level_mine_chance", &v.firstLevelMineChance, 0},
      {"mine_chance_base", &v.mineChanceBase, 0},
      {"mine_chance_per_level", &v.mineChancePerLevel, 0},
      {"gem_chance_base", &v.gemChanceBase, 0},
  };
  // Row 1 adds "upgrade_hp_price_step", then "upgrade_hp_price_base".
  for (int row = 0; row < kPricedUpgrades; ++row) {
    named.push_back(
        {std::string("upgrade_") + kUpgradeNames[row] + "_price_step", &v.upgradePriceStep[row], 0});
    named.push_back(
        {std::string("upgrade_") + kUpgradeNames[row] + "_price_base", &v.upgradePriceBase[row], 0});
  }
  return named;
}

}  // namespace rules
