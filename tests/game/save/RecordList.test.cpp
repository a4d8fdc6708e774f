/*
 * Checks lists kept as one string with a separator, '|' unless another is given, and the removal
 * of several keys at once. splitList() and joinList() work on plain strings, while appendToList()
 * and removeKeys() change the store, which the tests read back. Splitting drops one empty item at
 * the end, so not every list survives a round trip.
 */
#include "game/save/RecordList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/save/SaveStore.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class RecordListTest : public GameFixture {};

TEST_F(RecordListTest, SplitCutsAtEachSeparatorAndDropsOnlyATrailingEmptyItem) {
  const struct {
    std::string text;
    Items items;
  } cases[] = {
      {"", {}},      {"a", {"a"}},         {"a|b", {"a", "b"}}, {"|a", {"", "a"}}, {"a||b", {"a", "", "b"}},
      {"a|", {"a"}}, {"a|b|", {"a", "b"}}, {"|", {""}},         {"||", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitList(c.text), c.items) << "'" << c.text << "'";
  EXPECT_EQ(splitList("0.50000-12.25000", '-'), (Items{"0.50000", "12.25000"}));
}
TEST_F(RecordListTest, JoinPutsOneSeparatorBetweenItems) {
  const struct {
    Items items;
    std::string text;
  } cases[] = {
      {{}, ""}, {{"a"}, "a"}, {{"a", "", "b"}, "a||b"}, {{"", "b"}, "|b"}, {{"a", ""}, "a|"},
  };
  for (const auto& c : cases) EXPECT_EQ(joinList(c.items), c.text);
  EXPECT_EQ(splitList(joinList({"a", ""})), Items{"a"}) << "a trailing empty item is lost";
}
TEST_F(RecordListTest, AppendStartsAListWithTheItemAndOtherwiseAddsSeparatorAndItem) {
  appendToList("kList", "x");
  EXPECT_EQ(store->getString("kList"), "x");
  appendToList("kList", "y");
  EXPECT_EQ(store->getString("kList"), "x|y");
  appendToList("kList", "");
  EXPECT_EQ(store->getString("kList"), "x|y|");
  EXPECT_EQ(splitList(store->getString("kList")), (Items{"x", "y"}));

  appendToList("kEmpty", "");
  // The default "unset" would show if the key had not been written; appending an empty item still
  // creates it.
  EXPECT_EQ(store->getString("kEmpty", "unset"), "");
}
TEST_F(RecordListTest, DeleteRemovesEveryNamedKeyAndLeavesOthers) {
  store->setInt("a", 1);
  store->setString("b", "x");
  store->setInt("keep", 2);
  removeKeys({"a", "b", "missing"});
  // Getting the default 5 back shows that the key is gone, not set to 0.
  EXPECT_EQ(store->getInt("a", 5), 5);
  EXPECT_FALSE(store->contains("b"));
  EXPECT_EQ(store->getInt("keep"), 2);
}

}  // namespace
