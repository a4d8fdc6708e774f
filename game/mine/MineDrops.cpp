/*
 * Turns a set of stored odds and two dice into a single drop. The gem and mine chances decide what
 * kind of drop falls, and the material pick then walks down from the rarest, asking for a new
 * chance at each try. Nothing is kept between calls except what the dice hold, so the order of the
 * rolls is part of the result.
 */
#include "game/mine/MineDrops.h"

#include <cmath>

#include "game/rules/RuleConstants.h"

namespace {

// An upgrade level adds 10 % (mine) or 5 % (gem) of the base, written as the rules compute it so that
// whole numbers cut the same way.
constexpr double kMineChanceUpgradeSteps = 10;
constexpr double kGemChanceUpgradeSteps = 5;
constexpr double kHundredth = 0.01;
constexpr double kMaterialChancePerLevelStep = 0.058;
constexpr double kMaterialChanceUpgradeSteps = 10;
constexpr double kTenth = 0.1;
constexpr double kMaterialChancePerDayBonus = 0.2;

}  // namespace

float MineDrops::mineChance(const DropOdds& odds) {
  const rules::RuleConstants& rule = rules::constants();
  if (odds.level == 1) return rule.firstLevelMineChance;
  const double base = rule.mineChancePerLevel * odds.level + rule.mineChanceBase;
  // The cut comes last, after upgrade and bonus are added: a base of 25 with upgrade 1 and bonus 2
  // gives 2.5 + 25 + 2 = 29.5, so 29.
  return static_cast<float>(
      std::trunc(base * odds.mineUpgrade * kMineChanceUpgradeSteps * kHundredth + base + odds.mineDayBonus));
}

float MineDrops::gemChance(const DropOdds& odds) {
  const double base = static_cast<double>(odds.level) + rules::constants().gemChanceBase;
  return static_cast<float>(
      std::trunc(base * odds.gemUpgrade * kGemChanceUpgradeSteps * kHundredth + base + odds.gemDayBonus));
}

// Stays fractional, and only the level's share grows with the step. Level 10, upgrade 2 and bonus
// 5 give 0.58 + 2 + 1 = 3.58 at step 1 and 5.22 + 3 = 8.22 at step 9.
float MineDrops::materialChance(const DropOdds& odds, int step) {
  return static_cast<float>(kMaterialChancePerLevelStep * odds.materialLevel * step +
                            kMaterialChanceUpgradeSteps * odds.mineUpgrade * kTenth +
                            kMaterialChancePerDayBonus * odds.mineDayBonus);
}

int MineDrops::pickMaterial(const DropOdds& odds, Dice& mineRolls) {
  for (int step = 1; step < kMaterialCount; ++step)
    if (mineRolls.roll(materialChance(odds, step))) return kMaterialCount - step;
  return 0;
}

Drop MineDrops::rollDrop(const DropOdds& odds, Dice& sharedRolls, Dice& mineRolls) {
  if (sharedRolls.roll(gemChance(odds))) return {Drop::Kind::Gem, 0};
  if (!sharedRolls.roll(mineChance(odds))) return {};
  return {Drop::Kind::Material, pickMaterial(odds, mineRolls)};
}
