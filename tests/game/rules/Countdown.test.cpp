/*
 * Checks how the time left until an end time is split into minutes and seconds.
 */
#include "game/rules/Countdown.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class CountdownTest : public GameFixture {};

// 130 - 5 = 125 gives 2:05, and an end time already passed gives 0:00. In the last row the
// difference, -4294967295, wraps in 32 bits to 1, hence one second.
TEST_F(CountdownTest, TimeRemainSplitsAPositiveDifferenceIntoMinutesAndSeconds) {
  const struct {
    int end, now;
    float minutes, seconds;
  } cases[] = {
      {130, 5, 2, 5}, {5, 5, 0, 0}, {5, 130, 0, 0}, {60, 0, 1, 0}, {61, 60, 0, 1}, {INT_MIN, INT_MAX, 0, 1},
  };
  for (const auto& c : cases) {
    const auto [minutes, seconds] = minutesAndSecondsLeft(c.end, c.now);
    EXPECT_EQ(minutes, c.minutes) << c.end << " - " << c.now;
    EXPECT_EQ(seconds, c.seconds) << c.end << " - " << c.now;
  }
}

}  // namespace
