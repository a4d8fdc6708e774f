// What a broken rock drops: a gem, a material or nothing, with every chance the mine level, the
// upgrades and the day's bonus give, and the material pick from the rarest down.
#pragma once

#include "game/rules/Dice.h"

// The stored numbers the drop chances are made of.
struct DropOdds {
  int level = 1;          // the mine level as the gem and mine chances read it
  int materialLevel = 0;  // the mine level as the material pick reads it (0 when never stored)
  int mineUpgrade = 0;
  int gemUpgrade = 0;
  int mineDayBonus = 0;
  int gemDayBonus = 0;
};

struct Drop {
  enum class Kind { Nothing, Gem, Material };
  Kind kind = Kind::Nothing;
  int material = 0;  // 0 (copper) .. 9 (Plutonium), for a material
};

class MineDrops {
 public:
  static constexpr int kMaterialCount = 10;

  // Percent chances, whole numbers as the rules cut them.
  static float mineChance(const DropOdds& odds);
  static float gemChance(const DropOdds& odds);
  // The chance of the step-th try of the material pick (1..9), which would give material 10 - step.
  static float materialChance(const DropOdds& odds, int step);
  // Tries the rarest material first with the smallest chance; copper when every try fails.
  static int pickMaterial(const DropOdds& odds, Dice& mineRolls);
  // The gem roll first; without a gem, the mine roll and then the material pick.
  static Drop rollDrop(const DropOdds& odds, Dice& sharedRolls, Dice& mineRolls);
};
