/*
 * Checks the arithmetic and texts of nine upgrade rows without a scene or a store. A button's tag
 * leads to a row number, and the row and its current level then give the price of the next level,
 * the two texts and whether a cap is reached. The functions keep no state, so each test is a table
 * of inputs and results. Prices have to stay between 0 and the largest int, whatever level is
 * passed in.
 */
#include "game/dungeon/panels/UpgradeRows.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace dungeon;

constexpr int kLargest = std::numeric_limits<int>::max();

// With n = level + 1, rows 0 and 1 cost 50n + 1.5^n, rows 4 and 8 cost 50n + n * n, and the others
// a fixed amount times n * n. Row 2 at level 10, for example, is 50 * 121 = 6050.
TEST(UpgradeRows, PricesFollowEachRowsFormula) {
  const struct {
    int row, level, price;
  } cases[] = {
      // Damage and HP: 51.5 rounds up, 102.25 down, 153.375 down.
      {0, 0, 52},
      {0, 1, 102},
      {0, 2, 153},
      {1, 0, 52},
      {1, 1, 102},
      {1, 2, 153},
      {2, 0, 50},
      {2, 1, 200},
      {2, 2, 450},
      {2, 10, 6050},
      {3, 0, 30},
      {3, 1, 120},
      {3, 2, 270},
      {4, 0, 51},
      {4, 1, 104},
      {4, 2, 159},
      {8, 0, 51},
      {8, 1, 104},
      {8, 2, 159},
      {5, 0, 31},
      {5, 1, 124},
      {5, 2, 279},
      {5, 15, 7936},
      {7, 0, 31},
      {7, 1, 124},
      {7, 2, 279},
      {6, 0, 26},
      {6, 1, 104},
      {6, 2, 234},
      // Level 20 of damage: 1050 + 1.5^21 = 6037.85 -> 6038.
      {0, 20, 6038},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upgradePrice(c.row, c.level), c.price) << "row " << c.row << " level " << c.level;
  }
}

TEST(UpgradeRows, PricesStopAtTheLargestCoinCountAndNeverGoBelowNothing) {
  // Each row is tried at both levels, because n * n and even level + 1 leave the range of int
  // here.
  for (int row = 0; row < kUpgradeRowCount; ++row) {
    EXPECT_EQ(upgradePrice(row, kLargest), kLargest) << "row " << row;
    EXPECT_EQ(upgradePrice(row, 1'000'000), kLargest) << "row " << row;
  }
  // The exponential rows pass the range long before the others.
  EXPECT_EQ(upgradePrice(0, 60), kLargest);
  // A damaged, negative level never pays the player for buying.
  EXPECT_EQ(upgradePrice(0, -5), 0);
  // The formula gives 50 * -4 + 16 = -184, which is raised to 0.
  EXPECT_EQ(upgradePrice(4, -5), 0);
}

// The name is passed in, so "Damage" stands before the values of all rows. The row decides the
// unit, the spacing and the step, which is the next level's value less the current one: row 1 goes
// from 8 to 32, so it shows +24.
TEST(UpgradeRows, ShowsTheValueAndTheNextLevelsStepAndPrice) {
  const struct {
    int row, level;
    const char *info, *step;
  } cases[] = {
      {0, 0, "Damage: 0", "+4 \n52"},        {0, 1, "Damage: 4", "+5 \n102"},
      {1, 0, "Damage: 0", "+8 \n52"},        {1, 1, "Damage: 8", "+24 \n102"},
      {2, 10, "Damage: 50%", "+5%\n  6050"}, {3, 2, "Damage: 20%", "+10%\n  270"},
      {4, 0, "Damage: 5", "+1 \n51"},        {5, 15, "Damage:- 75%", "+5%\n  7936"},
      {6, 1, "Damage: 10%", "+10%\n  104"},  {7, 0, "Damage: 0%", "+5%\n31"},
      {8, 3, "Damage: 3%", "+1%\n216"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upgradeInfoText(c.row, c.level, "Damage"), c.info) << "row " << c.row << " level " << c.level;
    EXPECT_EQ(upgradeStepText(c.row, c.level), c.step) << "row " << c.row << " level " << c.level;
  }
  // The step after the largest level is still a number.
  EXPECT_EQ(upgradeStepText(4, kLargest), "+1 \n2147483647");
}

// Row 2 reaches its cap at level 11 and row 5 at level 16; one level lower, both can still be
// bought.
TEST(UpgradeRows, OnlyCritChanceAndRegenerationHaveACap) {
  EXPECT_FALSE(upgradeCapped(2, 10));
  EXPECT_TRUE(upgradeCapped(2, 11));
  EXPECT_FALSE(upgradeCapped(5, 15));
  EXPECT_TRUE(upgradeCapped(5, 16));
  for (int row : {0, 1, 3, 4, 6, 7, 8}) EXPECT_FALSE(upgradeCapped(row, 1000)) << "row " << row;
}

// The first two tags are crossed: 24 is row 0 and 23 is row 1. From 25 on, the row is the tag less
// 23, and a tag outside 23 to 31 gives -1.
TEST(UpgradeRows, TagsLeadToTheirRows) {
  EXPECT_EQ(upgradeRowOfTag(24), 0);
  EXPECT_EQ(upgradeRowOfTag(23), 1);
  for (int tag = 25; tag <= 31; ++tag) EXPECT_EQ(upgradeRowOfTag(tag), tag - 23);
  EXPECT_EQ(upgradeRowOfTag(22), -1);
  EXPECT_EQ(upgradeRowOfTag(32), -1);
}

}  // namespace
