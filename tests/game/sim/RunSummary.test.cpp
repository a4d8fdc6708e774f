/*
 * Checks the totals a run collects from its day records, both through the getters and as text in
 * the JSON output.
 */
#include "game/sim/RunSummary.h"

#include <gtest/gtest.h>

#include <string>

#include "game/sim/Modes.h"

namespace {

sim::DayRecord day(int number, bool won, int rooms, long long waveCoins = 0) {
  sim::DayRecord r;
  r.day = number;
  r.mode = sim::kEasy;
  r.won = won;
  r.rooms = rooms;
  r.ledger.earn(sim::Earning::Wave, waveCoins);
  return r;
}

TEST(RunSummary, FindsTheFirstLossTheLongestStreakAndTheDaysEachRoomTook) {
  sim::RunSummary summary;
  // Won, won, lost, won x3, lost; a second room on day 1, a third and a fourth together on day 5.
  const bool results[] = {true, true, false, true, true, true, false};
  const int rooms[] = {2, 2, 2, 2, 4, 4, 4};
  // Each day earns 10 from waves, 70 in all, so the 10.00 expected in the JSON is the mean per
  // day.
  for (int i = 0; i < 7; ++i) summary.add(day(i + 1, results[i], rooms[i], 10));
  EXPECT_EQ(summary.days(), 7);
  EXPECT_EQ(summary.wins(), 5);
  EXPECT_EQ(summary.firstLoss(), 3);
  EXPECT_EQ(summary.longestStreak(), 3);
  // Days from one room opening to the next: the second room came on day 1, the third 4 days later
  // and the fourth on that same day, hence 0.
  EXPECT_EQ(summary.daysPerRoom(), (std::vector<int>{1, 4, 0}));
  const std::string json = summary.json(sim::kEasy, sim::RunEnd::DaysPlayed, 1.5);
  EXPECT_NE(json.find("\"first_loss\": 3,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"wave\": 10.00"), std::string::npos) << json;
  EXPECT_NE(json.find("\"days_per_room\": [1, 4, 0],"), std::string::npos) << json;
}

TEST(RunSummary, AStartFromASaveCountsOnlyTheRoomsOpenedInTheRun) {
  sim::RunSummary summary(3);
  summary.add(day(40, true, 3));
  summary.add(day(41, true, 4));
  // The run starts with three rooms, so only the fourth counts. It took 2 days, counted from the
  // start of the run and not from the day numbers 40 and 41.
  EXPECT_EQ(summary.daysPerRoom(), (std::vector<int>{2}));
  EXPECT_FALSE(summary.firstLoss().has_value());
  EXPECT_NE(summary.json(sim::kEasy, sim::RunEnd::GameOver, 0).find("\"first_loss\": null,"),
            std::string::npos);
}

}  // namespace
