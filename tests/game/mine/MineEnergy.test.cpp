/*
 * Checks how mine energy comes back with time and what is saved about it. Each case seeds the
 * store, builds a MineEnergy over a CheckedReads and passes the time in seconds by hand. The timed
 * tests call catchUp first, which settles the time since the saved due time; spend, tick and
 * refill then move the count on. Their results say whether the countdown is to be shown, hidden or
 * left as it is.
 */
#include "game/mine/MineEnergy.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Left = std::pair<float, float>;

constexpr std::int64_t T = 1'000'000;

class MineEnergyTest : public GameFixture {
 protected:
  void put(const char* key, std::optional<int> value) {
    if (value) store->setInt(key, *value);
  }
  CheckedReads reads;
};

// The period is 300 - 15 * upgrades seconds: 3 give 255 and 16 give 60. The counts 17, 40 and -2
// are out of range and read as no upgrades.
TEST_F(MineEnergyTest, PeriodIsFiveMinutesLessFifteenSecondsAnUpgrade) {
  const struct {
    std::optional<int> upgrades;
    int period;
  } cases[] = {{std::nullopt, 300}, {0, 300}, {3, 255}, {16, 60}, {17, 300}, {40, 300}, {-2, 300}};
  for (const auto& c : cases) {
    // put writes nothing for an empty value, so the last row's number would stay without this.
    store->remove("kUpEtimeCd");
    put("kUpEtimeCd", c.upgrades);
    EXPECT_EQ(MineEnergy(reads).period(), c.period) << c.upgrades.value_or(-99);
  }
}

// At 1000 s past due three whole periods have gone, so 1 becomes 4 and the due time is T - 1000 +
// 4 * 300 = T + 200, or 3:20 away. With three upgrades 600 s hold two periods of 255. A due time
// more than a period ahead is pulled back to one period from now. A count above capacity shows as
// 5 but stays 9 in the store.
TEST_F(MineEnergyTest, EntryCreditsTheWholePeriodsPassedSinceTheDueTime) {
  const struct {
    const char* what;
    std::optional<int> energy, capacity, due, upgrades;
    int shown;
    CountdownChange change;
    int storedEnergy;  // -1: not stored
    int storedDue;     // -1: not stored
    Left left;
  } cases[] = {
      {"a fresh store", {}, {}, {}, {}, 5, CountdownChange::Hide, -1, -1, {0, 0}},
      {"never timed", 1, {}, {}, {}, 5, CountdownChange::Hide, 5, -1, {0, 0}},
      {"never timed, larger capacity", 2, 8, {}, {}, 5, CountdownChange::Hide, 5, -1, {0, 0}},
      {"1000 s past due", 1, {}, T - 1000, {}, 4, CountdownChange::Show, 4, T + 200, {3, 20}},
      {"long past due", 1, {}, T - 100000, {}, 5, CountdownChange::Hide, 5, T - 100000, {0, 0}},
      {"due in a while", 2, {}, T + 100, {}, 2, CountdownChange::Show, 2, T + 100, {1, 40}},
      {"due a moment ago", 2, {}, T - 10, {}, 2, CountdownChange::Show, 2, T - 10, {0, 0}},
      {"clock set back", 2, {}, T + 5000, {}, 2, CountdownChange::Show, 2, T + 300, {5, 0}},
      {"three upgrades", 1, {}, T - 600, 3, 3, CountdownChange::Show, 3, T + 165, {2, 45}},
      {"above capacity after a wave", 9, {}, T - 10, {}, 5, CountdownChange::Hide, 9, T - 10, {0, 0}},
  };
  for (const auto& c : cases) {
    store = engine::Store::inMemory();
    // The context must follow to the new store, or it would still hold the address of the last
    // row's.
    engine::Context::current().store = store.get();
    clock.set(T);
    put("mineEnergy", c.energy);
    put("maxEnergy", c.capacity);
    put("kTimeEnergyCd", c.due);
    put("kUpEtimeCd", c.upgrades);
    MineEnergy energy(reads);
    EXPECT_EQ(energy.catchUp(T), c.change) << c.what;
    EXPECT_EQ(energy.energy(), c.shown) << c.what;
    EXPECT_EQ(energy.countingDown(), c.change == CountdownChange::Show) << c.what;
    // The store is compared before timeLeft runs, because timeLeft can itself rewrite a due time
    // that lies too far ahead.
    EXPECT_EQ(store->getInt("mineEnergy", -1), c.storedEnergy) << c.what;
    EXPECT_EQ(store->getInt("kTimeEnergyCd", -1), c.storedDue) << c.what;
    EXPECT_EQ(energy.timeLeft(T), c.left) << c.what;
  }
}

TEST_F(MineEnergyTest, SpendingStartsAPeriodThatTheTickEndsWithAUnit) {
  MineEnergy energy(reads);
  energy.catchUp(T);
  EXPECT_EQ(energy.spend(1, T), CountdownChange::Show);
  EXPECT_EQ(energy.energy(), 4);
  EXPECT_EQ(store->getInt("kTimeEnergyCd", 0), T + 300);
  EXPECT_EQ(energy.timeLeft(T + 1), (Left{4, 59}));
  EXPECT_EQ(energy.tick(T + 1), CountdownChange::None);
  EXPECT_EQ(energy.energy(), 4);
  // A second spend while counting keeps the period under way.
  energy.spend(1, T + 100);
  EXPECT_EQ(store->getInt("kTimeEnergyCd", 0), T + 300);
  // The unit makes 4 out of the 3 left, still one short, so another period starts and the
  // countdown stays up.
  EXPECT_EQ(energy.tick(T + 300), CountdownChange::None);
  EXPECT_EQ(energy.energy(), 4);
  EXPECT_EQ(store->getInt("kTimeEnergyCd", 0), T + 600);
  EXPECT_EQ(energy.tick(T + 600), CountdownChange::Hide);
  EXPECT_EQ(energy.energy(), 5);
  EXPECT_EQ(store->getInt("mineEnergy", 0), 5);
  EXPECT_FALSE(energy.countingDown());
}

TEST_F(MineEnergyTest, TheFirstTickAfterACapacityUpgradeWithNoDueTimeAddsAUnit) {
  store->setInt("maxEnergy", 6);
  MineEnergy energy(reads);
  EXPECT_EQ(energy.catchUp(T), CountdownChange::Hide);
  EXPECT_EQ(energy.energy(), 5);
  // A missing due time counts as passed, so the unit comes at once. It makes 6 of 6, and no period
  // starts.
  EXPECT_EQ(energy.tick(T + 1), CountdownChange::Hide);
  EXPECT_EQ(energy.energy(), 6);
  EXPECT_EQ(store->getInt("mineEnergy", 0), 6);
}

TEST_F(MineEnergyTest, AUnitTimedByTheTickAloneShowsItsCountdown) {
  store->setInt("maxEnergy", 10);
  MineEnergy energy(reads);
  energy.catchUp(T);
  EXPECT_EQ(energy.tick(T + 1), CountdownChange::Show);
  EXPECT_EQ(energy.energy(), 6);
  // At 6 of 10 a period does start, counted from the tick: T + 1 + 300.
  EXPECT_EQ(store->getInt("kTimeEnergyCd", 0), T + 301);
  EXPECT_TRUE(energy.countingDown());
}

TEST_F(MineEnergyTest, AClockSetBackDuringACountdownShortensItToOnePeriod) {
  MineEnergy energy(reads);
  energy.catchUp(T);
  energy.spend(1, T);
  // From T - 1000 the due time is 1300 s away, so it is cut to T - 1000 + 300.
  EXPECT_EQ(energy.timeLeft(T - 1000), (Left{5, 0}));
  EXPECT_EQ(store->getInt("kTimeEnergyCd", 0), T - 700);
}

TEST_F(MineEnergyTest, RefillFillsToCapacityAndStopsTheCountdown) {
  store->setInt("maxEnergy", 7);
  store->setInt("mineEnergy", 2);
  store->setInt("kTimeEnergyCd", static_cast<int>(T + 50));
  MineEnergy energy(reads);
  energy.catchUp(T);
  EXPECT_EQ(energy.refill(), CountdownChange::Hide);
  EXPECT_EQ(energy.energy(), 7);
  EXPECT_EQ(store->getInt("mineEnergy", 0), 7);
  EXPECT_FALSE(energy.countingDown());
}

TEST_F(MineEnergyTest, DamagedNumbersReadAsTheirDefaultsWithOneLineEach) {
  store->setInt("mineEnergy", -40);
  store->setInt("maxEnergy", 0);
  store->setString("kTimeEnergyCd", "soon");
  MineEnergy energy(reads);
  EXPECT_EQ(energy.capacity(), 5);
  energy.catchUp(T);
  energy.catchUp(T);
  EXPECT_EQ(energy.energy(), 5);
  ASSERT_EQ(logLines().size(), 2u);
  EXPECT_NE(logLines()[0].find("\"maxEnergy\""), std::string::npos);
  EXPECT_NE(logLines()[1].find("\"mineEnergy\""), std::string::npos);
  // The due time is read only while the energy is short.
  store->setInt("mineEnergy", 1);
  // The text stored as due time reads as none, which fills the energy to 5 and logs the third
  // line.
  energy.catchUp(T);
  EXPECT_EQ(energy.energy(), 5);
  EXPECT_EQ(logLines().size(), 3u);
}

}  // namespace
