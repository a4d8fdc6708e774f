/*
 * Checks the life of a gem: rolling its colour and level, storing its record, working out its
 * bonus, applying that to a katana record, and combining several gems into a new one. The store is
 * the shared state, holding one record per gem, the list of owned ids, the running count and the
 * one-time chances that a level roll uses up. The gems object also keeps the last rolled colour
 * and level and the combine bonus, so values must be read before the next gem is created.
 */
#include "game/rules/GemRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/text/Languages.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using testing_game::ScriptedDice;
using Items = std::vector<std::string>;

class GemRecordsTest : public GameFixture {
 protected:
  Items split(const std::string& text) { return splitList(text); }
  // The bonus field is written as 0, so a test that still sees an effect proves it was worked out
  // from level and colour. The level goes into the third field and the colour into the last,
  // unlike the parameter order.
  void putGem(int n, int colour, int level, const char* image) {
    store->setString(formatText("Gem%d", n), formatText("Gem%d|%s|%d|0|0|%d", n, image, level, colour));
  }

  GemRecords& gems = GemRecords::current();
};

TEST_F(GemRecordsTest, PerRollSucceedsOnlyBelowTheChanceAndTakesTwoDraws) {
  // Seeded like the fixture's generator, this one predicts the draws as long as both advance by
  // the same number of steps.
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 200; ++i) {
    // Two separate statements fix the order of the draws: the first is the low 32 bits and the
    // second the high 32 bits of a 64-bit fraction, which is then stretched over 0.001 to 100.
    const double a = oracle();
    const double b = oracle();
    const auto r =
        static_cast<float>(0.001 + (a + b * 4294967296.0) / 18446744073709551616.0 * 99.99900000001);
    // The next float above the roll must succeed and the roll itself must fail, which pins the
    // comparison to strictly less.
    if (i % 2 == 0) {
      EXPECT_TRUE(gems.rollChance(std::nextafter(r, 200.0f))) << i;
    } else {
      EXPECT_FALSE(gems.rollChance(r)) << i;
    }
  }
  // After 400 draws both generators must still agree, so no roll took an extra draw or skipped
  // one.
  EXPECT_EQ(random.next(), oracle());
}

TEST(GemLevelClimb, EverySuccessAddsALevelAndHalvesTheChanceUpToTheMaximum) {
  // A gem starts at level 1. Chance 6 with two successes and a failure rolls at 6, 3 and 1.5 and
  // ends at level 3. In the last row seven successes reach level 8, and no eighth roll is made
  // although answers remain.
  const struct {
    float chance;
    int maxLevel;
    std::deque<bool> answers;
    std::vector<float> chances;
    int level;
  } cases[] = {
      {6, 10, {true, true, false}, {6, 3, 1.5f}, 3},
      {7, 11, {false}, {7}, 1},
      {150, 8, std::deque<bool>(20, true), {150, 75, 37.5f, 18.75f, 9.375f, 4.6875f, 2.34375f}, 8},
  };
  for (const auto& c : cases) {
    ScriptedDice dice(c.answers);
    EXPECT_EQ(GemRecords::climbGemLevel(c.chance, c.maxLevel, dice), c.level) << c.chance;
    EXPECT_EQ(dice.chances, c.chances) << c.chance;
  }
}

TEST_F(GemRecordsTest, LevelChanceStartsFromUpgradesMineDayAndColour) {
  const int colourChance[] = {6, 7, 7, 5, 5, 6, 6};
  for (int colour = 0; colour < 7; ++colour) EXPECT_EQ(gems.levelRollChance(colour), colourChance[colour]);
  store->setInt("kUpGemChance", 3);
  store->setInt("lvMine", 4);
  store->setInt("kDBGem", 5);
  // The parts are added: 7.5 for the upgrade, 8 for the mine, 5 for the day and 6 for colour 0,
  // 26.5 in all.
  EXPECT_FLOAT_EQ(gems.levelRollChance(0), 7.5f + 8 + 5 + 6);
}

TEST_F(GemRecordsTest, BossChanceReplacesTheStartOnceAndIsUsedUp) {
  store->setInt("kUpGemChance", 3);
  store->setInt("kbBossTower", 150);
  // The boss chance replaces the whole sum, colour part included, and is set to 0 once read. The
  // default of -1 below tells a stored 0 from a missing key.
  EXPECT_EQ(gems.levelRollChance(1), 150);
  EXPECT_EQ(store->getInt("kbBossTower", -1), 0);
  EXPECT_FLOAT_EQ(gems.levelRollChance(1), 7.5f + 7);
}

TEST_F(GemRecordsTest, CombineBonusReachesOnlyThePendingRoll) {
  store->setBool("kisCb", true);
  gems.combineBonus = 144;
  // The flag marks one pending roll: 144 + 6 = 150 is returned and the flag cleared. The next call
  // finds it cleared, gives the plain 6 and resets the bonus.
  EXPECT_EQ(gems.levelRollChance(0), 150);
  EXPECT_FALSE(store->getBool("kisCb", true));
  EXPECT_EQ(gems.levelRollChance(0), 6);
  EXPECT_EQ(gems.combineBonus, 0);
}

TEST_F(GemRecordsTest, NoGemPassesItsColoursMaximumLevel) {
  for (int colour = 0; colour < 7; ++colour) {
    // Stored anew for each colour because a roll uses it up. Halved from a million, the chance
    // stays above 100 for fourteen rolls, so the climb is certain up to level 15 and only the
    // colour's maximum can stop it.
    store->setInt("kbBossTower", 1000000);
    EXPECT_EQ(gems.rollLevel(colour), GemRecords::maxLevel(colour)) << colour;
    EXPECT_EQ(gems.rolledLevel, GemRecords::maxLevel(colour));
  }
  EXPECT_EQ(GemRecords::maxLevel(3), 8);
}

TEST_F(GemRecordsTest, NewGemsTakeTheNextIdAndJoinTheOwnedList) {
  const std::string first = gems.createGem();
  const Items record = split(store->getString("Gem1"));
  ASSERT_EQ(record.size(), 6u);
  // Colour and level are random, so the expected record is built from what was rolled, before the
  // second createGem overwrites both.
  const int colour = gems.rolledColour, level = gems.rolledLevel;
  EXPECT_EQ(record, (Items{"Gem1", first, std::to_string(level), std::to_string(gems.bonus(colour, level)),
                           "0", std::to_string(colour)}));
  const char* patterns[] = {"img/gem/red/r%d.png",    "img/gem/green/g%d.png", "img/gem/pink/p%d.png",
                            "img/gem/pp/pp%d.png",    "img/gem/blue/b%d.png",  "img/gem/yellow/y%d.png",
                            "img/gem/orange/or%d.png"};
  EXPECT_EQ(first, formatText(patterns[colour], level));
  EXPECT_EQ(store->getInt("kTotalGem"), 1);
  EXPECT_EQ(store->getString("kListGemID"), "Gem1");
  gems.createGem();
  EXPECT_EQ(store->getString("kListGemID"), "Gem1|Gem2");
}

TEST_F(GemRecordsTest, BonusValuesAndTextsFollowEachColoursRule) {
  // Colour 0 grows with the square of the level, 25 * 2 * 2 = 100, so INT_MIN still ends at the
  // upper limit. Colour 4 is linear, 10 * 8 = 80, so INT_MIN ends at the lower one.
  const struct {
    int colour, level, bonus;
    const char* key;
    const char* after;  // what follows the looked-up text
  } cases[] = {
      {0, 2, 100, "dmBon", ": 100"},
      {0, 10, 2500, "dmBon", ": 2500"},
      {1, 3, 30, "dmBon", ": 30%"},
      {2, 2, 320, "hpBon", ": 320"},
      {3, 2, 20, "hpBon", ": 20 %"},
      {4, 8, 80, "speBon", ": 80%"},
      {5, 3, 30, "critBon", ": 30"},
      {6, 4, 20, "critPBon", ": 20%"},
      // Levels no gem reaches, as a damaged record could hold them: the bonus stops at the largest number.
      {0, 100000, 2147483647, "dmBon", ": 2147483647"},
      {6, 1000000000, 2147483647, "critPBon", ": 2147483647%"},
      {0, INT_MIN, 2147483647, "dmBon", ": 2147483647"},
      {4, INT_MIN, -2147483648, "speBon", ": -2147483648%"},
  };
  Languages* language = &Languages::current();
  for (const auto& c : cases) {
    EXPECT_EQ(gems.bonus(c.colour, c.level), c.bonus) << c.colour;
    EXPECT_EQ(gems.describe(c.colour, c.level), language->textForKey(c.key) + c.after) << c.colour;
    std::vector<int> list(7, 0);
    list[c.colour] = c.bonus;
    EXPECT_EQ(gems.bonuses(c.colour, c.level), list) << c.colour;
  }
  // Colours just outside 0 to 6 give no bonus, an empty text and seven zeros rather than an index
  // past the tables.
  for (int colour : {-1, 7}) {
    EXPECT_EQ(gems.bonus(colour, 3), 0);
    EXPECT_EQ(gems.describe(colour, 3), "");
    EXPECT_EQ(gems.bonuses(colour, 3), std::vector<int>(7, 0));
  }
}

TEST_F(GemRecordsTest, SocketedGemRewritesTheKatanaRecord) {
  const Items katana =
      split("Kt1|Katana 1|img/kata/normal/10.png|55|37|255|1|43|0|Gem1|1|150|10|img/effect/red.plist");
  // Field 4 starts at 37 but always ends equal to field 5, so socketing fills it up whatever the
  // colour. Colour 4 cuts field 10 by a percentage of its present value: 30% off 0.70 is 0.49.
  // Field 10 is rewritten with two decimals even when its value stays the same.
  const struct {
    int colour, level;
    const char* speedBefore;
    Items changed;  // fields 3, 4, 5, 10, 11, 12
  } cases[] = {
      {0, 2, "1", {"155", "255", "255", "1.00", "150", "10"}},
      {1, 3, "1", {"71", "255", "255", "1.00", "150", "10"}},  // 55 + 16.5 truncated
      {2, 2, "1", {"55", "575", "575", "1.00", "150", "10"}},
      {3, 3, "1", {"55", "331", "331", "1.00", "150", "10"}},  // 255 + 76.5 truncated
      {4, 8, "1", {"55", "255", "255", "0.20", "150", "10"}},
      {4, 3, "0.70", {"55", "255", "255", "0.49", "150", "10"}},
      {5, 3, "1", {"55", "255", "255", "1.00", "180", "10"}},
      {6, 4, "1", {"55", "255", "255", "1.00", "150", "30"}},
      // A sum past the stored range stops at its end, so the record can still be read.
      {0, 100000, "1", {"2147483647", "255", "255", "1.00", "150", "10"}},
  };
  for (const auto& c : cases) {
    putGem(1, c.colour, c.level, "img/gem/x.png");
    Items before = katana;
    before[10] = c.speedBefore;
    const Items after =
        split(gems.bonuses("Gem1", *KatanaRecord::parse(joinList(before), "Kt1", "test")).format());
    ASSERT_EQ(after.size(), 14u);
    EXPECT_EQ((Items{after[3], after[4], after[5], after[10], after[11], after[12]}), c.changed) << c.colour;
    for (int i : {0, 1, 2, 6, 7, 8, 9, 13}) EXPECT_EQ(after[i], before[i]) << c.colour << " field " << i;
  }
}

TEST_F(GemRecordsTest, CombiningConsumesTheFirstUnsocketedGemOfEachKind) {
  putGem(1, 0, 2, "img/gem/red/r2.png");  // socketed, listed first
  putGem(2, 0, 2, "img/gem/red/r2.png");
  putGem(3, 1, 1, "img/gem/green/g1.png");
  putGem(4, 0, 2, "img/gem/red/r2.png");
  putGem(5, 1, 1, "img/gem/green/g1.png");
  store->setInt("kTotalGem", 5);
  store->setString("kListGemID", "Gem1|Gem2|Gem3|Gem4|Gem5");
  store->setString("klAddedGem", "Gem1");

  // Each picture, given with "lb" in front, takes the first matching gem not listed in klAddedGem:
  // Gem2, Gem3, then Gem4 for the second red. Nothing matches the blue one, so it is passed over.
  const std::string image = gems.combineGems(
      {"lbimg/gem/red/r2.png", "lbimg/gem/green/g1.png", "lbimg/gem/red/r2.png", "lbimg/gem/blue/b9.png"});
  // The bonus is 24 for each level consumed, here 2 + 1 + 2 = 5.
  EXPECT_EQ(gems.combineBonus, 24 * 5);
  EXPECT_EQ(store->getString("kListGemID"), "Gem1|Gem5|Gem6");
  EXPECT_EQ(split(store->getString("Gem6"))[1], image);
  EXPECT_TRUE(store->contains("Gem2")) << "a consumed gem keeps its record";
  EXPECT_EQ(store->getInt("kTotalGem"), 6);
  EXPECT_FALSE(store->getBool("kisCb", true));
}

TEST_F(GemRecordsTest, ThreeLevelTwoGemsGiveTheNewGemAtLeastLevelTwoAndTheNextGemNothing) {
  for (int n = 1; n <= 3; ++n) putGem(n, 5, 2, "img/gem/yellow/y2.png");
  store->setInt("kTotalGem", 3);
  store->setString("kListGemID", "Gem1|Gem2|Gem3");
  gems.combineGems(Items(3, "lbimg/gem/yellow/y2.png"));
  EXPECT_EQ(gems.combineBonus, 144);
  // With 144 added the first chance is above 100, so the first climb cannot fail whatever colour
  // is rolled. The bonus stays readable after this roll and is cleared by the next one.
  EXPECT_GE(gems.rolledLevel, 2);
  EXPECT_EQ(store->getString("kListGemID"), "Gem4");
  gems.createGem();
  EXPECT_EQ(gems.combineBonus, 0);
}

TEST_F(GemRecordsTest, CombiningPassesOverAnUnreadableGemAndKeepsIt) {
  // Gem1 is listed but has no record; it must stay in the list and cause one log line, while Gem2
  // is consumed and the new gem gets id 3.
  putGem(2, 0, 1, "img/gem/red/r1.png");
  store->setInt("kTotalGem", 2);
  store->setString("kListGemID", "Gem1|Gem2");
  gems.combineGems({"lbimg/gem/red/r1.png"});
  EXPECT_EQ(store->getString("kListGemID"), "Gem1|Gem3");
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("Gem1"), std::string::npos) << logLines()[0];
}

TEST_F(GemRecordsTest, AMalformedGemLeavesTheKatanaAsItWas) {
  const std::string katana = "Kt1|Katana 1|img|55|37|255|1|43|0|Gem1|1|150|10|-1";
  const struct {
    const char* what;
    std::string gem;
    const char* key;
  } cases[] = {
      {"gem without a record", "", "Gem1"},
      {"gem of five fields", "Gem1|img|2|0|0", "Gem1"},
      {"gem without a level", "Gem1|img|two|0|0|1", "Gem1"},
      {"gem of no colour", "Gem1|img|2|0|0|12", "Gem1"},
  };
  for (const auto& c : cases) {
    store->setString("Gem1", c.gem);
    clearLog();
    // The text must match exactly: field 4 stays 37 and field 10 stays "1", so a rejected gem
    // triggers neither the refill nor the two-decimal rewrite.
    EXPECT_EQ(gems.bonuses("Gem1", *KatanaRecord::parse(katana, "Kt1", "test")).format(), katana) << c.what;
    ASSERT_EQ(logLines().size(), 1u) << c.what;
    EXPECT_NE(logLines()[0].find(c.key), std::string::npos) << logLines()[0];
  }
}

}  // namespace
