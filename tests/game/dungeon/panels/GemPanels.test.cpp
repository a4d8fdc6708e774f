// The gem bag, the gem detail and the combine panel on a whole dungeon scene: a long bag, a katana
// that cannot take a gem, and one commit per socketing and per combine.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "tests/engine/store_test_support.h"
#include "tests/support/dungeon_fixture.h"

namespace {

using testing_game::DungeonFixture;

// Fourteen fields split by bars. Counted from 0, field 3 is what a red gem raises, field 9 holds
// the socketed gem or 0 for none, field 12 is the critical chance and field 13 the effect, with -1
// for none.
constexpr const char* kKatana = "Kt1|Katana 1|img/kata/wood/4.png|10|100|100|1|4|0|0|1|150|10|-1";

class GemPanelsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    store->setString("kListID", "Kt1");
    store->setString("Kt1", kKatana);
    // The count also numbers the next gem made: from 3, a combine makes Gem4 and leaves the count
    // at 4.
    store->setInt("kTotalGem", 3);
    store->setString("kListGemID", "Gem1|Gem2|Gem3");
    store->setString("Gem1", "Gem1|img/gem/red/r2.png|2|100|0|0");
    // Same picture and level as Gem1, so the bag treats the two as one kind.
    store->setString("Gem2", "Gem2|img/gem/red/r2.png|2|100|0|0");
    store->setString("Gem3", "Gem3|img/gem/blue/b1.png|1|10|0|4");
  }
  // The bag in socket mode, from the detail of Kt1.
  void openBagFromDetail() {
    // Needs a built scene. Each press relies on the panel that the one before it opened.
    press("MMM", DungeonScene::kMenuShelf);
    tick(0.2);
    press(*dynamic_cast<engine::ScrollView&>(*find("KTscrollView")).childByName("Kt1"));
    press("", DungeonScene::kTagKatanaGems);
    tick(0.2);
  }
  // Goes through laChoseGem because the combine panel has an svGem of its own. The bag must be
  // open, as the found nodes are dereferenced unchecked.
  engine::ScrollView& bagView() {
    return dynamic_cast<engine::ScrollView&>(*find("laChoseGem")->childByName("svGem"));
  }
};

TEST_F(GemPanelsTest, AKatanaThatCannotTakeTheGemKeepsItAndTheGemStaysFree) {
  build();
  openBagFromDetail();
  press(*bagView().childByName("Gem1"));
  ASSERT_NE(find("laGemDetail"), nullptr);
  // The critical chance, which a gem rewrites, is no longer a number.
  store->setString("Kt1", "Kt1|Katana 1|img/kata/wood/4.png|10|100|100|1|4|0|0|1|150|ten|-1");
  // Taken after the record is spoilt, with the detail already open, so a difference can come only
  // from the press below.
  const auto before = store->snapshot();
  clearLog();
  press("Gem1", DungeonScene::kTagSocket);

  EXPECT_EQ(store->snapshot(), before);
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("\"Kt1\""), std::string::npos) << logLines()[0];
  EXPECT_NE(find("laGemDetail"), nullptr);
}

TEST_F(GemPanelsTest, ABagOfAThousandGemsMakesOnlyTheRowsInView) {
  // Every kind there is (68), most of them many times over.
  const struct {
    const char* pattern;
    int levels, colour;
  } colours[] = {{"img/gem/red/r%d.png", 10, 0},    {"img/gem/green/g%d.png", 11, 1},
                 {"img/gem/pink/p%d.png", 11, 2},   {"img/gem/pp/pp%d.png", 8, 3},
                 {"img/gem/blue/b%d.png", 8, 4},    {"img/gem/yellow/y%d.png", 10, 5},
                 {"img/gem/orange/or%d.png", 10, 6}};
  std::vector<std::string> kinds;
  std::vector<std::pair<int, int>> kindValues;
  for (const auto& c : colours) {
    for (int level = 1; level <= c.levels; ++level) {
      kinds.push_back(formatText(c.pattern, level));
      kindValues.push_back({level, c.colour});
    }
  }
  std::vector<std::string> ids;
  for (int n = 1; n <= 1000; ++n) {
    // Deals the kinds out in turn, so Gem1 and Gem69 share kind 0. As 1000 = 14 * 68 + 48, the
    // first 48 kinds get 15 gems and the rest 14, hence the 15 on the first label.
    const std::size_t k = (n - 1) % kinds.size();
    const std::string id = formatText("Gem%d", n);
    store->setString(id, formatText("%s|%s|%d|0|0|%d", id.c_str(), kinds[k].c_str(), kindValues[k].first,
                                    kindValues[k].second));
    ids.push_back(id);
  }
  store->setString("kListGemID", joinList(ids));
  build();
  press("MMM", DungeonScene::kMenuBag);
  tick(0.2);

  engine::ScrollView& view = bagView();
  // The height is reckoned from all 1000 gems at five a row, 200 rows, giving 26.8 * 320 = 8576.
  // The 68 kinds fill only 14 rows, which is why the view is empty at its bottom.
  EXPECT_FLOAT_EQ(view.innerSize().height, (0.8f + 0.13f * 200) * 320);
  EXPECT_NE(view.childByName("Gem1"), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Label&>(*view.childByName("lbimg/gem/red/r1.png")).text(), "15");
  // Each row is five buttons and their counts; the view shows four rows at most.
  EXPECT_LE(view.children().size(), 4u * 10);
  EXPECT_EQ(view.childByName("Gem68"), nullptr);

  // Gem68 is kind 67 counted from 0, in row 67 / 5 = 13. Rows are 1.825 * 0.13 * 320 = 75.92
  // apart, so that row starts about 987 down; taking off half the view height brings it to the
  // middle.
  view.scrollTo(13 * 1.825f * 0.13f * 320 - 0.5f * view.viewSize().height);
  EXPECT_NE(view.childByName("Gem68"), nullptr);
  EXPECT_EQ(view.childByName("Gem1"), nullptr);
  EXPECT_LE(view.children().size(), 4u * 10);
  view.scrollToBottom();
  EXPECT_TRUE(view.children().empty());
}

// The same scene over a store file, whose commits can be counted.
class GemActionsTest : public GemPanelsTest {
 protected:
  // The file store must be in place before the base writes its records, or they would go to
  // another store.
  void SetUp() override {
    store = engine::Store::open(folder.file("save.db"));
    GemPanelsTest::SetUp();
    build();
    tick(0.1);
  }
  // The hook refers to a local counter, so it has to be cleared before this returns.
  int commitsOf(const std::function<void()>& action) {
    int commits = 0;
    store->setCommitHook([&] { ++commits; });
    action();
    store->setCommitHook(nullptr);
    return commits;
  }
  store_testing::TempFolder folder{"tg-gem-panels"};
};

TEST_F(GemActionsTest, ASocketingIsOneCommit) {
  openBagFromDetail();
  press(*bagView().childByName("Gem1"));
  EXPECT_EQ(commitsOf([&] { press("Gem1", DungeonScene::kTagSocket); }), 1);
  // Gem1 adds its 100 to the 10 in field 3, takes field 9 and sets the red effect in place of -1.
  EXPECT_EQ(store->getString("Kt1"),
            "Kt1|Katana 1|img/kata/wood/4.png|110|100|100|1|4|0|Gem1|1.00|150|10|img/effect/red.plist");
  EXPECT_EQ(store->getString("klAddedGem"), "Gem1");
}

TEST_F(GemActionsTest, ACombineIsOneCommit) {
  press("MMM", DungeonScene::kMenuBag);
  press("", DungeonScene::kTagOpenCombine);
  tick(0.3);
  engine::Node& panel = *find("laCombineGem");
  auto& view = dynamic_cast<engine::ScrollView&>(*panel.childByName("svGem"));
  press(*view.childByName("Gem1|lbimg/gem/red/r2.png"));
  press(*view.childByName("Gem3|lbimg/gem/blue/b1.png"));
  EXPECT_EQ(commitsOf([&] { press(*panel.childByName("btCraftF")); }), 1);
  // Gem1 and Gem3 are used up, while Gem2, of Gem1's kind, stays.
  EXPECT_EQ(store->getString("kListGemID"), "Gem2|Gem4");
  EXPECT_EQ(store->getInt("kTotalGem"), 4);
  EXPECT_EQ(splitList(store->getString("Gem4")).size(), 6u);
}

}  // namespace
