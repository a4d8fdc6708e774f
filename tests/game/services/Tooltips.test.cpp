#include "game/services/Tooltips.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/text/Languages.h"
#include "tests/support/dungeon_fixture.h"

namespace {

class TooltipTest : public testing_game::DungeonFixture {
 protected:
  // The text of the tip on screen, or empty.
  std::string tipShown() {
    std::vector<engine::Node*> pending{stage.runningScene()};
    while (!pending.empty()) {
      engine::Node* n = pending.back();
      pending.pop_back();
      if (auto* label = dynamic_cast<engine::Label*>(n); label && label->name() == tooltips::kTipName)
        return label->text();
      for (const auto& child : n->children()) pending.push_back(child.get());
    }
    return {};
  }
  engine::Vec2 centreOf(int tag) { return menuEntry(tag)->worldBox().center(); }
  // Whether a touch on the menu entry shows its caption; released outside, so nothing opens.
  bool pressShowsCaption(int tag) {
    stage.touchDown(centreOf(tag));
    tick(0.05);
    const bool shown = !tipShown().empty();
    stage.touchUp({-100, -100});
    return shown;
  }
};

TEST_F(TooltipTest, RestingTheMouseOnAnIconNamesItInTheLanguageAndLeavingHidesIt) {
  for (int language : {0, 9, 21}) {  // English, Japanese, Hindi
    store->setInt("lcase", language);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    const std::string name = Languages::current().textForKey("tipMine");
    stage.pointerMoved(centreOf(DungeonScene::kMenuMine));
    tick(0.3);
    EXPECT_EQ(tipShown(), "") << "not at once, " << language;
    tick(0.3);
    EXPECT_EQ(tipShown(), name) << language;
    stage.pointerMoved(centreOf(DungeonScene::kMenuStart));
    tick(0.1);
    EXPECT_EQ(tipShown(), "") << language;
    tick(0.5);
    EXPECT_EQ(tipShown(), Languages::current().textForKey("tipStart")) << language;
  }
}

// What the press opens (a panel over the icon, or only a notice) is not covered by the icon's name.
TEST_F(TooltipTest, APressHidesTheNameAtOnceAndTheStillMouseDoesNotBringItBack) {
  for (int tag : {DungeonScene::kMenuQuest, DungeonScene::kMenuShop, DungeonScene::kMenuEffect}) {
    build();
    stage.pointerMoved(centreOf(tag));
    tick(0.6);
    ASSERT_NE(tipShown(), "") << tag;
    stage.touchDown(centreOf(tag));
    stage.tick();
    EXPECT_EQ(tipShown(), "") << "at once, " << tag;
    stage.touchUp(centreOf(tag));
    tick(1.5);
    EXPECT_EQ(tipShown(), "") << tag;
  }
}

// The icons at the screen's edges, with their longest names.
TEST_F(TooltipTest, ANameNearTheScreensEdgeIsDrawnWhollyInsideIt) {
  for (int language : {0, 21}) {  // English, Hindi
    store->setInt("lcase", language);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    const engine::Rect screen{{0, 0}, dungeon().contentSize()};
    for (int tag : {DungeonScene::kMenuTower, DungeonScene::kMenuStart, DungeonScene::kMenuCraft}) {
      stage.pointerMoved(centreOf(tag));
      tick(0.6);
      const engine::Node* tip = nullptr;
      for (const auto& child : dungeon().children())
        if (child->name() == tooltips::kTipName) tip = child.get();
      ASSERT_NE(tip, nullptr) << language << " " << tag;
      for (const auto& part : tip->children()) {
        const engine::Rect box = part->worldBox();
        EXPECT_TRUE(screen.contains(box.origin) &&
                    screen.contains(box.origin + engine::Vec2{box.size.width, box.size.height}))
            << language << " " << tag << " " << part->kind() << " at " << box.origin.x << "," << box.origin.y
            << " " << box.size.width << "x" << box.size.height;
      }
      stage.pointerMoved({-100, -100});
      tick(0.1);
    }
  }
}

// The count is saved: a player who restarts the game does not see the first captions again.
TEST_F(TooltipTest, OnATouchScreenTheFirstPressesOfAnIconShowItsNameEvenAcrossRestarts) {
  for (int press = 1; press <= tooltips::kTouchCaptions + 1; ++press) {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();  // a new start
    build();
    EXPECT_EQ(pressShowsCaption(DungeonScene::kMenuShop), press <= tooltips::kTouchCaptions)
        << "press " << press;
    tick(2);
    EXPECT_EQ(tipShown(), "") << "the caption goes by itself, press " << press;
  }
  EXPECT_EQ(store->getString("tipCaptionsShown"), "tipShop-3");
}

// A damaged count loses nothing stored: what cannot be read is kept and counts for no icon.
TEST_F(TooltipTest, ADamagedCaptionCountIsKeptAsItIs) {
  const struct {
    const char* stored;
    bool shows;
    const char* after;
  } cases[] = {
      {"tipShop-x|tipMine-2|junk", true, "tipShop-x|tipMine-2|junk|tipShop-1"},
      {"tipShop-2|tipShop-1", true, "tipShop-3|tipShop-1"},
      {"tipShop--4", true, "tipShop-1"},
  };
  for (const auto& c : cases) {
    store->setString("tipCaptionsShown", c.stored);
    build();
    EXPECT_EQ(pressShowsCaption(DungeonScene::kMenuShop), c.shows) << c.stored;
    EXPECT_EQ(store->getString("tipCaptionsShown"), c.after);
  }
  store->setInt("tipCaptionsShown", 7);
  build();
  EXPECT_FALSE(pressShowsCaption(DungeonScene::kMenuShop));
  EXPECT_EQ(store->getInt("tipCaptionsShown"), 7);
}

}  // namespace
