#include "game/sim/Workshop.h"

#include <gtest/gtest.h>

#include "game/save/RecordList.h"
#include "tests/support/dungeon_fixture.h"

namespace {

class WorkshopTest : public testing_game::DungeonFixture {
 protected:
  void addGems(const std::vector<std::string>& pictures) {
    std::vector<std::string> ids;
    for (const std::string& picture : pictures) {
      const std::string id = "Gem" + std::to_string(ids.size() + 1);
      const int level = picture.back() == '2' ? 2 : 1;
      store->setString(id, id + "|img/gem/" + picture + ".png|" + std::to_string(level) + "|25|0|0");
      ids.push_back(id);
    }
    store->setString("kListGemID", joinList(ids));
    store->setInt("kTotalGem", static_cast<int>(ids.size()));
  }
};

// Two stacks of the lowest level give five gems; the same stack is tapped twice, past the copy the
// slot takes of it.
TEST_F(WorkshopTest, CombiningTakesTheFiveLowestFreeGemsThroughTheCombinePanel) {
  addGems({"red/r2", "red/r1", "red/r1", "red/r1", "red/r2", "green/g1", "green/g1"});
  build();
  tick(0.5);
  sim::DayLedger ledger;
  const sim::PlayHabits habits;
  const auto policy = sim::makePolicy("greedy");
  sim::TouchDriver hands(sim::SimServices{&stage, &clock, store.get(), {}});
  sim::Turn turn{hands, *policy, ledger, habits};
  sim::Workshop(turn).combineGems();

  EXPECT_EQ(ledger.combines, 1);
  EXPECT_EQ(ledger.missedTaps, 0);
  // The two gems of level 2 stay, beside the one the combine made.
  EXPECT_EQ(splitList(store->getString("kListGemID", "")),
            (std::vector<std::string>{"Gem1", "Gem5", "Gem8"}));
  EXPECT_EQ(find("laCombineGem"), nullptr);
  EXPECT_EQ(find("laNewGem"), nullptr);
}

}  // namespace
