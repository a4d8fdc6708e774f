/*
 * Checks the settings that shape a simulated player: when sessions come, which advertisements are
 * watched, when the tower is climbed and which purchases are ruled out. All of it is plain
 * computation on values built in the tests, with no store or stage. Sessions are numbered from 0
 * across days, so their place in the day follows from the count per day.
 */
#include "game/sim/PlayerSettings.h"

#include <gtest/gtest.h>

namespace {

using sim::Offer;
using Kind = Offer::Kind;

TEST(PlayerSettings, SessionsComeAtTheirGapsAndTheDayEndsAtTheFirstHourOfTheNext) {
  struct Case {
    sim::SessionTimes times;
    std::vector<double> hoursAfter;  // after the sessions 0, 1, 2, 3
  };
  // The first number is the gap in hours, the second the sessions a day. The last session waits
  // for the rest of the 24 hours: four sessions 2 hours apart use 6, which leaves 18.
  const Case cases[] = {
      {{}, {8, 8, 8, 8}},  // three a day, eight hours apart, as the simulator always played
      {{1, 2}, {1, 23, 1, 23}},
      {{5, 1}, {24, 24, 24, 24}},  // one a day: the gap does not count
      {{2, 4}, {2, 2, 2, 18}},
  };
  for (const Case& c : cases)
    for (int session = 0; session < 4; ++session)
      EXPECT_EQ(c.times.secondsAfter(session), c.hoursAfter[static_cast<std::size_t>(session)] * 3600)
          << c.times.perDay << " a day, " << c.times.gapHours << " h apart, after session " << session;
}

TEST(PlayerSettings, SessionsThatDoNotFitInADayAreRefused) {
  EXPECT_EQ((sim::SessionTimes{}).problem(), "");
  // Three sessions have two gaps of 12 hours, which fill the day and leave no time before the next
  // day's first session.
  EXPECT_EQ((sim::SessionTimes{12, 3}).problem(), "the sessions of a day do not fit in 24 hours");
  EXPECT_EQ((sim::SessionTimes{0, 2}).problem(), "sessions are some time apart");
  EXPECT_EQ((sim::SessionTimes{8, 0}).problem(), "a day has at least one session");
}

TEST(PlayerSettings, HabitsSayWhichAdvertisementsAreWatchedAndWhenTheTowerIsClimbed) {
  const sim::PlayHabits never;
  EXPECT_FALSE(never.watchesAd(sim::AdPlace::Wave, 0));
  EXPECT_FALSE(never.climbsTower(0));

  sim::PlayHabits habits;
  habits.adsPerSession = 2;
  habits.adPlaces = {sim::AdPlace::Energy};
  habits.towerEvery = 3;
  // The second argument is the number already watched in the session: with a limit of 2, one
  // watched leaves room for another and two do not.
  EXPECT_TRUE(habits.watchesAd(sim::AdPlace::Energy, 1));
  EXPECT_FALSE(habits.watchesAd(sim::AdPlace::Energy, 2));  // the session's are watched
  EXPECT_FALSE(habits.watchesAd(sim::AdPlace::Wave, 0));    // not where it watches
  // Session 0 counts as due, so an interval of 3 gives 0, 3 and 6.
  const bool climbs[] = {true, false, false, true, false, false, true};
  for (int session = 0; session < 7; ++session)
    EXPECT_EQ(habits.climbsTower(session), climbs[session]) << session;
}

TEST(PlayerSettings, APolicyLeavingOutAPurchaseChoosesAmongTheRest) {
  const std::vector<Offer> shop = {{Kind::Room, 40, -1, ""},
                                   {Kind::KatanaLevel, 10, -1, "Kt1"},
                                   {Kind::Upgrade, 20, 0, ""},
                                   {Kind::Upgrade, 30, 1, ""}};
  struct Case {
    std::vector<std::string> leftOut;
    Kind kind;
    int price;
  };
  const Case cases[] = {
      {{}, Kind::KatanaLevel, 10},
      {{"levels"}, Kind::Upgrade, 20},
      {{"levels", "damage"}, Kind::Upgrade, 30},
      {{"levels", "upgrades"}, Kind::Room, 40},
  };
  // 100 coins afford every offer, so only the left out names change the choice. "damage" removes
  // just the upgrade of row 0, leaving row 1 at 30, while "upgrades" removes both rows and leaves
  // the room.
  for (const Case& c : cases) {
    const sim::LeavingOut policy(sim::makePolicy("greedy"), c.leftOut);
    const auto bought = policy.nextPurchase(shop, 100);
    ASSERT_TRUE(bought) << c.leftOut.size();
    EXPECT_EQ(bought->kind, c.kind) << c.price;
    EXPECT_EQ(bought->price, c.price);
  }
  const sim::LeavingOut nothing(sim::makePolicy("greedy"), {"rooms", "levels", "upgrades"});
  EXPECT_FALSE(nothing.nextPurchase(shop, 100));
}

}  // namespace
