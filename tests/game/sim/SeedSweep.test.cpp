/*
 * Checks how day tables of single runs are read and then gathered over several seeds into bands
 * per day and a JSON summary. The text goes through readDayTable, which gives one run per mode or
 * an error; the runs are added to a sweep, and the sweep writes both outputs. The expected figures
 * are worked out by hand from three short tables, which differ in length and in losses so that
 * ended runs and missing values are covered.
 */
#include "game/sim/SeedSweep.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three seeds of Easy: the first loses day 2 and plays on, the second's core falls on day 3, the
// third wins all four days.
const char* const kTables[] = {
    "day,mode,result,balance,earned_login\n"
    "1,easy,win,10,500\n2,easy,loss,10,0\n3,easy,win,40,0\n4,easy,win,50,1000\n",
    "day,mode,result,balance,earned_login\n"
    "1,easy,win,20,500\n2,easy,win,20,0\n3,easy,loss,20,0\n",
    "day,mode,result,balance,earned_login\n"
    "1,easy,win,30,500\n2,easy,win,30,0\n3,easy,win,60,0\n4,easy,win,70,1000\n",
};

sim::SeedSweep threeSeeds() {
  sim::SeedSweep sweep;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    std::string error;
    auto runs = sim::readDayTable(kTables[seed - 1], seed, error);
    EXPECT_TRUE(runs) << error;
    if (!runs) continue;
    // The tables have no column for a game over, so the flag is set by hand, before the run is
    // added to the sweep.
    EXPECT_EQ(runs->size(), 1u);
    (*runs)[0].gameOver = seed == 2;
    sweep.add((*runs)[0]);
  }
  return sweep;
}

// The line break put before the start keeps a match from beginning in the middle of a line, and
// also means the header on the first line is never found.
std::string lineOf(const std::string& table, const std::string& start) {
  const auto at = table.find("\n" + start);
  if (at == std::string::npos) return "";
  return table.substr(at + 1, table.find('\n', at + 1) - at - 1);
}

TEST(SeedSweep, BandsCountTheRunsAliveAndTheirPercentilesDayByDay) {
  // Percentiles are interpolated between sorted values: for 10, 20 and 30 the p10 lies 0.2 of a
  // step above the lowest, at 12. "alive" is a share of all three seeds, but "won" only of those
  // that fought: on day 4 that is 2/3 and 2/2.
  const std::string bands = threeSeeds().bandsTable();
  EXPECT_EQ(bands.substr(0, bands.find('\n')),
            "mode,day,runs,alive,won,balance_p10,balance_p50,balance_p90,"
            "earned_login_p10,earned_login_p50,earned_login_p90");
  // Day 2: all three fought, one lost; balances 10, 20, 30.
  EXPECT_EQ(lineOf(bands, "easy,2,"), "easy,2,3,1.00,0.67,12.00,20.00,28.00,0.00,0.00,0.00");
  // Day 3: the second seed's core fell, so two of three are alive after it.
  EXPECT_EQ(lineOf(bands, "easy,3,"), "easy,3,3,0.67,0.67,24.00,40.00,56.00,0.00,0.00,0.00");
  // Day 4: only the two survivors fought it.
  EXPECT_EQ(lineOf(bands, "easy,4,"), "easy,4,2,0.67,1.00,52.00,60.00,68.00,1000.00,1000.00,1000.00");
  // No run reached day 5, so the table has no row for it.
  EXPECT_EQ(lineOf(bands, "easy,5,"), "");
}

TEST(SeedSweep, SummarySpreadsTheEndDayAndTheFirstLossOverTheSeeds) {
  const std::string json = threeSeeds().json();
  // The seed that never lost is null in the list and left out of the percentiles: 2 and 3 alone
  // give a p10 of 2.10. The end days sort to 3, 4, 4, hence 3.20.
  for (const char* part :
       {"\"seeds\": [1, 2, 3]", "\"game_overs\": 1", "\"end_days\": [4, 3, 4]",
        "\"end_day\": {\"p10\": 3.20, \"p50\": 4.00, \"p90\": 4.00}", "\"first_losses\": [2, 3, null]",
        "\"never_lost\": 1", "\"first_loss\": {\"p10\": 2.10, \"p50\": 2.50, \"p90\": 2.90}",
        // Per seed 1500/4, 500/3 and 1500/4 a day, then their mean.
        "\"earned_login\": 305.56"})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

TEST(SeedSweep, ASweepWithoutALossHasNoFirstLossBands) {
  sim::SeedSweep sweep;
  std::string error;
  sweep.add((*sim::readDayTable(kTables[2], 3, error))[0]);
  // With no loss to spread, the whole entry is null instead of an object of percentiles.
  EXPECT_NE(sweep.json().find("\"first_loss\": null,"), std::string::npos) << sweep.json();
}

TEST(SeedSweep, ADayTableThatDoesNotReadIsRefusedWithItsLine) {
  struct Case {
    const char* table;
    const char* error;
  };
  const Case cases[] = {
      {"", "the day table is empty"},
      {"mode,day\neasy,1\n", "the day table's first column is not the day"},
      {"day,mode,result\n1,easy,win\n2,easy\n", "line 3 has 2 fields, not 3"},
      {"day,mode,result,balance\n1,easy,win,lots\n", "line 2: lots is not a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(sim::readDayTable(c.table, 1, error)) << c.table;
    EXPECT_EQ(error, c.error) << c.table;
  }
}

TEST(SeedSweep, ATableOfSeveralModesGivesARunPerMode) {
  std::string error;
  // Rows are split by mode, so the day may start again at 1 for hard, and each run has its own
  // first loss.
  const auto runs = sim::readDayTable("day,mode,result\n1,easy,win\n2,easy,loss\n1,hard,loss\n", 4, error);
  ASSERT_TRUE(runs) << error;
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ((*runs)[0].mode, "easy");
  EXPECT_EQ((*runs)[0].lastDay(), 2);
  EXPECT_EQ((*runs)[0].firstLoss(), 2);
  EXPECT_EQ((*runs)[1].mode, "hard");
  EXPECT_EQ((*runs)[1].firstLoss(), 1);
  EXPECT_EQ((*runs)[1].seed, 4u);
}

}  // namespace
