/*
 * Checks the exact calls that showing ads and opening store pages make on the fixture's host,
 * which records them as text in order.
 */
#include "game/services/HostCalls.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class HostCallsTest : public GameFixture {};

TEST_F(HostCallsTest, FullAdCallsItsHostMethod) {
  showInterstitialAd();
  EXPECT_EQ(host.calls, Items{"call showAdFull"});
}
TEST_F(HostCallsTest, RewardAdPicksChartboostOnlyOnADrawOfThree) {
  // Runs on the same seed as the fixture's generator, so both give the same draws as long as
  // showRewardedAd() takes exactly one from 1 to 5 per call.
  engine::Random oracle(kSeed);
  Items expected;
  for (int i = 0; i < 40; ++i) {
    expected.push_back(oracle.uniformInt(1, 5) == 3 ? "call showAdchartboost" : "call showAdPopup");
    showRewardedAd();
  }
  EXPECT_EQ(host.calls, expected);
  // Without a three among the 40 draws, the comparison would not cover the Chartboost branch.
  EXPECT_NE(std::count(expected.begin(), expected.end(), "call showAdchartboost"), 0);
}
TEST_F(HostCallsTest, StorePagesOpenTheConfiguredAddresses) {
  openRatePage();
  openMoreGamesPage();
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "open https://play.google.com/store/apps/details?id=org.tamahagane.game");
  EXPECT_EQ(host.calls[1], "open https://play.google.com/store/apps/developer?id=Tamahagane");

  // Addresses in the store replace the built-in ones from the next call on.
  store->setString("settingRateUrl", "https://example.org/rate");
  store->setString("settingMoreUrl", "https://example.org/more");
  openRatePage();
  openMoreGamesPage();
  EXPECT_EQ(host.calls[2], "open https://example.org/rate");
  EXPECT_EQ(host.calls[3], "open https://example.org/more");
}

}  // namespace
