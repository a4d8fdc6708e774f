/*
 * Adds a gain in 64 bits and settles the level: at level 3, 14 plus 3 reaches 15, giving level 4
 * with 0.
 */
#include "game/mine/MineLevel.h"

LevelProgress MineLevel::addExperience(int level, int experience, int gain) {
  const long long total = static_cast<long long>(experience) + gain;
  const int needed = experienceNeeded(level);
  if (total < needed) return {level, static_cast<int>(total), false};
  if (level >= kHighestLevel) return {level, needed - 1, false};
  return {level + 1, 0, true};
}
