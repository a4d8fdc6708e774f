/*
 * Drives the FastCode singleton against the fixture's store, audio, host, clock and random
 * generator, and reads the outcome back as stored keys and recorded calls. Random results are
 * predicted by a second generator with the same seed that is stepped in lockstep, so the tests
 * notice a changed number of draws as well as a changed result. For the music and sound switches a
 * stored 1 means silenced and 0 means playing. The last test needs no fixture and checks the two
 * free functions that read leading numbers from record fields.
 */
#include "game/FastCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "game/LanguageManager.h"
#include "tests/game/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class FastCodeTest : public GameFixture {
 protected:
  // Initialised after the GameFixture base is constructed but before SetUp runs, so it must not
  // depend on anything SetUp prepares.
  FastCode& fast = *FastCode::getInstance();
};

// An item ends at each separator, and what follows the last one counts only if it is not empty. So
// "|" is one empty item, "||" is two, and "a||b" keeps the gap in the middle.
TEST_F(FastCodeTest, SplitCutsAtEachSeparatorAndDropsOnlyATrailingEmptyItem) {
  const struct {
    std::string text;
    Items items;
  } cases[] = {
      {"", {}},      {"a", {"a"}},         {"a|b", {"a", "b"}}, {"|a", {"", "a"}}, {"a||b", {"a", "", "b"}},
      {"a|", {"a"}}, {"a|b|", {"a", "b"}}, {"|", {""}},         {"||", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(fast.splitString(c.text, '|'), c.items) << "'" << c.text << "'";
  EXPECT_EQ(fast.splitString("0.50000-12.25000", '-'), (Items{"0.50000", "12.25000"}));
}

TEST_F(FastCodeTest, JoinPutsOneSeparatorBetweenItems) {
  const struct {
    Items items;
    std::string text;
  } cases[] = {
      {{}, ""}, {{"a"}, "a"}, {{"a", "", "b"}, "a||b"}, {{"", "b"}, "|b"}, {{"a", ""}, "a|"},
  };
  for (const auto& c : cases) EXPECT_EQ(fast.dataToString(c.items), c.text);
  // Joining {"a", ""} gives "a|", which splits into one item, so split does not undo join for such
  // a list.
  EXPECT_EQ(fast.splitString(fast.dataToString({"a", ""}), '|'), Items{"a"})
      << "a trailing empty item is lost";
}

TEST_F(FastCodeTest, AppendStartsAListWithTheItemAndOtherwiseAddsSeparatorAndItem) {
  fast.savelistData("kList", "x");
  EXPECT_EQ(store->getString("kList"), "x");
  fast.savelistData("kList", "y");
  EXPECT_EQ(store->getString("kList"), "x|y");
  // An empty item still adds its separator to a list that has content: "x|y" becomes "x|y|", which
  // splits into the same two items as before.
  fast.savelistData("kList", "");
  EXPECT_EQ(store->getString("kList"), "x|y|");
  EXPECT_EQ(fast.splitString(store->getString("kList"), '|'), (Items{"x", "y"}));

  fast.savelistData("kEmpty", "");
  EXPECT_EQ(store->getString("kEmpty", "unset"), "");
}

// The name "missing" has no stored value and must not disturb the removal of the others. Reading
// "a" with default 5 tells a removed key from its old value 1.
TEST_F(FastCodeTest, DeleteRemovesEveryNamedKeyAndLeavesOthers) {
  store->setInt("a", 1);
  store->setString("b", "x");
  store->setInt("keep", 2);
  fast.deleteLsavedData({"a", "b", "missing"});
  EXPECT_EQ(store->getInt("a", 5), 5);
  EXPECT_FALSE(store->contains("b"));
  EXPECT_EQ(store->getInt("keep"), 2);
}

// The roll's own value, worked out from a second generator with the same seed.
float expectedRoll(std::mt19937& oracle) {
  // The draws stand in separate statements because operands of one expression may be evaluated in
  // either order, and the first draw has to be the low half of the 64-bit value.
  const double a = oracle();
  const double b = oracle();
  // The fraction is a + b * 2^32 over 2^64, scaled to the range 0.01 to 100.1. With a = 0 and b =
  // 2147483648 it is 0.5, so the roll is 0.01 + 50.045 = 50.055.
  return static_cast<float>(0.01 + 100.09 * ((a + b * 4294967296.0) / 18446744073709551616.0));
}

// Even calls pass the drawn value itself as the chance, which must succeed because the comparison
// includes equality. Odd calls pass the next smaller float, which must fail, so the boundary is
// pinned to a single float step.
TEST_F(FastCodeTest, RollSucceedsExactlyWhenTheDrawnValueIsAtMostTheChance) {
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 200; ++i) {
    const float r = expectedRoll(oracle);
    if (i % 2 == 0) {
      EXPECT_TRUE(fast.getranDom(r)) << "call " << i << " r " << r;
    } else {
      EXPECT_FALSE(fast.getranDom(std::nextafter(r, 0.0f))) << "call " << i << " r " << r;
    }
  }
  // Both generators give the same next number only if the 200 rolls used 400 draws.
  EXPECT_EQ(random.next(), oracle()) << "every roll takes exactly two draws";
}

TEST_F(FastCodeTest, RollAtTheEndsOfItsRangeIsFixedButStillTakesTwoDraws) {
  std::mt19937 oracle(kSeed);
  const int calls = 500;
  for (int i = 0; i < calls; ++i) {
    EXPECT_FALSE(fast.getranDom(0.0f));
    EXPECT_TRUE(fast.getranDom(100.1f));
    EXPECT_TRUE(fast.getranDom(250.0f));
  }
  // Three rolls per pass, two draws per roll and 500 passes make 3000 draws to skip. A roll that
  // returned early for a certain result would leave the generators out of step.
  oracle.discard(3 * 2 * calls);
  EXPECT_EQ(random.next(), oracle());
}

// The range reaches 100.1, so a chance of 50 covers slightly less than half of it: (50 - 0.01) /
// 100.09 is about 0.499.
TEST_F(FastCodeTest, RollAtFiftySucceedsWhenTheDrawFallsInTheLowerHalf) {
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fast.getranDom(50.0f), expectedRoll(oracle) <= 50.0f);
}

// A difference of 125 seconds becomes 2 minutes and 5 seconds, and a negative one becomes zero for
// both. The expected result for INT_MIN and INT_MAX is their difference modulo 2^32, which is 1
// second.
TEST_F(FastCodeTest, TimeRemainSplitsAPositiveDifferenceIntoMinutesAndSeconds) {
  const struct {
    int end, now;
    float minutes, seconds;
  } cases[] = {
      {130, 5, 2, 5}, {5, 5, 0, 0}, {5, 130, 0, 0}, {60, 0, 1, 0}, {61, 60, 0, 1}, {INT_MIN, INT_MAX, 0, 1},
  };
  for (const auto& c : cases) {
    const auto [minutes, seconds] = fast.getTimeRemain(c.end, c.now);
    EXPECT_EQ(minutes, c.minutes) << c.end << " - " << c.now;
    EXPECT_EQ(seconds, c.seconds) << c.end << " - " << c.now;
  }
}

TEST_F(FastCodeTest, MusicSwitchStopsAtOnceButRestartsOnlyWhenAskedToPlay) {
  fast.PlaybgMusic();
  fast.MusicOnOff();
  EXPECT_EQ(store->getInt("kmusic"), 1);
  fast.PlaybgMusic();
  fast.MusicOnOff();
  EXPECT_EQ(store->getInt("kmusic"), 0);
  // Two entries show that playing while switched off started nothing, and that switching on again
  // did not start the track by itself.
  EXPECT_EQ(audio.calls, (Items{"music loop sound/Misu.wav", "stop music"}));
  fast.PlaybgMusic();
  EXPECT_EQ(audio.calls.back(), "music loop sound/Misu.wav");
}

TEST_F(FastCodeTest, SoundSwitchSilencesEffects) {
  fast.PlaySoundEffec("sound/a.wav");
  fast.soundOnOff();
  EXPECT_EQ(store->getInt("ksound"), 1);
  fast.PlaySoundEffec("sound/b.wav");
  fast.soundOnOff();
  EXPECT_EQ(store->getInt("ksound"), 0);
  fast.PlaySoundEffec("sound/c.wav");
  EXPECT_EQ(audio.calls, (Items{"effect sound/a.wav", "effect sound/c.wav"}));
}

// Each read passes the opposite of the expected value as its default, so a switch that wrote
// nothing would fail the check.
TEST_F(FastCodeTest, TextSwitchesStartOnAndFlip) {
  fast.textDameOnOffs();
  fast.textCoinOnOffs();
  EXPECT_FALSE(store->getBool("kTextDame", true));
  EXPECT_FALSE(store->getBool("kTextCoin", true));
  fast.textDameOnOffs();
  EXPECT_TRUE(store->getBool("kTextDame", false));
  EXPECT_FALSE(store->getBool("kTextCoin", true));
}

TEST_F(FastCodeTest, EachWeekdaySetsExactlyOneDayKeyAndPairsItsTexts) {
  const struct {
    int weekday;
    const char* key;
    int value;
    const char* dayKey;
    const char* effectKey;
  } cases[] = {
      {0, "kDBKatana", 5, "dsun", "effSun"}, {1, "kDBEnergy", 1, "dmon", "effMon"},
      {2, "kDBEnergy", 1, "dtue", "effMon"}, {3, "kDBMine", 5, "dwed", "effWed"},
      {4, "kDBMine", 5, "dthu", "effWed"},   {5, "kDBGem", 5, "dfri", "effFri"},
      {6, "kDBGem", 5, "dsat", "effFri"},
  };
  const char* dayKeys[] = {"kDBKatana", "kDBEnergy", "kDBMine", "kDBGem"};
  LanguageManager* language = LanguageManager::getInstance();
  for (const auto& c : cases) {
    // 4 January 1970 was a Sunday; noon keeps the date clear of any zone edge.
    clock.set((3 + c.weekday) * 86400 + 12 * 3600);
    // The expected keys depend on the local weekday, so a case stops here if the clock's zone
    // moved the date.
    ASSERT_EQ(clock.localTime().weekday, c.weekday);
    // All four keys start at 9, so a key belonging to another day has to be removed, not merely
    // left unwritten.
    for (const char* key : dayKeys) store->setInt(key, 9);
    fast.setDailyEfeectB();
    for (const char* key : dayKeys) {
      if (std::string(key) == c.key) {
        EXPECT_EQ(store->getInt(key), c.value) << c.weekday;
      } else {
        EXPECT_FALSE(store->contains(key)) << c.weekday << " " << key;
      }
    }
    EXPECT_EQ(fast.getDailyEfeectStr(),
              language->getStringForKey(c.dayKey) + ": " + language->getStringForKey(c.effectKey));
  }
}

TEST_F(FastCodeTest, FullAdCallsItsHostMethod) {
  fast.showFullAds();
  EXPECT_EQ(host.calls, Items{"call showAdFull"});
}

// The oracle draws once per call, in step with the generator the code uses. The count at the end
// makes sure a three came up within the 40 draws; otherwise the rarer branch would go untested.
TEST_F(FastCodeTest, RewardAdPicksChartboostOnlyOnADrawOfThree) {
  engine::Random oracle(kSeed);
  Items expected;
  for (int i = 0; i < 40; ++i) {
    expected.push_back(oracle.uniformInt(1, 5) == 3 ? "call showAdchartboost" : "call showAdPopup");
    fast.showRewardVideoAds();
  }
  EXPECT_EQ(host.calls, expected);
  EXPECT_NE(std::count(expected.begin(), expected.end(), "call showAdchartboost"), 0);
}

TEST_F(FastCodeTest, StorePagesOpenTheConfiguredAddresses) {
  fast.RateGame();
  fast.moreGame();
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "open https://play.google.com/store/apps/details?id=org.tamahagane.game");
  EXPECT_EQ(host.calls[1], "open https://play.google.com/store/apps/developer?id=Tamahagane");

  // Addresses stored after the first calls must take effect on the next ones, so they have to be
  // looked up at each call.
  store->setString("settingRateUrl", "https://example.org/rate");
  store->setString("settingMoreUrl", "https://example.org/more");
  fast.RateGame();
  fast.moreGame();
  EXPECT_EQ(host.calls[2], "open https://example.org/rate");
  EXPECT_EQ(host.calls[3], "open https://example.org/more");
}

// Parsing skips a leading blank and stops at the first character that does not fit, so " 7x" is 7
// and "6.75" is 6. A field must have a digit before any point, and a number too large for int
// yields no value instead of a clipped one.
TEST(RecordFieldParsing, ReadsLeadingDigitsAndRefusesFieldsWithout) {
  const struct {
    const char* field;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},
      {"6.75", 6},
      {"-1", -1},
      {"0", 0},
      {" 7x", 7},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {".5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLeadingInt(c.field), c.value) << "'" << c.field << "'";
  EXPECT_EQ(parseLeadingReal("0.20"), 0.2);
  EXPECT_EQ(parseLeadingReal("1"), 1.0);
  EXPECT_EQ(parseLeadingReal("x1"), std::nullopt);
  // The C library's strtod accepts "nan" as a number, so refusing it takes a rule beyond plain
  // conversion.
  EXPECT_EQ(parseLeadingReal("nan"), std::nullopt);
}

}  // namespace
