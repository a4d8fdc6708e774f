#include "game/mine/MineDrops.h"

#include <cmath>

namespace {

// At level 1 the mine chance is fixed; above it grows by 2 a level from 58.
constexpr float kFirstLevelMineChance = 95;
constexpr double kMineChanceBase = 58;
constexpr double kMineChancePerLevel = 2;
// An upgrade level adds 10 % (mine) or 5 % (gem) of the base, written as the rules compute it so that
// whole numbers cut the same way.
constexpr double kMineChanceUpgradeSteps = 10;
constexpr double kGemChanceBase = 3;
constexpr double kGemChanceUpgradeSteps = 5;
constexpr double kHundredth = 0.01;
constexpr double kMaterialChancePerLevelStep = 0.058;
constexpr double kMaterialChanceUpgradeSteps = 10;
constexpr double kTenth = 0.1;
constexpr double kMaterialChancePerDayBonus = 0.2;

}  // namespace

float MineDrops::mineChance(const DropOdds& odds) {
  if (odds.level == 1) return kFirstLevelMineChance;
  const double base = kMineChancePerLevel * odds.level + kMineChanceBase;
  return static_cast<float>(
      std::trunc(base * odds.mineUpgrade * kMineChanceUpgradeSteps * kHundredth + base + odds.mineDayBonus));
}

float MineDrops::gemChance(const DropOdds& odds) {
  const double base = static_cast<double>(odds.level) + kGemChanceBase;
  return static_cast<float>(
      std::trunc(base * odds.gemUpgrade * kGemChanceUpgradeSteps * kHundredth + base + odds.gemDayBonus));
}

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
