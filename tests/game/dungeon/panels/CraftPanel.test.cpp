// The craft panel on a whole dungeon scene: slots that spend nothing until the forge, full slots,
// counts that cannot be read, and a forge that reaches the save in one commit.
#include <gtest/gtest.h>

#include "game/save/RecordList.h"
#include "game/text/Languages.h"
#include "tests/engine/store_test_support.h"
#include "tests/support/dungeon_fixture.h"

namespace {

using testing_game::DungeonFixture;

class CraftPanelTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    for (const char* name : {"copper", "iron", "sliver", "gold", "Plutonium"}) store->setInt(name, 1);
    store->setInt("copper", 2);
  }
  void openCraft() {
    press("MMM", DungeonScene::kMenuCraft);
    tick(0.3);
  }
  engine::Node& craft() { return *find("laCraft"); }
  // The material's own button, not a copy of it in a slot.
  engine::Button& material(const std::string& name) {
    return dynamic_cast<engine::Button&>(*craft().childByName(name));
  }
  engine::Button& forgeButton() { return dynamic_cast<engine::Button&>(*craft().childByName("btCraftF")); }
  std::string countShown(const std::string& name) {
    return dynamic_cast<engine::Label&>(*craft().childByName("lb" + name)).text();
  }
  // Whether the notice of the language key floats over the dungeon.
  bool showsNotice(const std::string& key) {
    const std::string text = Languages::current().textForKey(key);
    for (const auto& child : dungeon().children()) {
      auto* label = dynamic_cast<engine::Label*>(child.get());
      if (label && label->text() == text) return true;
    }
    return false;
  }
  std::size_t copiesOf(const std::string& name) {
    std::size_t n = 0;
    for (const auto& child : craft().children()) n += child->name() == name ? 1 : 0;
    return n - 1;
  }
};

TEST_F(CraftPanelTest, SlotsSpendNothingAndClosingWithFullSlotsLosesNothing) {
  build();
  openCraft();
  const auto before = store->snapshot();
  EXPECT_FALSE(forgeButton().isEnabled());

  press(material("copper"));
  EXPECT_TRUE(forgeButton().isEnabled());
  press(material("copper"));
  EXPECT_EQ(copiesOf("copper"), 2u);
  EXPECT_EQ(countShown("copper"), "0");
  EXPECT_FALSE(material("copper").isEnabled());
  press(material("iron"));
  press(material("sliver"));
  press(material("gold"));

  // A sixth material only shows the notice.
  press(material("Plutonium"));
  EXPECT_EQ(copiesOf("Plutonium"), 0u);
  EXPECT_EQ(countShown("Plutonium"), "1");
  EXPECT_TRUE(showsNotice("maxSlot"));
  EXPECT_EQ(store->snapshot(), before);

  // tag 42: the panel's close arrow
  press(*craft().childByName("laCraft"));
  tick(0.2);
  EXPECT_FALSE(craft().isVisible());
  EXPECT_EQ(store->snapshot(), before);

  openCraft();
  EXPECT_EQ(countShown("copper"), "2");
  EXPECT_TRUE(material("copper").isEnabled());
  EXPECT_EQ(copiesOf("copper"), 0u);
  EXPECT_FALSE(forgeButton().isEnabled());
}

TEST_F(CraftPanelTest, APlayerWithoutMaterialsIsOfferedTheMine) {
  store->setString("iron", "plenty");
  for (const char* name : {"copper", "sliver", "gold", "Plutonium"}) store->remove(name);
  build();
  clearLog();
  openCraft();

  engine::Node* mine = nullptr;
  for (const auto& child : craft().children()) {
    if (child->name() == "MMM" && child->tag() == DungeonScene::kMenuMine) mine = child.get();
  }
  ASSERT_NE(mine, nullptr);
  // A count that is no number reads as none, with one line naming its key.
  EXPECT_FALSE(material("iron").isEnabled());
  EXPECT_EQ(countShown("iron"), "0");
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("\"iron\""), std::string::npos);
  EXPECT_EQ(store->getString("iron"), "plenty");
}

// The same scene over a store file, whose commits can be counted.
class ForgeTest : public CraftPanelTest {
 protected:
  void SetUp() override {
    store = engine::Store::open(folder.file("save.db"));
    CraftPanelTest::SetUp();
  }
  store_testing::TempFolder folder{"tg-craft-panel"};
};

TEST_F(ForgeTest, ForgingSpendsOneOfEachSlottedMaterialAndMakesTheKatanaInOneCommit) {
  build();
  tick(0.1);
  openCraft();
  for (const char* name : {"copper", "iron", "sliver", "gold", "Plutonium"}) press(material(name));
  int commits = 0;
  store->setCommitHook([&] { ++commits; });
  press(forgeButton());

  EXPECT_EQ(commits, 1);
  for (const char* name : {"iron", "sliver", "gold", "Plutonium"}) EXPECT_EQ(store->getInt(name), 0) << name;
  EXPECT_EQ(store->getInt("copper"), 1);
  EXPECT_EQ(store->getString("kListID"), "Kt1");
  // A forging power of 100 (1 + 2 + 3 + 5 + 89) never yields a wooden katana.
  const std::vector<std::string> katana = splitList(store->getString("Kt1"));
  ASSERT_GT(katana.size(), 2u);
  EXPECT_EQ(katana[2].find("img/kata/wood/"), std::string::npos) << katana[2];
  EXPECT_FALSE(forgeButton().isEnabled());

  // The forged katana shows 1.5 s later, over the hidden craft panel.
  tick(1.4);
  EXPECT_EQ(find("laNewKata"), nullptr);
  tick(0.2);
  EXPECT_NE(find("laNewKata"), nullptr);
  EXPECT_FALSE(craft().isVisible());
  EXPECT_EQ(commits, 1);
}

// The forged katana's board covers the coin counter; however the board goes, kept or sold (which
// fades it out first), the counter shows again once it is gone.
TEST_F(ForgeTest, TheCoinCounterShowsAgainOnceTheForgedKatanaIsKeptOrSold) {
  const struct {
    const char* choice;
    int tag;
  } choices[] = {{"keep", DungeonScene::kTagClose}, {"sell", DungeonScene::kTagSellKatana}};
  for (const auto& c : choices) {
    for (const char* name : {"copper", "iron"}) store->setInt(name, 1);
    build();
    tick(0.1);
    openCraft();
    for (const char* name : {"copper", "iron"}) press(material(name));
    press(forgeButton());
    tick(1.6);
    engine::Node* forged = find("laNewKata");
    ASSERT_NE(forged, nullptr) << c.choice;
    engine::Label& coins = *dungeon().shared().coinLabel();
    EXPECT_FALSE(coins.isShownOnScreen()) << c.choice;
    engine::Node* button = nullptr;
    for (const auto& child : forged->children())
      if (child->tag() == c.tag) button = child.get();
    ASSERT_NE(button, nullptr) << c.choice;
    press(*button);
    tick(1);
    EXPECT_EQ(find("laNewKata"), nullptr) << c.choice;
    EXPECT_TRUE(coins.isShownOnScreen()) << c.choice;
    // The coin's picture, the counter's other half, stands beside it.
    for (const auto& child : dungeon().children()) {
      if (child.get() == &coins || child->zOrder() != coins.zOrder()) continue;
      EXPECT_TRUE(child->isShownOnScreen()) << c.choice;
    }
  }
}

}  // namespace
