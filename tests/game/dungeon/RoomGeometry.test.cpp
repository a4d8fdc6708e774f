/*
 * Checks that RoomGeometry::load computes the positions once, writes them to the store as three
 * lists, and reads them back on the next call. The kisGetPos flag is 0 once the lists are stored;
 * unusable lists are replaced even when it already says 0.
 */
#include "game/dungeon/RoomGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/save/RecordList.h"
#include "tests/support/dungeon_fixture.h"

namespace {

using dungeon::RoomGeometry;

constexpr float W = 480, H = 320;

std::size_t itemCount(const std::string& list) {
  return splitList(list).size();
}

// The geometry needs the store and the map's pictures, not a scene.
class RoomGeometryTest : public testing_game::DungeonFixture {};

TEST_F(RoomGeometryTest, GeometryIsStoredOnceAndReadBackAsWholeNumbers) {
  const std::vector<engine::Vec2> first = RoomGeometry::load(W, H).slots();
  // The default of 1 makes a missing key fail here instead of passing as 0.
  EXPECT_EQ(store->getInt("kisGetPos", 1), 0);
  EXPECT_EQ(itemCount(store->getString("kSavedPos")), 19u);
  EXPECT_EQ(itemCount(store->getString("kSavedPosRoom")), 6u);
  EXPECT_EQ(itemCount(store->getString("kSavedPosMons")), 6u);
  ASSERT_EQ(first.size(), 19u);
  const std::vector<engine::Vec2> second = RoomGeometry::load(W, H).slots();
  ASSERT_EQ(second.size(), 19u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The first load returns the computed values and the second the stored ones, cut toward zero:
    // 12.7 must come back as 12, not 13.
    EXPECT_EQ(second[i].x, std::trunc(first[i].x)) << i;
    EXPECT_EQ(second[i].y, std::trunc(first[i].y)) << i;
  }
}

TEST_F(RoomGeometryTest, BadStoredGeometryIsComputedAgainInsteadOfRead) {
  const struct {
    int getPos;
    const char* slots;
  } cases[] = {
      {0, ""},                     // lists lost
      {0, "12.5-40.1|13.0-50.0"},  // too short: no slot 18 for the core
      {0, "x-y|1-2"},              // not numbers
      {1, "1.0-1.0|2.0-2.0"},      // left over from an interrupted first build: not doubled
  };
  for (const auto& c : cases) {
    store->setInt("kisGetPos", c.getPos);
    store->setString("kSavedPos", c.slots);
    store->setString("kSavedPosRoom", "");
    store->setString("kSavedPosMons", "");
    const RoomGeometry geometry = RoomGeometry::load(W, H);
    // Exactly 19 shows that the old list was replaced: appending to the two entries of the last
    // case would leave 21.
    EXPECT_EQ(itemCount(store->getString("kSavedPos")), 19u) << c.slots;
    EXPECT_EQ(itemCount(store->getString("kSavedPosMons")), 6u) << c.slots;
    EXPECT_EQ(geometry.slots().size(), 19u) << c.slots;
    EXPECT_EQ(store->getInt("kisGetPos", 1), 0);
  }
}

}  // namespace
