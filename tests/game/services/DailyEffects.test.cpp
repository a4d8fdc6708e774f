/*
 * Checks that applyTodaysEffect() leaves only the current weekday's bonus key in the store and
 * that todaysEffectText() joins the texts of that day and its effect.
 */
#include "game/services/DailyEffects.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/text/Languages.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class DailyEffectsTest : public GameFixture {};

TEST_F(DailyEffectsTest, EachWeekdaySetsExactlyOneDayKeyAndPairsItsTexts) {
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
  Languages* language = &Languages::current();
  for (const auto& c : cases) {
    // 4 January 1970 was a Sunday; noon keeps the date clear of any zone edge.
    clock.set((3 + c.weekday) * 86400 + 12 * 3600);
    // Day 0 of the clock is Thursday, 1 January 1970, hence the 3 above: weekday 2 gives day 5,
    // Tuesday 6 January. A wrong date stops the test here.
    ASSERT_EQ(clock.localTime().weekday, c.weekday);
    // 9 stands for leftovers of an earlier day. It matches no expected value, so today's key must
    // be rewritten and the other three removed.
    for (const char* key : dayKeys) store->setInt(key, 9);
    applyTodaysEffect();
    for (const char* key : dayKeys) {
      if (std::string(key) == c.key) {
        EXPECT_EQ(store->getInt(key), c.value) << c.weekday;
      } else {
        EXPECT_FALSE(store->contains(key)) << c.weekday << " " << key;
      }
    }
    EXPECT_EQ(todaysEffectText(), language->textForKey(c.dayKey) + ": " + language->textForKey(c.effectKey));
  }
}

}  // namespace
