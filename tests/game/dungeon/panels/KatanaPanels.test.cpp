// The katana shelf and detail on a whole dungeon scene: records that cannot be read, a long shelf,
// old records, stale return buttons, and one commit per player action.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/feel/CoinCount.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/services/TextFrames.h"
#include "tests/engine/store_test_support.h"
#include "tests/support/dungeon_fixture.h"
#include "tests/support/layout_checks.h"
#include "tests/support/stage_fixture.h"

namespace {

using testing_game::DungeonFixture;

// The effect argument brings its own leading bar, so an empty one drops the field altogether:
// katana(1, "Gem1", "") ends in "|Gem1|1|150|10", thirteen fields instead of fourteen.
std::string katana(int n, const std::string& gems = "0", const std::string& effect = "|-1") {
  return formatText("Kt%d|Katana %d|img/kata/normal/10.png|25|120|120|1|43|0|%s|1|150|10%s", n, n,
                    gems.c_str(), effect.c_str());
}

class KatanaPanelsTest : public DungeonFixture {
 protected:
  void openShelf() {
    press("MMM", DungeonScene::kMenuShelf);
    tick(0.2);
  }
  engine::ScrollView& shelfView() { return dynamic_cast<engine::ScrollView&>(*find("KTscrollView")); }
  // Null means that no row is built for this katana at the moment, either because it is scrolled
  // out of view or because its record was left out.
  engine::Node* onShelf(const std::string& id) { return shelfView().childByName(id); }
};

TEST_F(KatanaPanelsTest, ShelfLeavesOutRecordsThatCannotBeReadAndChangesNothing) {
  // Three ways to be unreadable: Kt2 is listed but has no record, Kt3 stops after twelve fields,
  // and Kt4 has a word where its level, field 6, should be a number.
  store->setString("kListID", "Kt1|Kt2|Kt3|Kt4|Kt5");
  store->setString("Kt1", katana(1));
  store->setString("Kt3", "Kt3|Katana 3|img/kata/normal/10.png|25|120|120|1|43|0|0|1|150");
  store->setString("Kt4", "Kt4|Katana 4|img/kata/normal/10.png|25|120|120|first|43|0|0|1|150|10|-1");
  store->setString("Kt5", katana(5));
  build();
  // Taken after build(), so that what the scene writes while starting is not counted against the
  // shelf.
  const auto before = store->snapshot();
  clearLog();
  openShelf();

  EXPECT_NE(onShelf("Kt1"), nullptr);
  EXPECT_NE(onShelf("Kt5"), nullptr);
  for (const char* id : {"Kt2", "Kt3", "Kt4"}) EXPECT_EQ(onShelf(id), nullptr) << id;
  // The readable katanas take the first rows, one after the other.
  EXPECT_NEAR(onShelf("Kt5")->position().y, onShelf("Kt1")->position().y - 0.2f * 320, 0.01);
  ASSERT_EQ(logLines().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(logLines()[i].find(formatText("Kt%d", i + 2)), std::string::npos);
  EXPECT_EQ(store->snapshot(), before);
}

// A row's numbers are written on its plank, inside its frame and clear of the rivets in its corners,
// with one space after each colon.
TEST_F(KatanaPanelsTest, ShelfTextsLieOnThePlankClearOfItsFrameAndRivets) {
  store->setString("kListID", "Kt1|Kt2");
  store->setString("Kt1", katana(1));
  store->setString("Kt2", katana(2));
  build();
  openShelf();
  const std::optional<frames::Insets> insets = frames::insetsOf("img/icon/btKataShelf.png");
  ASSERT_TRUE(insets);
  std::vector<engine::Rect> planks;
  // The picture path tells the planks from the other sprites in the view. They are taken in child
  // order, which has to be row order, since plank 0 is compared with the labels whose names end in
  // 0.
  for (const auto& child : shelfView().children())
    if (auto* board = dynamic_cast<engine::Sprite*>(child.get());
        board && board->picturePath() == "img/icon/btKataShelf.png")
      planks.push_back(board->worldBox());
  ASSERT_EQ(planks.size(), 2u);
  for (int row = 0; row < 2; ++row) {
    const engine::Rect& p = planks[static_cast<std::size_t>(row)];
    // The insets are fractions of the plank's size and y grows upwards, so the bottom inset lifts
    // the lower edge and both insets of an axis come off its length.
    const engine::Rect inner{
        {p.minX() + insets->left * p.size.width, p.minY() + insets->bottom * p.size.height},
        {(1 - insets->left - insets->right) * p.size.width,
         (1 - insets->bottom - insets->top) * p.size.height}};
    for (const char* name : {"lbDetail", "LbUpCost"}) {
      auto* label = dynamic_cast<engine::Label*>(shelfView().childByName(formatText("%s%d", name, row)));
      ASSERT_NE(label, nullptr) << name << row;
      const engine::Rect box = testing_game::textBox(*label);
      EXPECT_TRUE(box.minX() >= inner.minX() && box.maxX() <= inner.maxX() && box.minY() >= inner.minY() &&
                  box.maxY() <= inner.maxY())
          << label->text() << " spans x " << box.minX() << ".." << box.maxX() << ", y " << box.minY() << ".."
          << box.maxY() << "; the plank's inside is x " << inner.minX() << ".." << inner.maxX() << ", y "
          << inner.minY() << ".." << inner.maxY();
      EXPECT_EQ(label->text().find(":  "), std::string::npos) << label->text();
    }
  }
}

TEST_F(KatanaPanelsTest, ALongShelfMakesOnlyTheRowsInView) {
  std::string ids;
  for (int n = 1; n <= 500; ++n) {
    // Each katana has a gem and an effect, so the limit of six nodes a row below is checked with
    // both present.
    store->setString(formatText("Kt%d", n), katana(n, "Gem1", "|img/effect/red.plist"));
    ids += (n > 1 ? "|" : "") + formatText("Kt%d", n);
  }
  store->setString("kListID", ids);
  store->setString("Gem1", "Gem1|img/gem/red/r1.png|1|25|0|0");
  build();
  openShelf();

  engine::ScrollView& view = shelfView();
  // Room is kept for all 500 rows of 0.2 * 320 = 64, that is 32000, though only those in view have
  // nodes.
  EXPECT_FLOAT_EQ(view.innerSize().height, 500 * 0.2f * 320);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(onShelf(formatText("Kt%d", n)), nullptr) << n;
  EXPECT_EQ(onShelf("Kt5"), nullptr);
  EXPECT_LE(view.children().size(), 4u * 6);

  view.scrollToBottom();
  EXPECT_NE(onShelf("Kt500"), nullptr);
  EXPECT_EQ(onShelf("Kt1"), nullptr);
  EXPECT_LE(view.children().size(), 4u * 6);
  // A row built late by scrolling must still open the detail of its own katana.
  press(*onShelf("Kt500"));
  EXPECT_NE(find("lbDetailKt500"), nullptr);
}

TEST_F(KatanaPanelsTest, AnOldRecordTakesItsEffectAtOneOpeningAndShowsItFromTheNext) {
  store->setString("kListID", "Kt1");
  // The empty effect makes this a record of thirteen fields. The pink gem in it decides which
  // effect is filled in.
  store->setString("Kt1", katana(1, "Gem1", ""));
  store->setString("Gem1", "Gem1|img/gem/pink/p1.png|1|80|0|2");
  build();
  openShelf();
  EXPECT_EQ(store->getString("Kt1"), katana(1, "Gem1", "|img/effect/pink.plist"));
  // Finds the row again on each call, so it counts what the latest opening built. The effect is
  // the only child a row's katana gets here.
  auto glows = [&] { return onShelf("Kt1")->children().size(); };
  EXPECT_EQ(glows(), 0u);

  // The first opening stored the effect but drew the row without it; this one reads the completed
  // record.
  openShelf();
  ASSERT_EQ(glows(), 1u);
  EXPECT_EQ(dynamic_cast<engine::ParticleEmitter&>(*onShelf("Kt1")->children()[0]).path(),
            "img/effect/pink.plist");
}

TEST_F(KatanaPanelsTest, AReturnButtonWhoseEntryIsAnotherKatanasDoesNothing) {
  store->setString("kListID", "Kt1|Kt2");
  store->setString("Kt1", katana(1));
  store->setString("Kt2", katana(2));
  // Each entry is a katana and its place, split by a dash. A return button carries the index of
  // its entry as its name, so it goes stale when the list changes under it.
  store->setString("kListKataPos", "Kt1-0|Kt2-1");
  build();
  openShelf();
  press(*onShelf("Kt2"));
  ASSERT_NE(find("laDetail"), nullptr);
  clearLog();

  // The detail of Kt2 stands, while the buttons name entry 0 (Kt1's) and an entry that does not exist.
  for (const char* index : {"0", "2", "x"}) {
    press(index, DungeonScene::kTagReturnKatana);
    EXPECT_EQ(store->getString("kListKataPos"), "Kt1-0|Kt2-1") << index;
    EXPECT_EQ(dungeon().map().placementOf("Kt1"), 0) << index;
    EXPECT_EQ(dungeon().map().placementOf("Kt2"), 1) << index;
  }
  EXPECT_EQ(logLines().size(), 3u);
  EXPECT_NE(find("laDetail"), nullptr);

  // The matching index does work, which shows that the presses above were refused for their index
  // and not for some other reason. Both the stored entry and the placement on the map go.
  press("1", DungeonScene::kTagReturnKatana);
  EXPECT_EQ(store->getString("kListKataPos"), "Kt1-0");
  EXPECT_FALSE(dungeon().map().placementOf("Kt2").has_value());
}

// The coin count sits at the top of the screen, over the edge of the detail's full-screen backdrop.
TEST_F(KatanaPanelsTest, TheCoinCountIsDrawnWhileTheDetailIsOpenAndAfterItCloses) {
  store->setString("kListID", "Kt1");
  store->setString("Kt1", katana(1));
  store->setInt("kcoin", 4321);
  build();
  // Found by its text, so the balance has to be a number that no other direct child of the scene
  // shows.
  engine::Label* coins = nullptr;
  for (const engine::NodePtr& child : dungeon().children())
    if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->text() == "4321")
      coins = label;
  ASSERT_NE(coins, nullptr);
  testing_engine::RecordingTarget target;
  // The determinant of the transform, a * d - b * c, is the factor by which the picture's area is
  // scaled, so it shows a change of size. The label's draw is recognised by its raster, and 0
  // means it was not drawn.
  auto drawnSize = [&] {
    stage.render(target);
    for (const engine::PictureDraw& draw : target.draws)
      if (draw.picture == coins->raster().get())
        return std::fabs(draw.transform.a * draw.transform.d - draw.transform.b * draw.transform.c);
    return 0.0f;
  };
  const float shown = drawnSize();
  // Without this, a counter that was never drawn would compare equal, 0 with 0, in both checks
  // below.
  ASSERT_GT(shown, 0);

  openShelf();
  press(*onShelf("Kt1"));
  ASSERT_NE(find("laDetail"), nullptr);
  EXPECT_FLOAT_EQ(drawnSize(), shown);
  press("laDetail", DungeonScene::kTagClose);
  // The detail is given half a second to go, and the check after it makes sure the last drawing is
  // without it.
  tick(0.5);
  ASSERT_EQ(find("laDetail"), nullptr);
  EXPECT_FLOAT_EQ(drawnSize(), shown);
}

// The same scene over a store file, whose commits can be counted.
class KatanaActionsTest : public KatanaPanelsTest {
 protected:
  // The file store comes first so that the base and the records use it, and the hook comes last so
  // that the writes made here are not counted. Each test therefore starts from 0 commits with the
  // detail of Kt1 open.
  void SetUp() override {
    store = engine::Store::open(folder.file("save.db"));
    KatanaPanelsTest::SetUp();
    store->setString("kListID", "Kt1");
    store->setString("Kt1", katana(1));
    store->setInt("kcoin", 100);
    build();
    tick(0.1);
    openShelf();
    press(*onShelf("Kt1"));
    store->setCommitHook([this] { ++commits; });
  }

  store_testing::TempFolder folder{"tg-katana-panels"};
  int commits = 0;
};

TEST_F(KatanaActionsTest, ALevelUpIsOneCommit) {
  press("Kt1", DungeonScene::kTagLevelUp);
  // The level costs 16 of the 100 coins. Balance, counter and record are three keys, so a single
  // commit shows that they are written together.
  EXPECT_EQ(store->getInt("kcoin"), 84);
  EXPECT_EQ(store->getInt("qTotalKataLever"), 1);
  EXPECT_EQ(splitList(store->getString("Kt1"))[6], "2");
  EXPECT_EQ(commits, 1);
}

TEST_F(KatanaActionsTest, ASaleIsOneCommitAndTheCounterShowsItsBalance) {
  press("Kt1", DungeonScene::kTagSellKatana);
  // The sale brings 49 on top of 100. The katana leaves the list and its record reads as empty in
  // the same commit.
  EXPECT_EQ(store->getInt("kcoin"), 149);
  EXPECT_EQ(store->getString("kListID"), "");
  EXPECT_EQ(store->getString("Kt1"), "");
  EXPECT_EQ(commits, 1);
  // The records credit the sale in the store itself; the counter reads it from there.
  tick(dungeon::kCoinCountSeconds + 0.1);
  EXPECT_EQ(dungeon().shared().coinLabel()->text(), "149");
}

}  // namespace
