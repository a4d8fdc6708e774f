/*
 * Pins the numbers of the tower's enemies: how they grow with the level, the text record they are
 * stored as, and what a kill pays. The last case covers the stored level itself, which is clamped
 * to the playable range and logged when it had to be changed.
 */
#include "game/tower/TowerEnemy.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/game_fixture.h"

namespace {

using tower::TowerEnemy;

// Boss rows follow power 80 * level + 30 with 20 hit points per power: level 7 gives 590 and
// 11800. Fireball rows follow 30 * level + 30 with 15 per power: 240 and 3600.
TEST(TowerEnemies, BossAndFireballGrowWithTheLevel) {
  const struct {
    int level;
    int bossPower, bossHp, fireballPower, fireballHp;
  } cases[] = {
      {1, 110, 2200, 60, 900},
      {2, 190, 3800, 90, 1350},
      {7, 590, 11800, 240, 3600},
      // Levels below the first play as the first; the highest still fits a stored count.
      {0, 110, 2200, 60, 900},
      {-5, 110, 2200, 60, 900},
      {tower::kHighestLevel, 80'000'030, 1'600'000'600, 30'000'030, 450'000'450},
      {INT_MAX, 80'000'030, 1'600'000'600, 30'000'030, 450'000'450},
  };
  for (const auto& c : cases) {
    const TowerEnemy boss = TowerEnemy::boss(c.level, 3);
    EXPECT_EQ(boss.power, c.bossPower) << c.level;
    EXPECT_EQ(boss.hp, c.bossHp) << c.level;
    EXPECT_EQ(boss.maxHp, c.bossHp) << c.level;
    const TowerEnemy fireball = TowerEnemy::fireball(c.level, 3);
    EXPECT_EQ(fireball.power, c.fireballPower) << c.level;
    EXPECT_EQ(fireball.hp, c.fireballHp) << c.level;
  }
}

// The fields are id, power, hit points left and maximum, so a hit changes the third alone.
TEST(TowerEnemies, RecordCarriesTheCounterAndReadsBack) {
  const TowerEnemy boss = TowerEnemy::boss(1, 12);
  EXPECT_EQ(boss.record(), "cr12|110|2200|2200");
  const std::optional<TowerEnemy> hit = TowerEnemy::read("cr12|110|1950|2200");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->id, "cr12");
  EXPECT_EQ(hit->hp, 1950);
  EXPECT_EQ(hit->record(), "cr12|110|1950|2200");
}

TEST(TowerEnemies, NamesThatAreNoRecordAreRefused) {
  for (const char* name : {"", "cr1|110|2200", "cr1|strong|2200|2200", "cr1|110||2200", "btMainKata"})
    EXPECT_FALSE(TowerEnemy::read(name)) << name;
}

TEST(TowerEnemies, KillsPayATenthOfTheMaximumPlusOne) {
  EXPECT_EQ(TowerEnemy::boss(1, 0).killReward(), 221);
  EXPECT_EQ(TowerEnemy::fireball(1, 0).killReward(), 91);
  EXPECT_EQ(TowerEnemy::boss(7, 0).killReward(), 1181);
  // A boss that was hit still pays by its maximum.
  EXPECT_EQ(TowerEnemy::read("cr1|110|5|2200")->killReward(), 221);
}

// The division drops its fraction before one is added: 110 * 1135 / 1000 is 124, giving 125.
TEST(TowerEnemies, BossGemChanceIsPowerTimes1135PerMillePlusOne) {
  const struct { int power, chance; } cases[] = {{110, 125}, {190, 216}, {590, 670}, {1000, 1136}, {0, 1}};
  for (const auto& c : cases) {
    TowerEnemy boss;
    boss.power = c.power;
    EXPECT_EQ(boss.bossGemChance(), c.chance) << c.power;
  }
}

class TowerLevelTest : public testing_game::GameFixture {};

TEST_F(TowerLevelTest, StoredLevelOutOfReachIsBroughtBackWithOneLine) {
  EXPECT_EQ(tower::usableLevel(7), 7);
  EXPECT_TRUE(logLines().empty());
  EXPECT_EQ(tower::usableLevel(0), 1);
  EXPECT_EQ(tower::usableLevel(INT_MAX), tower::kHighestLevel);
  // Two corrected levels, 0 and INT_MAX, leave one line each; the usable 7 left none.
  ASSERT_EQ(logLines().size(), 2u);
  EXPECT_NE(logLines()[0].find("tower level 0"), std::string::npos) << logLines()[0];
}

}  // namespace
