// The stacking of free gems by kind and the grids the bag and the combine panel lay them in.
#include "game/dungeon/panels/GemStacks.h"

#include <gtest/gtest.h>

#include "game/dungeon/panels/GemGrid.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "tests/support/game_fixture.h"

namespace {

using dungeon::GemStack;
using testing_game::GameFixture;

// The parts of a GemStack that the tests compare, held as its own strings.
struct Shown {
  std::string picture, firstId;
  int count;
};

class GemStacksTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Gem1, Gem3 and Gem4 are the same kind, and Gem5 has their colour at another level. There is
    // deliberately no Gem6.
    store->setString("Gem1", "Gem1|img/gem/red/r2.png|2|100|0|0");
    store->setString("Gem2", "Gem2|img/gem/blue/b1.png|1|10|0|4");
    store->setString("Gem3", "Gem3|img/gem/red/r2.png|2|100|0|0");
    store->setString("Gem4", "Gem4|img/gem/red/r2.png|2|100|0|0");
    store->setString("Gem5", "Gem5|img/gem/red/r3.png|3|225|0|0");
    store->setString("Gem7", "Gem7|img/gem/red/r2.png");
    store->setString("Gem8", "Gem8|img/gem/red/r2.png|two|100|0|0");
  }
  // Takes both lists as the save keeps them, ids joined by bars, where an empty text stands for no
  // gems at all.
  std::vector<Shown> stacks(const std::string& owned, const std::string& socketed) {
    std::vector<Shown> shown;
    for (const GemStack& s : dungeon::stackFreeGems(splitList(owned), splitList(socketed), "test"))
      shown.push_back({s.picture, s.firstId, s.count});
    return shown;
  }
};

// EXPECT_EQ on vectors of Shown needs this. It stands in the namespace of Shown so that the lookup
// from inside the library finds it.
bool operator==(const Shown& a, const Shown& b) {
  return a.picture == b.picture && a.firstId == b.firstId && a.count == b.count;
}
// GoogleTest calls this by name to print a Shown in a failure message; without it the message
// would show raw bytes.
void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.picture << " " << s.firstId << " x" << s.count;
}

TEST_F(GemStacksTest, FreeGemsStackByPictureInTheOrderTheyFirstAppear) {
  const Shown red2{"img/gem/red/r2.png", "Gem1", 3}, blue{"img/gem/blue/b1.png", "Gem2", 1},
      red3{"img/gem/red/r3.png", "Gem5", 1};
  const struct {
    const char* what;
    std::string owned, socketed;
    // In the case with Gem1 and Gem2 socketed, the blue kind vanishes with its single gem, and the
    // red stack shrinks from three to two and takes its name from Gem3.
    std::vector<Shown> stacks;
  } cases[] = {
      {"no gems", "", "", {}},
      {"three of one kind are one stack", "Gem1|Gem3|Gem4", "", {{"img/gem/red/r2.png", "Gem1", 3}}},
      {"kinds in the order of their first gem", "Gem2|Gem1|Gem5|Gem3|Gem4", "", {blue, red2, red3}},
      {"the same colour at another level is another kind",
       "Gem1|Gem2|Gem3|Gem4|Gem5",
       "",
       {red2, blue, red3}},
      {"a socketed gem is not offered, and the next free one names the stack",
       "Gem1|Gem2|Gem3|Gem4",
       "Gem1|Gem2",
       {{"img/gem/red/r2.png", "Gem3", 2}}},
      {"all socketed", "Gem1|Gem2", "Gem2|Gem1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(stacks(c.owned, c.socketed), c.stacks) << c.what;
}

// A bad record must not cost the readable gems around it their place: Gem1 and Gem3 still meet in
// one stack of two.
TEST_F(GemStacksTest, AGemWhoseRecordCannotBeReadIsLeftOutWithOneLineNamingIt) {
  clearLog();
  // Gem6 has no record, Gem7's is short and Gem8's level is not a number.
  EXPECT_EQ(stacks("Gem6|Gem1|Gem7|Gem8|Gem3", ""), (std::vector<Shown>{{"img/gem/red/r2.png", "Gem1", 2}}));
  ASSERT_EQ(logLines().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(logLines()[i].find(formatText("\"Gem%d\"", i + 6)), std::string::npos) << logLines()[i];
  }
}

// The inner height is the larger of two: one that grows with the gems listed and one that the rows
// of stacks need. With 68 gems of 68 kinds, a bag grows to 0.8 + 0.13 * 13 = 2.49 H, but its 14
// rows need about 3.32 H, so the rows decide.
TEST(GemGrid, InnerHeightsHoldEveryRowAndKeepTheGrownSizeWhereItIsEnough) {
  constexpr float W = 480, H = 320;
  const struct {
    const char* what;
    bool bag;
    // listed counts the gems owned, socketed ones included, while stacks counts the cells to be
    // laid out. Twelve listed gems give two full fives, so 0.8 + 0.26 = 1.06 H even with two
    // stacks.
    int listed, stacks;
    float innerHeight;  // of H
  } cases[] = {
      {"a bag of four gems", true, 4, 4, 0.8f},
      {"a bag grows 0.13 H with every five gems listed", true, 1000, 68, 0.8f + 0.13f * 200},
      {"socketed gems count for the bag's height", true, 12, 2, 0.8f + 0.13f * 2},
      {"a bag of many kinds needs its rows' height", true, 68, 68, 14 * 1.825f * 0.13f},
      {"a combine panel of four gems", false, 4, 4, 0.8f},
      {"a combine panel grows 0.1105 H with every four gems listed", false, 400, 20, 0.1105f * 100},
      {"a combine panel of many kinds needs its rows' height", false, 68, 68, 17 * 1.585f * 0.13f * 0.85f},
  };
  for (const auto& c : cases) {
    // A bag has five cells to a row and a combine panel four, so 68 stacks take 14 rows in the one
    // and 17 in the other.
    const dungeon::GemGridShape shape = c.bag ? dungeon::bagGridShape(W, H, c.listed, c.stacks)
                                              : dungeon::combineGridShape(W, H, c.listed, c.stacks);
    EXPECT_NEAR(shape.innerHeight, c.innerHeight * H, 0.01f) << c.what;
    // The first row lies whole below the top and the last whole above the bottom.
    const float half = 0.5f * shape.cellWidth;
    // Heights are measured upwards from the bottom of the inner area, so the first cell has the
    // largest y and the last the smallest. Half the cell's width serves as its half height.
    EXPECT_LE(shape.centreOf(0).y + half, shape.innerHeight) << c.what;
    EXPECT_GE(shape.centreOf(c.stacks - 1).y - half, 0) << c.what;
  }
}

}  // namespace
