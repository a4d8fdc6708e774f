#include "game/sim/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/app/GameApp.h"
#include "game/save/RecordList.h"
#include "game/sim/Modes.h"
#include "game/sim/Policy.h"
#include "tests/support/dungeon_fixture.h"

namespace {

// The whole game on a headless stage with the real assets, started from a fresh save as the
// platform starts it, and played by a policy.
class SimulationTest : public testing_game::DungeonFixture {
 protected:
  std::vector<sim::DayRecord> play(int days, int mode, const std::string& policyName, sim::RunEnd& end,
                                   const sim::PlayHabits& habits = {}) {
    store = engine::Store::inMemory();
    engine::Context& context = engine::Context::current();
    context.store = store.get();
    context.objects = std::make_shared<engine::RunObjects>();
    random.seed(kSeed);
    sim::SimServices services{&stage, &clock, store.get(), [this] {
                                app = std::make_unique<GameApp>();
                                app->launched();
                              }};
    const auto policy = sim::makePolicy(policyName);
    std::vector<sim::DayRecord> rows;
    end = sim::Simulation(services, *policy, mode, {}, habits).run(days, [&rows](const sim::DayRecord& r) {
      rows.push_back(r);
    });
    return rows;
  }

  // The table as written, without the wall time, which no two runs share.
  static std::vector<std::string> tableOf(const std::vector<sim::DayRecord>& rows) {
    std::vector<std::string> lines = {sim::dayTableHeader()};
    // Taken by value, so zeroing the wall time leaves the caller's records as they were.
    for (sim::DayRecord r : rows) {
      r.wallSeconds = 0;
      lines.push_back(sim::dayTableRow(r));
    }
    return lines;
  }

  std::unique_ptr<GameApp> app;
};

TEST_F(SimulationTest, TwentyDaysFromAFreshSaveAreTheSameTwiceAndKeepTheRules) {
  sim::RunEnd end{};
  const auto rows = play(20, sim::kHell, "greedy", end);
  sim::RunEnd again{};
  // Both runs go through the same fixture, so state left over from the first would show here as a
  // difference.
  EXPECT_EQ(tableOf(play(20, sim::kHell, "greedy", again)), tableOf(rows));
  EXPECT_EQ(again, end);

  ASSERT_FALSE(rows.empty());
  int bestDay = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const sim::DayRecord& r = rows[i];
    // Days count from 1 without a gap: row 0 is day 1 and row 19 is day 20.
    EXPECT_EQ(r.day, static_cast<int>(i) + 1);
    EXPECT_EQ(r.mode, sim::kHell);
    EXPECT_GE(r.balance, 0) << "day " << r.day;
    // The wave's end records the day fought as the mode's best, won or lost.
    bestDay = std::max(bestDay, r.day);
    EXPECT_EQ(r.bestDay, bestDay) << "day " << r.day;
    EXPECT_EQ(r.ledger.missedTaps, 0) << "day " << r.day;
  }
  EXPECT_EQ(end, sim::RunEnd::DaysPlayed);
  EXPECT_EQ(rows.size(), 20u);
}

TEST_F(SimulationTest, EachPolicyForgesPlacesAndFights) {
  for (const std::string& policy : sim::policyNames()) {
    sim::RunEnd end{};
    const auto rows = play(4, sim::kEasy, policy, end);
    ASSERT_EQ(rows.size(), 4u) << policy;
    EXPECT_EQ(end, sim::RunEnd::DaysPlayed) << policy;
    int forged = 0, wins = 0;
    for (const sim::DayRecord& r : rows) {
      forged += r.ledger.forged;
      wins += r.won;
      EXPECT_GT(r.katanasPlaced, 0) << policy << " day " << r.day;
      EXPECT_GT(r.placedDamage, 0) << policy << " day " << r.day;
      EXPECT_GE(r.creeps, 1) << policy << " day " << r.day;
      EXPECT_GT(r.creepHp, 0) << policy << " day " << r.day;
      EXPECT_GT(r.ledger.earned[static_cast<std::size_t>(sim::Earning::Wave)], 0)
          << policy << " day " << r.day;
    }
    // Forging and winning are asked of the four days together, while placing katanas and earning
    // from the wave are asked of each day.
    EXPECT_GT(forged, 0) << policy;
    EXPECT_GT(wins, 0) << policy;
    // The first session takes the login bonus of a first start.
    EXPECT_EQ(rows[0].ledger.earned[static_cast<std::size_t>(sim::Earning::Login)], 500) << policy;
  }
}

// The wave's advertisement is offered on won days that are multiples of 3 or 5 and pays 1.3 to 3
// times the wave's coins (at least one a day number, at most what the wave paid); the mine's come when the
// energy runs short, each as often as allowed.
TEST_F(SimulationTest, APlayerWatchesTheAdvertisementsItsHabitsAllowWhereTheGameOffersThem) {
  sim::RunEnd end{};
  const auto without = play(6, sim::kEasy, "greedy", end);
  sim::PlayHabits wave;
  wave.adsPerSession = 1;
  wave.adPlaces = {sim::AdPlace::Wave};
  const auto waveRows = play(6, sim::kEasy, "greedy", end, wave);
  ASSERT_EQ(waveRows.size(), 6u);
  for (const sim::DayRecord& r : waveRows) {
    const bool offered = r.won && (r.day % 3 == 0 || r.day % 5 == 0);
    EXPECT_EQ(r.ledger.adsWatched, offered ? 1 : 0) << "day " << r.day;
    const long long paid = r.ledger.earned[static_cast<std::size_t>(sim::Earning::Ads)];
    const long long wavePay = r.ledger.earned[static_cast<std::size_t>(sim::Earning::Wave)];
    if (offered) {
      EXPECT_GE(paid, static_cast<long long>(1.3 * r.day)) << "day " << r.day;
      EXPECT_LE(paid, 3 * wavePay) << "day " << r.day;
    } else {
      EXPECT_EQ(paid, 0) << "day " << r.day;
    }
    EXPECT_EQ(r.ledger.missedTaps, 0) << "day " << r.day;
  }

  sim::PlayHabits mine;
  mine.adsPerSession = 2;
  mine.adPlaces = {sim::AdPlace::Energy, sim::AdPlace::Rocks};
  const auto mineRows = play(6, sim::kEasy, "greedy", end, mine);
  ASSERT_EQ(mineRows.size(), 6u);
  int rocks = 0, rocksWithout = 0;
  for (std::size_t i = 0; i < mineRows.size(); ++i) {
    EXPECT_LE(mineRows[i].ledger.adsWatched, 2) << "day " << mineRows[i].day;
    EXPECT_EQ(mineRows[i].ledger.earned[static_cast<std::size_t>(sim::Earning::Ads)], 0);
    EXPECT_EQ(mineRows[i].ledger.missedTaps, 0) << "day " << mineRows[i].day;
    rocks += mineRows[i].ledger.rocksBroken;
    rocksWithout += without[i].ledger.rocksBroken;
  }
  EXPECT_GT(rocks, rocksWithout);
}

// The tower is climbed through its real controls in the sessions due; its coins come back to the
// dungeon, and nothing else is paid for it.
TEST_F(SimulationTest, APlayerClimbsTheTowerInTheSessionsDueAndBringsItsCoinsBack) {
  sim::PlayHabits habits;
  habits.towerEvery = 2;
  sim::RunEnd end{};
  const auto rows = play(9, sim::kEasy, "greedy", end, habits);
  ASSERT_EQ(rows.size(), 9u);
  int levels = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const sim::DayRecord& r = rows[i];
    const long long coins = r.ledger.earned[static_cast<std::size_t>(sim::Earning::Tower)];
    if (i % 2 == 1) {
      EXPECT_EQ(r.ledger.towerLevels, 0) << "day " << r.day;
      EXPECT_EQ(coins, 0) << "day " << r.day;
    }
    // A boss is worth more than two hundred coins.
    EXPECT_GE(coins, 200LL * r.ledger.towerLevels) << "day " << r.day;
    EXPECT_EQ(r.ledger.missedTaps, 0) << "day " << r.day;
    levels += r.ledger.towerLevels;
  }
  EXPECT_GT(levels, 0);
}

TEST_F(SimulationTest, TheTableHasAColumnForEachFigureAndAFieldForEachColumn) {
  sim::RunEnd end{};
  const auto rows = play(1, sim::kEasy, "saver", end);
  const std::vector<std::string> header = splitList(sim::dayTableHeader(), ',');
  for (const char* column : {"day",           "mode",         "result",        "creeps",
                             "creep_hp",      "creep_damage", "katanas_owned", "katanas_placed",
                             "placed_damage", "placed_hp",    "earned_wave",   "earned_login",
                             "earned_quests", "earned_sales", "earned_ads",    "ads_watched",
                             "combines",      "tower_levels", "earned_tower",  "spent_upgrades",
                             "spent_levels",  "spent_rooms",  "balance",       "materials",
                             "gems",          "up_damage",    "up_hp",         "up_double_material",
                             "mine_level",    "wall_seconds"})
    EXPECT_NE(std::find(header.begin(), header.end(), column), header.end()) << column;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(splitList(sim::dayTableRow(rows[0]), ',').size(), header.size());
  EXPECT_EQ(splitList(sim::dayTableRow(rows[0]), ',')[1], "easy");
}

}  // namespace
