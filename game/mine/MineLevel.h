// The mine level: experience from drops, and a level gained each time it reaches five times the level.
#pragma once

#include <climits>

struct LevelProgress {
  int level = 1;
  int experience = 0;
  bool levelledUp = false;
};

class MineLevel {
 public:
  static constexpr int kExperiencePerLevel = 5;
  // The highest level whose experience target still fits a stored number.
  static constexpr int kHighestLevel = INT_MAX / kExperiencePerLevel;

  static int experienceNeeded(int level) { return kExperiencePerLevel * level; }
  // One level at most per gain; a level-up starts again from 0 and drops the surplus.
  static LevelProgress addExperience(int level, int experience, int gain);
};
