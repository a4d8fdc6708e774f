/*
 * Checks the quest rules against the fixture's store. A quest has a progress counter and a
 * completion count under separate keys; the completion count sets the target and, for some quests,
 * the reward. claim() raises the completion count and leaves the counter alone, so progress
 * carries over to the next target.
 */
#include "game/rules/Quests.h"

#include <gtest/gtest.h>

#include "game/text/Languages.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;

class QuestsTest : public GameFixture {
 protected:
  Quests& quests = Quests::current();
};

TEST_F(QuestsTest, AFreshStoreHasTheFirstTargetsAndNothingToClaim) {
  // Indexed by quest id, so it needs one entry for each id below Quests::questCount.
  const float targets[] = {10, 10, 10, 10, 100, 10, 5, 3, 20, 20, 20, 5, 1};
  for (int id = 0; id < Quests::questCount; ++id) {
    EXPECT_EQ(quests.progress(id), (std::pair<float, float>{0, targets[id]})) << id;
    EXPECT_FALSE(quests.isClaimable(id)) << id;
  }
  EXPECT_EQ(quests.description(12), Languages::current().textForKey("qRate") + "\n (0/1)");
}

// Apart from the rating quest, targets are the first target times completions + 1, so 10 levers
// become 30 after two claims. Kills and coins grow with the square: 10 * 3 * 3 = 90 kills after
// two.
TEST_F(QuestsTest, TargetsGrowWithTheCompletionCount) {
  const struct {
    int id;
    const char* completionKey;
    int completions;
    float target;
  } cases[] = {
      {0, "TotalLever", 2, 30},
      {1, "TotalKataLever", 1, 20},
      {2, "TotalUpdate", 4, 50},
      {3, "TotalKill", 1, 40},
      {3, "TotalKill", 2, 90},
      {4, "TotalCoin", 1, 400},
      {5, "TotalMine", 3, 40},
      {6, "TotalGem", 3, 20},
      {7, "TotalDayLogin", 1, 6},
      {8, "LongestSurviveEasy", 1, 40},
      {10, "LongestSurviveHell", 2, 60},
      {11, "TotalAdsWatched", 2, 15},
      {12, "RateGame", 5, 1},
  };
  for (const auto& c : cases) {
    store->setInt(c.completionKey, c.completions);
    EXPECT_EQ(quests.progress(c.id).second, c.target) << c.id << " after " << c.completions;
  }
}

TEST_F(QuestsTest, SurvivalAndAdRewardsGrowFromTheThirdClaim) {
  const struct {
    int id;
    const char* completionKey;
    int base;
  } cases[] = {
      {8, "LongestSurviveEasy", 300},
      {9, "LongestSurviveHard", 500},
      {10, "LongestSurviveHell", 800},
      {11, "TotalAdsWatched", 500},
  };
  for (const auto& c : cases) {
    std::vector<int> rewards;
    // The reward is the base times the completion count, but at least the base: counts 0, 1, 2 and
    // 3 pay 300, 300, 600 and 900 for quest 8.
    for (int claim = 0; claim < 4; ++claim) {
      rewards.push_back(quests.reward(c.id));
      quests.claim(c.id);
    }
    EXPECT_EQ(rewards, (std::vector<int>{c.base, c.base, 2 * c.base, 3 * c.base})) << c.id;
    EXPECT_EQ(store->getInt(c.completionKey), 4);
  }
}

TEST_F(QuestsTest, OtherRewardsStayFlat) {
  const int rewards[] = {100, 150, 500, 100, 100, 100, 150, 500};
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(quests.reward(id), rewards[id]) << id;
    // Two claims are needed to tell a flat reward from a growing one, which first rises at a count
    // of 2.
    quests.claim(id);
    quests.claim(id);
    EXPECT_EQ(quests.reward(id), rewards[id]) << id;
  }
  EXPECT_EQ(quests.reward(12), 1000);
}

TEST_F(QuestsTest, AClaimRaisesTheTargetSoOneCounterPaysOneStepAtATime) {
  store->setInt("qTotalKill", 10);
  EXPECT_TRUE(quests.isClaimable(3));
  quests.claim(3);
  EXPECT_EQ(quests.progress(3), (std::pair<float, float>{10, 40}));
  EXPECT_FALSE(quests.isClaimable(3));

  // The counter stays at 35 while the targets run 10, 20, 30, 40, so three claims pass and the
  // fourth is not offered.
  store->setInt("qTotalLever", 35);
  std::vector<bool> claimable;
  for (int claim = 0; claim < 4; ++claim) {
    claimable.push_back(quests.isClaimable(0));
    if (claimable.back()) quests.claim(0);
  }
  EXPECT_EQ(claimable, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(store->getInt("TotalLever"), 3);
}

TEST_F(QuestsTest, ACompletionCountAtTheLargestNumberStaysThere) {
  // One more completion would overflow an int, so claim() leaves the count as it is.
  store->setInt("TotalLever", 2147483647);
  quests.claim(0);
  EXPECT_EQ(store->getInt("TotalLever"), 2147483647);
  EXPECT_FALSE(quests.isClaimable(0));
}

TEST_F(QuestsTest, RatingQuestIsNeverClaimable) {
  for (int rated : {0, 1, 5}) {
    store->setInt("qRateGame", rated);
    EXPECT_FALSE(quests.isClaimable(12)) << rated;
    EXPECT_EQ(quests.reward(12), 1000);
  }
}

TEST_F(QuestsTest, RowShowsTheTextAndTruncatedCounts) {
  store->setInt("qTotalGem", 3);
  store->setInt("TotalGem", 1);
  EXPECT_EQ(quests.description(6), Languages::current().textForKey("tGem") + "\n (3/10)");
}

TEST_F(QuestsTest, AnUnknownQuestIdChangesNothingAndIsLogged) {
  for (int id : {-1, 13}) {
    clearLog();
    EXPECT_EQ(quests.progress(id), (std::pair<float, float>{0, 0}));
    EXPECT_FALSE(quests.isClaimable(id));
    EXPECT_EQ(quests.reward(id), 0);
    EXPECT_EQ(quests.description(id), "");
    quests.claim(id);
    EXPECT_EQ(logLines().size(), 5u);
  }
  // Neither the reads nor claim() may write a key for an unknown id.
  EXPECT_TRUE(store->snapshot().empty());
}

}  // namespace
