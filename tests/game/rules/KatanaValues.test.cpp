/*
 * Pins down the level price, the gains of the next level and the sale value, and how their
 * fractions become whole numbers.
 */
#include "game/rules/KatanaValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/save/RecordFields.h"

namespace {

TEST(KatanaValues, LevelPriceIsTheWholeNumberTheSinglePrecisionSumPrints) {
  // The prices fit (0.3 * power + 3) * level: power 43 at level 1 gives 12.9 + 3 = 15.9, and power
  // 160 at level 5 gives 51 * 5 = 255.
  const struct {
    int power, level, price;
  } cases[] = {
      {43, 1, 16},    // 15.9 (img/kata/normal/10.png)
      {7, 1, 5},      // 5.1
      {160, 5, 255},  // exactly 255
      {160, 1, 51},
      {5, 1, 4},   // 4.5 prints as 4: halves go to the even neighbour
      {15, 1, 8},  // 7.5 prints as 8
      {0, 0, 0},
      {INT_MAX, 4, INT_MAX},  // past the 32-bit range the price stops at its end
      {INT_MAX, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(levelUpPrice(c.power, c.level), c.price) << "power " << c.power << ", level " << c.level;
  }
}

TEST(KatanaValues, NextLevelGainsAreShownRounded) {
  const struct {
    int power, level;
    const char *damage, *hp;
  } cases[] = {
      {160, 1, "57", "245"},  // 0.35 * 160 + 1 and 1.5 * 160 + 5
      {43, 1, "16", "70"},    // 16.05 and 69.5, which rounds to the even 70
      {44, 3, "18", "81"},    // 18.4 and 81
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatText("%.0f", levelDamageGain(c.power, c.level)), c.damage) << c.power;
    EXPECT_EQ(formatText("%.0f", levelHpGain(c.power, c.level)), c.hp) << c.power;
  }
}

TEST(KatanaValues, SaleValueIsShownRoundedAndCreditedTruncated) {
  const struct {
    int hp, damage;
    bool doubled;
    const char* shown;
    int credited;
  } cases[] = {
      {120, 25, false, "50", 49},  // 49.75
      {100, 50, false, "58", 57},  // 57.5
      {100, 50, true, "115", 115},
      {0, 0, false, "0", 0},
  };
  for (const auto& c : cases) {
    // Showing rounds 57.5 to the even 58, while crediting cuts it to 57. Doubling comes before
    // either, so the doubled sale gives 115 and not 114 or 116.
    const double value = saleValue(c.hp, c.damage, c.doubled);
    EXPECT_EQ(formatText("%.0f", value), c.shown) << c.hp << " " << c.damage;
    EXPECT_EQ(static_cast<int>(std::trunc(value)), c.credited) << c.hp << " " << c.damage;
  }
}

}  // namespace
