/*
 * Checks how a mine decides what it yields, from the chances up to the random draw. DropOdds holds
 * the levels and bonuses, from which the chances for a gem, for any material and for each single
 * material are worked out. A drop first rolls for a gem, then for a material, and a material roll
 * that succeeds leads to a series of tries that names it. Scripted dice give fixed answers and
 * record the chances they were asked for, so the order of the rolls can be checked. The last tests
 * compare the real roll with a second generator that has the same seed.
 */
#include "game/mine/MineDrops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/mine/MineDice.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using testing_game::ScriptedDice;

// Uses one level for both the mine and its materials; a test that needs them to differ changes
// materialLevel afterwards.
DropOdds odds(int level, int mineUpgrade = 0, int gemUpgrade = 0, int mineDay = 0, int gemDay = 0) {
  DropOdds o;
  o.level = level;
  o.materialLevel = level;
  o.mineUpgrade = mineUpgrade;
  o.gemUpgrade = gemUpgrade;
  o.mineDayBonus = mineDay;
  o.gemDayBonus = gemDay;
  return o;
}

// From level 2 the mine chance is 58 + 2 * level, and the gem chance is 3 + level. Each upgrade
// adds a tenth of the base to the first and a twentieth to the second. The fraction is then cut
// off, and the day's bonus is added last.
TEST(MineChances, MineAndGemChancesFollowLevelUpgradesAndDay) {
  const struct {
    DropOdds odds;
    float mine, gem;
  } cases[] = {
      {odds(1), 95, 4},
      {odds(1, 9, 0, 5), 95, 4},  // level 1 keeps its fixed mine chance
      {odds(2), 62, 5},
      {odds(10), 78, 13},
      {odds(21), 100, 24},
      {odds(2, 5), 93, 5},            // 62 + 31
      {odds(2, 5, 0, 5), 98, 5},      // and Wednesday's 5
      {odds(4, 0, 3), 66, 8},         // 7 + 1.05, cut to 8
      {odds(4, 0, 3, 0, 5), 66, 13},  // and Friday's 5
      {odds(3, 1), 70, 6},            // 64 + 6.4, cut to 70
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MineDrops::mineChance(c.odds), c.mine)
        << "level " << c.odds.level << " up " << c.odds.mineUpgrade;
    EXPECT_EQ(MineDrops::gemChance(c.odds), c.gem) << "level " << c.odds.level << " up " << c.odds.gemUpgrade;
  }
}

TEST(MineChances, MaterialTriesGrowFromTheRarestAndAddUpgradesAndDay) {
  const DropOdds level10 = odds(10);
  for (int step = 1; step <= 9; ++step)
    EXPECT_NEAR(MineDrops::materialChance(level10, step), 0.58 * step, 1e-5) << step;
  // Two upgrades add 2 and a day bonus of 5 adds 1 to the base of 0.58.
  EXPECT_NEAR(MineDrops::materialChance(odds(10, 2, 0, 5), 1), 0.58 + 2 + 1, 1e-5);
  DropOdds fresh = odds(1);
  // A level of 0 must give no chance even on the ninth try, which has the largest one.
  fresh.materialLevel = 0;  // a mine level never stored
  EXPECT_EQ(MineDrops::materialChance(fresh, 9), 0);
}

// Try number n stands for material 10 - n, so the third gives 7 and the ninth gives 1. Material 0
// has no try of its own and is what remains when all nine fail.
TEST(MaterialPick, TheFirstSuccessfulTryNamesTheMaterialAndCopperIsTheFallback) {
  const DropOdds level10 = odds(10);
  const struct {
    std::deque<bool> answers;
    int material;
    std::size_t tries;
  } cases[] = {
      {{true}, 9, 1},                      // Plutonium on the first, smallest chance
      {{false, false, true}, 7, 3},        // Azurnium
      {std::deque<bool>(8, false), 0, 9},  // ninth try fails too: copper
      {{false, false, false, false, false, false, false, false, true}, 1, 9},
  };
  for (const auto& c : cases) {
    ScriptedDice dice(c.answers);
    EXPECT_EQ(MineDrops::pickMaterial(level10, dice), c.material);
    // Has to stop the test on a mismatch, because the loop below indexes the recorded chances up
    // to this count.
    ASSERT_EQ(dice.chances.size(), c.tries);
    for (std::size_t i = 0; i < c.tries; ++i) EXPECT_NEAR(dice.chances[i], 0.58 * (i + 1), 1e-5);
  }
}

// The gem and material rolls use the shared dice, with chances 5 and 62 at level 2, while naming
// the material uses the mine's own. A gem ends the drop after one roll, and the mine's dice stay
// untouched unless a material is due.
TEST(MineDrop, AGemComesFirstAndAMaterialOnlyWithoutOne) {
  const struct {
    std::deque<bool> shared, mine;
    Drop::Kind kind;
    int material;
    std::vector<float> sharedChances;
    std::size_t mineTries;
  } cases[] = {
      {{true}, {}, Drop::Kind::Gem, 0, {5}, 0},
      {{false, false}, {}, Drop::Kind::Nothing, 0, {5, 62}, 0},
      {{false, true}, {false, true}, Drop::Kind::Material, 8, {5, 62}, 2},
  };
  for (const auto& c : cases) {
    ScriptedDice shared(c.shared), mine(c.mine);
    const Drop drop = MineDrops::rollDrop(odds(2), shared, mine);
    EXPECT_EQ(drop.kind, c.kind);
    EXPECT_EQ(drop.material, c.material);
    EXPECT_EQ(shared.chances, c.sharedChances);
    EXPECT_EQ(mine.chances.size(), c.mineTries);
  }
}

class MineRollTest : public GameFixture {};

TEST_F(MineRollTest, SucceedsOnlyBelowTheChanceAndTakesTwoDraws) {
  // Starts from the same seed as the generator under test, so it foretells each draw.
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 200; ++i) {
    // Two separate statements fix which draw comes first; inside one expression the order would be
    // open.
    const double a = oracle();
    const double b = oracle();
    // The two draws form one 64-bit number, the second being the high half. Divided by 2^64 and
    // scaled, it gives a value from 0.00001 up to 100.
    const double r = 0.00001 + 99.99999 * ((a + b * 4294967296.0) / 18446744073709551616.0);
    // The nearest single-precision chances either side of the drawn value.
    float above = static_cast<float>(r);
    // The conversion to float may round to either side, so the value is moved one step where
    // needed: above must be strictly greater than r, and atOrBelow must not be greater.
    if (above <= r) above = std::nextafter(above, 200.0f);
    float atOrBelow = static_cast<float>(r);
    if (atOrBelow > r) atOrBelow = std::nextafter(atOrBelow, 0.0f);
    // One roll per pass, because a second would take two more draws and put the generators out of
    // step. The passes therefore alternate between success and failure.
    if (i % 2 == 0) {
      EXPECT_TRUE(rollMinePercent(above)) << i;
    } else {
      EXPECT_FALSE(rollMinePercent(atOrBelow)) << i;
    }
  }
  // After 200 rolls both generators must give the same next number, which shows that the rolls
  // took 400 draws, no more and no fewer.
  EXPECT_EQ(random.next(), oracle());
}

// The smallest value drawn, 0.00001, is already above a chance of 0, so even the lowest draw fails
// there.
TEST_F(MineRollTest, NeverSucceedsAtZeroAndAlwaysAtAHundred) {
  for (int i = 0; i < 300; ++i) {
    EXPECT_FALSE(rollMinePercent(0));
    EXPECT_TRUE(rollMinePercent(100));
  }
}

}  // namespace
