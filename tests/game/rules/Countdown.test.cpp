/*
 * Checks, in two tables, how an end time and a current time become minutes and seconds left, and
 * how such a pair is written out.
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

TEST_F(CountdownTest, TimeRemainSplitsAPositiveDifferenceIntoMinutesAndSeconds) {
  // The sign is judged on the wrapped difference: 5 - 130 gives zeros, but INT_MIN - INT_MAX wraps
  // modulo 2^32 to 1, hence one second.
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

TEST_F(CountdownTest, CountdownTextPadsSecondsAndSwitchesToHoursFromAnHour) {
  // Minutes are padded only once hours appear, and hours have no cap here: 6000 minutes read as
  // 100.
  const struct {
    float minutes, seconds;
    const char* shown;
  } cases[] = {
      {0, 0, "0:00"},     {5, 0, "5:00"},     {4, 4, "4:04"},      {59, 59, "59:59"},
      {60, 0, "1:00:00"}, {61, 5, "1:01:05"}, {240, 0, "4:00:00"}, {6000, 7, "100:00:07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(countdownText({c.minutes, c.seconds}), c.shown) << c.minutes << ":" << c.seconds;
}

}  // namespace
