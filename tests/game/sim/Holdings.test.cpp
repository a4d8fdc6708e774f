/*
 * Checks that reading the holdings from the store always gives what is stored at that moment. The
 * tests write katana records, the id list, the placements and the gem lists as text, read them,
 * change some and read again on the same store. The repeated readings matter: a value remembered
 * from an earlier one would pass a single reading and fail here.
 */
#include "game/sim/Holdings.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;

class HoldingsTest : public GameFixture {
 protected:
  // Only the damage (fourth field), the level (seventh) and the gems (tenth) vary, so a difference
  // between readings comes from these or from the lists.
  void katana(const char* id, int damage, int level, const char* gems = "0") {
    store->setString(id, std::string(id) + "|Katana|img/kata/wood/4.png|" + std::to_string(damage) +
                             "|10|10|" + std::to_string(level) + "|4|0|" + gems + "|1|150|10|-1");
  }
};

// The numbers of a katana read before are kept with its record: a changed record, a removed one and
// a placement must all show at the next reading.
TEST_F(HoldingsTest, EachReadingShowsTheRecordsAsTheyAreNow) {
  katana("Kt1", 5, 1);
  katana("Kt2", 7, 2);
  store->setString("kListID", "Kt1|Kt2");
  sim::Holdings first = sim::readHoldings();
  ASSERT_EQ(first.katanas.size(), 2u);
  EXPECT_EQ(first.katanas[0].damage, 5);
  EXPECT_FALSE(first.katanas[1].placed());

  katana("Kt1", 9, 3, "Gem1-Gem2");
  // Kt2 stays in kListID, so the reader meets an id without a record and must skip it.
  store->remove("Kt2");
  store->setString("kListKataPos", "Kt1-2");
  const sim::Holdings second = sim::readHoldings();
  ASSERT_EQ(second.katanas.size(), 1u) << "a missing record counts for no katana";
  EXPECT_EQ(second.katanas[0].damage, 9);
  EXPECT_EQ(second.katanas[0].level, 3);
  EXPECT_EQ(second.katanas[0].gemCount, 2);
  EXPECT_EQ(second.katanas[0].slot, 2);

  katana("Kt2", 7, 2);
  // Kt1's record is not rewritten here, so its old slot 2 must not survive along with its
  // remembered numbers.
  store->setString("kListKataPos", "");
  const sim::Holdings third = sim::readHoldings();
  ASSERT_EQ(third.katanas.size(), 2u);
  EXPECT_FALSE(third.katanas[0].placed()) << "taken off the map, its record unchanged";
  EXPECT_EQ(third.katanas[1].level, 2);
}

TEST_F(HoldingsTest, FreeGemsFollowTheOwnedAndTheSocketedLists) {
  const struct {
    const char *owned, *socketed;
    std::vector<std::string> free;
  } readings[] = {
      {"", "", {}},
      {"Gem1|Gem2|Gem3", "", {"Gem1", "Gem2", "Gem3"}},
      {"Gem1|Gem2|Gem3", "Gem2", {"Gem1", "Gem3"}},
      {"Gem1|Gem3", "Gem2", {"Gem1", "Gem3"}},
      {"Gem1|Gem3|Gem4", "", {"Gem1", "Gem3", "Gem4"}},
  };
  // All rows share one store, so each follows the one before. In the fourth, Gem2 is socketed but
  // not owned, which takes nothing from the free gems.
  for (const auto& r : readings) {
    store->setString("kListGemID", r.owned);
    store->setString("klAddedGem", r.socketed);
    EXPECT_EQ(sim::readHoldings().freeGems, r.free) << r.owned << " less " << r.socketed;
  }
}

}  // namespace
