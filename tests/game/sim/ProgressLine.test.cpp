/*
 * Checks the status line of a simulated run, both its text and how it is written to a terminal or
 * a log.
 */
#include "game/sim/ProgressLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Time left is the time per day so far times the days left: 5.0 s / 100 * 265 = 13.25, shown as
// 13. At day 0 there is no rate yet, and 0 is shown.
TEST(ProgressLine, TellsTheDayTheWinsAndTheTimeLeft) {
  EXPECT_EQ(sim::ProgressLine::text("easy", 100, 365, 98, 5.0),
            "easy: day 100 of 365, 98 wins, 5.0 s elapsed, about 13 s left");
  EXPECT_EQ(sim::ProgressLine::text("hell", 0, 10, 0, 0.0),
            "hell: day 0 of 10, 0 wins, 0.0 s elapsed, about 0 s left");
}

TEST(ProgressLine, RewritesItselfOnATerminalAndPrintsALineATenthElsewhere) {
  std::ostringstream terminal, log;
  sim::ProgressLine onTerminal(terminal, true, "easy", 40);
  sim::ProgressLine inLog(log, false, "easy", 40);
  for (int day = 1; day <= 40; ++day) {
    onTerminal.update(day, day, day * 0.1);
    inLog.update(day, day, day * 0.1);
  }
  onTerminal.finish();
  inLog.finish();
  const std::string shown = terminal.str();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\r'), 40);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
  // A tenth of 40 days is 4, so lines come on day 1 and on days 4, 8 and so on up to 40.
  const std::string logged = log.str();
  // The first day, then each tenth of the run.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 11);
  EXPECT_EQ(logged.find('\r'), std::string::npos);
}

}  // namespace
