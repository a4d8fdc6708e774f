/*
 * Checks how katanas are forged, levelled, sold, edited and given gems, judged by the text and
 * numbers left in the save. Tests of pure functions pass in scripted dice or a picture path and
 * need no fixture; the rest share the fixture's store with the rules. Those write a record as
 * text, run an operation and split the stored text into fields, so the position of a field is part
 * of what they fix. Refused operations are judged by unchanged keys and a single log line.
 */
#include "game/rules/KatanaRecords.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using testing_game::ScriptedDice;
using Items = std::vector<std::string>;
using Range = std::pair<int, int>;

class KatanaRecordsTest : public GameFixture {
 protected:
  Items record(const std::string& id) { return splitList(store->getString(id)); }

  // The base fixture is constructed before this member, so current() is asked after the base's
  // constructor has run.
  KatanaRecords& records = KatanaRecords::current();
};

// A stored katana with the numbers a test cares about and the rest as forged.
std::string katanaRecord(int n, int damage, int hp, int level, int power, const std::string& gems = "0") {
  // The hit points go in twice, as the current value and then the maximum. katanaRecord(1, 5, 5,
  // 1, 1) ends in |5|5|5|1|1|0|0|1|150|10|-1, fourteen fields in all, with 0 for no gems and -1
  // for no effect.
  return formatText("Kt%d|Katana %d|img/kata/normal/1.png|%d|%d|%d|%d|%d|0|%s|1|150|10|-1", n, n, damage, hp,
                    hp, level, power, gems.c_str());
}

// The scripted dice record what they are asked, so a row fixes the order of the questions as well
// as the result. An empty answer list runs through all five questions to the last range, so a
// missing answer counts as no. The expected pictures use the low end of the drawn range.
TEST(KatanaForging, LadderAsksItsChancesInOrderAndDrawsFromTheChosenRange) {
  const struct {
    float power;
    int dayBonus;
    std::deque<bool> answers;
    // Worked for power 10 and bonus 5: the wood chance is 95 - 10 - 2 x 5 = 75, L = 0.5 x 10 + 5 +
    // 0.1 = 10.1 and M = 0.35 x 10.1 = 3.535. The best tier is then asked at 0.05 x 3.535 + 0.35 =
    // 0.52675 and the top normal range at 3.535 + 0.05 = 3.585.
    std::vector<float> chances;
    Range range;
    std::string image;
  } cases[] = {
      {0, 0, {true, true}, {95, 0.15f}, {25, 30}, "img/kata/wood/25.png"},
      {0, 0, {true, false, true}, {95, 0.15f, 15.65f}, {20, 25}, "img/kata/wood/20.png"},
      {0, 0, {true, false, false, true}, {95, 0.15f, 15.65f, 35.65f}, {10, 18}, "img/kata/wood/10.png"},
      {0, 0, {true, false, false, false}, {95, 0.15f, 15.65f, 35.65f}, {1, 10}, "img/kata/wood/1.png"},
      // Power 95 leaves no wood chance: L = 47.6, M = 16.66, best tier at 0.05 M + 0.35.
      {95, 0, {true, false, true}, {1.183f, 1.716f, 31.666f}, {15, 25}, "img/kata/best/15.png"},
      {95, 0, {true, false, false}, {1.183f, 1.716f, 31.666f}, {1, 15}, "img/kata/best/1.png"},
      {95, 0, {}, {1.183f, 16.71f, 19.16f, 32.16f, 52.16f}, {1, 65}, "img/kata/normal/1.png"},
      {95,
       0,
       {false, false, false, true},
       {1.183f, 16.71f, 19.16f, 32.16f},
       {80, 95},
       "img/kata/normal/80.png"},
      // The Sunday bonus adds to the luck and takes twice from the wood chance.
      {10, 5, {false, false, true}, {75, 0.52675f, 3.585f}, {105, 115}, "img/kata/normal/105.png"},
      {100, 0, {true, true}, {1.22675f, 1.8035f}, {25, 35}, "img/kata/best/25.png"},
  };
  for (const auto& c : cases) {
    ScriptedDice dice(c.answers);
    EXPECT_EQ(KatanaRecords::rollPictureFor(c.power, c.dayBonus, dice), c.image) << c.power << " " << c.image;
    // The sizes must agree before the loop indexes both lists; a question too many or too few
    // stops the test here.
    ASSERT_EQ(dice.chances.size(), c.chances.size()) << c.image;
    for (std::size_t i = 0; i < c.chances.size(); ++i)
      EXPECT_FLOAT_EQ(dice.chances[i], c.chances[i]) << c.image;
    // Comparing with a list of one range also proves that the number is drawn just once.
    EXPECT_EQ(dice.ranges, std::vector<Range>{c.range}) << c.image;
  }
}

TEST_F(KatanaRecordsTest, ForgingReadsTheDayBonusAndStaysInsideEachTiersNumbers) {
  // The bonus counts twice against the wood chance: 95 - 0 - 2 x 48 = -1.
  store->setInt("kDBKatana", 48);  // enough to close the wood tier for a forging power of 0
  for (int i = 0; i < 200; ++i) {
    const std::string image = records.rollPicture(0);
    // A path such as img/kata/normal/12.png gives four parts, the tier third and the file name
    // last.
    const std::vector<std::string> parts = splitList(image, '/');
    ASSERT_EQ(parts.size(), 4u) << image;
    // The leading digits of 12.png give 12. A name without digits becomes 0 and fails the lower
    // bound below.
    const int n = parseLeadingInt(parts[3]).value_or(0);
    EXPECT_NE(parts[2], "wood") << image;
    EXPECT_GE(n, 1) << image;
    // 35 and 115 are the upper ends of the highest best and normal ranges in the ladder test.
    EXPECT_LE(n, parts[2] == "best" ? 35 : 115) << image;
  }
}

// A wood picture is worth its number n, and the normal rows fit 30 + 1.3n: 10 gives 43 and 115
// gives 179.5. A name without digits counts as 0, which leaves the normal tier's 30, and a path
// without a tier gives the bare number.
TEST(KatanaPower, ComesFromTheTierAndTheNumberOfThePicture) {
  const struct {
    const char* image;
    float power;
  } cases[] = {
      {"img/kata/wood/7.png", 7},
      {"img/kata/normal/10.png", 43},
      {"img/kata/best/10.png", 160},
      {"img/kata/normal/115.png", 179.5f},
      {"img/kata/normal/37", 78.1f},
      {"", 0},
      {"37.png", 37},
      {"img/kata/normal/x.png", 30},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(KatanaRecords::powerOfImage(c.image), c.power) << c.image;
}

TEST_F(KatanaRecordsTest, FirstKatanaIsKt1WithFreshFieldsAndRolledStats) {
  // A second generator with the fixture's seed foretells the rolls. This holds while forging draws
  // the damage factor first and the hit point factor second, with no other draw before them.
  engine::Random oracle(kSeed);
  const double r1 = oracle.uniformReal(0.8, 1.35);
  const double r2 = oracle.uniformReal(0.8, 1.35);

  EXPECT_TRUE(records.addKatana(12, "img/kata/normal/10.png"));
  const Items fields = record("Kt1");
  ASSERT_EQ(fields.size(), 14u);
  EXPECT_EQ(fields[0], "Kt1");
  EXPECT_EQ(fields[1], "Katana 1");
  EXPECT_EQ(fields[2], "img/kata/normal/10.png");
  // The picture's power is 43 and the forging power 12, so damage is the first roll times 55 and
  // hit points the second roll times 129 + 60 = 189.
  EXPECT_EQ(fields[3], formatText("%.0f", r1 * (43 + 12)));
  EXPECT_EQ(fields[4], formatText("%.0f", r2 * (3 * 43 + 5 * 12)));
  EXPECT_EQ(fields[5], fields[4]);
  // From level on: level 1, power 43, then no gems in the tenth field and no effect in the last.
  EXPECT_EQ((Items{fields.begin() + 6, fields.end()}), (Items{"1", "43", "0", "0", "1", "150", "10", "-1"}));
  EXPECT_EQ(store->getInt("kTotalKata"), 1);
  EXPECT_EQ(store->getString("kListID"), "Kt1");
}

TEST_F(KatanaRecordsTest, UpgradeLevelsAddToTheNewKatanasStats) {
  // The counter holds the last number given out, so 6 makes the next katana Kt7.
  store->setInt("kTotalKata", 6);
  store->setInt("kUpDame", 2);
  store->setInt("kUpHp", 3);
  store->setInt("kUpCritDame", 2);
  store->setInt("kUpCritPer", 3);
  engine::Random oracle(kSeed);
  const double r1 = oracle.uniformReal(0.8, 1.35);
  const double r2 = oracle.uniformReal(0.8, 1.35);

  records.addKatana(0, "img/kata/wood/7.png");
  const Items fields = record("Kt7");
  ASSERT_EQ(fields.size(), 14u);
  // The upgrade bonus is added after the roll and rounded together with it. Damage level 2 adds
  // 0.58 x 4 + 3 x 2 = 8.32 and hit point level 3 adds 8 x 9 = 72.
  EXPECT_EQ(fields[3], formatText("%.0f", r1 * 7 + 0.58 * 4 + 3 * 2));
  EXPECT_EQ(fields[4], formatText("%.0f", r2 * 21 + 8 * 9));
  // Critical damage starts at 150 and gains 10 a level, so level 2 gives 170. The critical chance
  // starts at 10 and gains 5 a level, so level 3 gives 25.
  EXPECT_EQ(fields[11], "170");
  EXPECT_EQ(fields[12], "25");
  EXPECT_EQ(store->getInt("kTotalKata"), 7);
}

// The per-level gain multiplied by the largest int does not fit in 32 bits, so the sum has to be
// held at 2147483647 instead of wrapping to a negative number.
TEST_F(KatanaRecordsTest, DamagedCriticalUpgradeLevelsStopTheCriticalValuesAtTheLargestNumber) {
  store->setInt("kUpCritDame", 2147483647);
  store->setInt("kUpCritPer", 2147483647);
  records.addKatana(0, "img/kata/wood/7.png");
  const Items fields = record("Kt1");
  ASSERT_EQ(fields.size(), 14u);
  EXPECT_EQ(fields[11], "2147483647");
  EXPECT_EQ(fields[12], "2147483647");
}

TEST_F(KatanaRecordsTest, LibraryKeepsEachPictureOnceInByteOrder) {
  const struct {
    const char* image;
    bool isNew;
  } steps[] = {
      {"img/kata/best/2.png", true},  {"img/kata/wood/1.png", true},   {"img/kata/best/10.png", true},
      {"img/kata/best/2.png", false}, {"img/kata/normal/5.png", true}, {"img/kata/wood/1.png", false},
  };
  // The return value tells whether the picture was new to the library, not whether a katana was
  // made.
  for (const auto& step : steps) EXPECT_EQ(records.addKatana(0, step.image), step.isNew) << step.image;
  // Bytes are compared, not numbers, so best/10.png comes before best/2.png.
  EXPECT_EQ(store->getString("kListUnlock"),
            "img/kata/best/10.png|img/kata/best/2.png|img/kata/normal/5.png|img/kata/wood/1.png");
  EXPECT_EQ(store->getInt("kTotalKata"), 6) << "a known picture still forges a katana";
  EXPECT_EQ(store->getString("kListID"), "Kt1|Kt2|Kt3|Kt4|Kt5|Kt6");
}

// The rows fit a gain of level + 0.35 x power in damage and 5 x level + 1.5 x power in hit points,
// taken once from the starting level. Level 3 with power 160 gains 3 + 56 = 59 and 15 + 240 = 255,
// so 100 and 50 become 159 and 305 even though the level rises by two.
TEST_F(KatanaRecordsTest, LevelUpGrowsFromTheLevelBeforeAndRepairsFully) {
  const struct {
    int level, power, damage, hp, levels;
    Items grown;  // damage, hit points, maximum hit points, level
  } cases[] = {
      {1, 44, 60, 200, 1, {"76", "271", "271", "2"}},
      {3, 160, 100, 50, 2, {"159", "305", "305", "5"}},
      {9, 7, 30, 0, 1, {"41", "56", "56", "10"}},
      // Numbers that would pass the 32-bit range stop at its end, so the record stays readable.
      {INT_MAX, 10, INT_MAX - 1, INT_MAX, 1, {"2147483647", "2147483647", "2147483647", "2147483647"}},
  };
  for (const auto& c : cases) {
    store->setString("Kt1", katanaRecord(1, c.damage, c.hp, c.level, c.power));
    records.levelUp(c.levels, "Kt1");
    const Items fields = record("Kt1");
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ((Items{fields[3], fields[4], fields[5], fields[6]}), c.grown) << c.level << " " << c.power;
    // Power feeds the growth but must not grow itself, or later level-ups would compound.
    EXPECT_EQ(fields[7], std::to_string(c.power));
  }
}

// The fraction is dropped after doubling: 100 hit points and 50 damage refund 57 coins, but 115
// when doubled, where doubling the rounded 57 would give 114.
TEST_F(KatanaRecordsTest, SellingRefundsFromHitPointsAndDamageAndForgetsTheKatana) {
  const struct {
    int hp, damage;
    bool doubled;
    int coinsBefore, coinsAfter;
  } cases[] = {
      {100, 50, false, 0, 57},
      {100, 50, true, 0, 115},
      {7, 3, false, 10, 13},
      {0, 0, false, 4, 4},
  };
  // A sale empties the record and shortens the list, so both are written again for the next row.
  for (const auto& c : cases) {
    store->setInt("kcoin", c.coinsBefore);
    store->setString("Kt2", katanaRecord(2, c.damage, c.hp, 1, 10));
    // The empty entry between two separators must vanish too, leaving no gap in the list.
    store->setString("kListID", "Kt1||Kt2|Kt3");
    EXPECT_TRUE(records.sellKatana("Kt2", c.doubled));
    EXPECT_EQ(store->getInt("kcoin"), c.coinsAfter) << c.hp << " " << c.damage;
    EXPECT_TRUE(store->contains("Kt2"));
    // The key stays with an empty value. The default would come back if it had been removed, so
    // this tells the two apart.
    EXPECT_EQ(store->getString("Kt2", "unset"), "");
    EXPECT_EQ(store->getString("kListID"), "Kt1|Kt3");
  }
}

TEST_F(KatanaRecordsTest, EditStoresTheRecordUnderItsId) {
  const std::string text = "Kt4|Katana 4|x|1|2|3|1|4|0|0|1|150|10|-1";
  // The text has to parse here, as the result is dereferenced without a check.
  records.rewrite(*KatanaRecord::parse(text, "Kt4", "test"));
  EXPECT_EQ(store->getString("Kt4"), text);
}

TEST_F(KatanaRecordsTest, FirstGemChoosesTheEffectByColourAndLaterGemsOnlyJoinTheSlot) {
  // The position in this array is the colour number in a gem's last field.
  const char* effects[] = {
      "img/effect/red.plist",  "img/effect/green.plist",  "img/effect/pink.plist",   "img/effect/pp.plist",
      "img/effect/blue.plist", "img/effect/yellow.plist", "img/effect/orange.plist",
  };
  for (int colour = 0; colour < 7; ++colour) {
    // A fresh record empties the gem slot, so that Gem4 is the first gem again for the next
    // colour.
    store->setString("Kt1", katanaRecord(1, 10, 10, 1, 10));
    store->setString("Gem4", formatText("Gem4|img/gem/x.png|1|0|0|%d", colour));
    records.socketGem("Kt1", "Gem4");
    const Items fields = record("Kt1");
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[9], "Gem4");
    EXPECT_EQ(fields[13], effects[colour]);
  }
  // The loop leaves Kt1 with Gem4 and the orange effect of colour 6. Gem9 is red, so an effect
  // taken from the later gem would show.
  store->setString("Gem9", "Gem9|img/gem/x.png|1|0|0|0");
  records.socketGem("Kt1", "Gem9");
  EXPECT_EQ(record("Kt1")[9], "Gem4-Gem9");
  EXPECT_EQ(record("Kt1")[13], "img/effect/orange.plist");
}

TEST_F(KatanaRecordsTest, ARecordWithoutTheEffectFieldGetsItAppended) {
  // This record has thirteen fields and ends before the effect, so the effect has to become a
  // fourteenth field, not replace the last one.
  store->setString("Kt1", "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|0|1|150|10");
  store->setString("Gem1", "Gem1|img/gem/blue/b1.png|1|10|0|4");
  records.socketGem("Kt1", "Gem1");
  EXPECT_EQ(store->getString("Kt1"),
            "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|Gem1|1|150|10|img/effect/blue.plist");
}

TEST_F(KatanaRecordsTest, AnOldRecordWithGemsTakesItsFirstGemsEffect) {
  const std::string old = "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|Gem1-Gem2|1|150|10";
  store->setString("Gem1", "Gem1|img/gem/blue/b1.png|1|10|0|4");
  // The second gem has another colour, so taking the effect from the wrong end of the slot would
  // write red.
  store->setString("Gem2", "Gem2|img/gem/red/r1.png|1|25|0|0");
  KatanaRecord katana = *KatanaRecord::parse(old, "Kt1", "test");
  EXPECT_TRUE(records.completeEffect(katana));
  EXPECT_EQ(store->getString("Kt1"), old + "|img/effect/blue.plist");
  // The caller's record is completed along with the stored one; otherwise a later rewrite from it
  // would lose the effect.
  EXPECT_EQ(katana.format(), store->getString("Kt1"));

  // A stored -1 counts as an effect field, even with a gem in the slot, so such a record is left
  // alone.
  const struct {
    const char* what;
    std::string record;
  } unchanged[] = {
      {"no gems", "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|0|1|150|10"},
      {"an effect already", "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|Gem1|1|150|10|-1"},
  };
  for (const auto& c : unchanged) {
    store->setString("Kt1", c.record);
    KatanaRecord same = *KatanaRecord::parse(c.record, "Kt1", "test");
    EXPECT_FALSE(records.completeEffect(same)) << c.what;
    EXPECT_EQ(store->getString("Kt1"), c.record) << c.what;
  }
}

TEST_F(KatanaRecordsTest, MalformedRecordsChangeNothingAndLogTheirKey) {
  const std::string fullGem = "Gem1|img/gem/red/r1.png|1|25|0|0";
  const struct {
    const char* what;
    std::string katanaRecord, gemRecord;
    // A plain function pointer takes lambdas without captures, which is why the operations reach
    // the save through currentSaveStore() and not the fixture's store.
    void (*operation)(KatanaRecords&);
    const char* key;
  } cases[] = {
      {"level-up of a missing katana", "", fullGem, [](KatanaRecords& k) { k.levelUp(1, "Kt1"); }, "Kt1"},
      {"level-up of a short record", "Kt1|Katana 1|img|5|5|5|1", fullGem,
       [](KatanaRecords& k) { k.levelUp(1, "Kt1"); }, "Kt1"},
      {"level-up with a word for the power", "Kt1|Katana 1|img|5|5|5|1|high", fullGem,
       [](KatanaRecords& k) { k.levelUp(1, "Kt1"); }, "Kt1"},
      {"sale of a missing katana", "", fullGem, [](KatanaRecords& k) { k.sellKatana("Kt1", false); }, "Kt1"},
      {"sale of a short record", "Kt1|Katana 1|img|5", fullGem,
       [](KatanaRecords& k) { k.sellKatana("Kt1", true); }, "Kt1"},
      {"sale with no hit points", "Kt1|Katana 1|img|5||5|1|1", fullGem,
       [](KatanaRecords& k) { k.sellKatana("Kt1", false); }, "Kt1"},
      {"socket into a short record", "Kt1|Katana 1|img|5|5|5|1|1|0|0|1|150", fullGem,
       [](KatanaRecords& k) { k.socketGem("Kt1", "Gem1"); }, "Kt1"},
      {"socket of a gem without a record", katanaRecord(1, 5, 5, 1, 1), "",
       [](KatanaRecords& k) { k.socketGem("Kt1", "Gem1"); }, "Gem1"},
      {"socket of a short gem", katanaRecord(1, 5, 5, 1, 1), "Gem1|img|1|25|0",
       [](KatanaRecords& k) { k.socketGem("Kt1", "Gem1"); }, "Gem1"},
      {"socket of a gem of no colour", katanaRecord(1, 5, 5, 1, 1), "Gem1|img|1|25|0|9",
       [](KatanaRecords& k) { k.socketGem("Kt1", "Gem1"); }, "Gem1"},
      {"effect from a gem without a record", "Kt1|Katana 1|img|5|5|5|1|1|0|Gem1|1|150|10", "",
       [](KatanaRecords& k) {
         // This parse must succeed without logging, so that the one line counted below comes from
         // completeEffect.
         KatanaRecord katana = *KatanaRecord::parse(currentSaveStore().getString("Kt1"), "Kt1", "test");
         k.completeEffect(katana);
       },
       "Gem1"},
      {"effect from a gem of no colour", "Kt1|Katana 1|img|5|5|5|1|1|0|Gem1|1|150|10", "Gem1|img|1|25|0|-1",
       [](KatanaRecords& k) {
         KatanaRecord katana = *KatanaRecord::parse(currentSaveStore().getString("Kt1"), "Kt1", "test");
         k.completeEffect(katana);
       },
       "Gem1"},
  };
  for (const auto& c : cases) {
    store->setString("Kt1", c.katanaRecord);
    store->setString("Gem1", c.gemRecord);
    store->setString("kListID", "Kt1");
    store->setInt("kcoin", 3);
    // Cleared after the set-up, so that the count covers the operation alone.
    clearLog();
    c.operation(records);
    // Katana, gem, list and coins are all compared, since an operation that stopped halfway could
    // have changed one of them before failing.
    EXPECT_EQ(store->getString("Kt1"), c.katanaRecord) << c.what;
    EXPECT_EQ(store->getString("Gem1"), c.gemRecord) << c.what;
    EXPECT_EQ(store->getString("kListID"), "Kt1") << c.what;
    EXPECT_EQ(store->getInt("kcoin"), 3) << c.what;
    ASSERT_EQ(logLines().size(), 1u) << c.what;
    // The line must name the record at fault: a bad gem is logged under Gem1, even though the
    // operation was called on Kt1.
    EXPECT_NE(logLines()[0].find(c.key), std::string::npos) << logLines()[0];
  }
}

// A default record carries no id and so has no key to be stored under; the refusal leaves one log
// line.
TEST_F(KatanaRecordsTest, EditWithoutAnIdStoresNothing) {
  records.rewrite(KatanaRecord{});
  EXPECT_FALSE(store->contains(""));
  EXPECT_EQ(logLines().size(), 1u);
}

}  // namespace
