/*
 * Checks how experience is added to a mine level, where the next level takes five times the
 * current one.
 */
#include "game/mine/MineLevel.h"

#include <gtest/gtest.h>

namespace {

// Level 2 needs 10, so a gain of 12 reaches level 3 and the other 2 are lost. At the highest level
// the experience stops one below the need, even for INT_MAX.
TEST(MineLevel, ExperienceRaisesOneLevelAtMostAndDropsTheSurplus) {
  const struct {
    int level, experience, gain;
    LevelProgress after;
  } cases[] = {
      {1, 0, 1, {1, 1, false}},
      {1, 4, 1, {2, 0, true}},
      {2, 0, 12, {3, 0, true}},  // a level-4 gem at level 2
      {2, 0, 9, {2, 9, false}},  // a level-3 gem
      {1, 0, 33, {2, 0, true}},
      {MineLevel::kHighestLevel,
       0,
       INT_MAX,
       {MineLevel::kHighestLevel, MineLevel::kHighestLevel * 5 - 1, false}},
  };
  for (const auto& c : cases) {
    const LevelProgress p = MineLevel::addExperience(c.level, c.experience, c.gain);
    EXPECT_EQ(p.level, c.after.level) << c.level << "+" << c.gain;
    EXPECT_EQ(p.experience, c.after.experience) << c.level << "+" << c.gain;
    EXPECT_EQ(p.levelledUp, c.after.levelledUp) << c.level << "+" << c.gain;
  }
}

}  // namespace
