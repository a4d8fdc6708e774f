/*
 * Checks where the rocks stand, what they cost and how the saved list of broken ones is read.
 */
#include "game/mine/RockLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(RockLayout, FifteenRocksInThreeRowsOfFiveTopRowFirst) {
  const auto points = RockLayout::positions(480, 320);
  ASSERT_EQ(points.size(), 15u);
  const engine::Size cell = RockLayout::cellSize(480, 320);
  EXPECT_FLOAT_EQ(cell.width, 96);
  // Three rows share two thirds of the height: 213.333 / 3 = 71.111. The points are cell centres,
  // with y growing upwards.
  EXPECT_NEAR(cell.height, 71.111, 1e-3);
  EXPECT_FLOAT_EQ(points[0].x, 48);
  EXPECT_NEAR(points[0].y, 213.333 - 35.556, 1e-3);
  EXPECT_FLOAT_EQ(points[4].x, 432);
  EXPECT_FLOAT_EQ(points[4].y, points[0].y);
  EXPECT_FLOAT_EQ(points[5].x, 48);
  EXPECT_NEAR(points[14].y, 35.556, 1e-3);
}

// A step every third level would give 34 at level 100, but 36 is expected, so the steps are not
// all three levels apart.
TEST(RockLayout, CostGrowsByOneEveryFewLevels) {
  const struct {
    int level, cost;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {100, 36}};
  for (const auto& c : cases) EXPECT_EQ(RockLayout::costAtLevel(c.level), c.cost) << c.level;
}

// Repeated indexes collapse in the set.
TEST(RockLayout, BrokenListKeepsOnlyTheIndexesOfRocks) {
  const struct {
    const char* list;
    std::set<int> broken;
  } cases[] = {
      {"", {}},
      {"3", {3}},
      {"0|14|7|7", {0, 7, 14}},
      {"15|-1|x|3a|03| 4|2", {2}},  // names no rock, or not as the game writes an index
      {"1|", {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(RockLayout::brokenRocks(c.list), c.broken) << c.list;
}

}  // namespace
