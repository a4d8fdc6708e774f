// New katanas and gems take their ids from a counter in the save; a counter at its end, or one behind
// the records, must never hand out an id that overwrites a record the player owns.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/SaveStore.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;

class NewRecordIdsTest : public GameFixture {};

TEST_F(NewRecordIdsTest, ACounterAtItsEndOrBehindTheRecordsTakesTheFirstFreeId) {
  struct Kind {
    const char* counter;
    const char* prefix;
    std::function<void()> make;
  };
  const Kind kinds[] = {
      {"kTotalKata", "Kt", [] { KatanaRecords::current().addKatana(0, "img/kata/wood/1.png"); }},
      {"kTotalGem", "Gem", [] { GemRecords::current().createGem(); }},
  };
  const struct {
    int counter;
    const char* expectedId;
  } cases[] = {{41, "42"}, {1, "3"}, {INT_MAX, "3"}, {-5, "3"}};
  for (const Kind& kind : kinds)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.prefix) + " after " + std::to_string(c.counter));
      store->setInt(kind.counter, c.counter);
      const std::string owned1 = std::string(kind.prefix) + "1", owned2 = std::string(kind.prefix) + "2";
      store->setString(owned1, "owned");
      store->setString(owned2, "owned");
      kind.make();
      const std::string made = std::string(kind.prefix) + c.expectedId;
      EXPECT_NE(store->getString(made), "");
      EXPECT_NE(store->getString(made), "owned");
      EXPECT_EQ(store->getString(owned1), "owned");
      EXPECT_EQ(store->getString(owned2), "owned");
      EXPECT_EQ(store->getInt(kind.counter), std::stoi(c.expectedId));
      store->remove(made);
    }
}

}  // namespace
