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

TEST_F(TooltipTest, OnATouchScreenTheFirstPressesOfAnIconShowItsNameAndLaterOnesDoNot) {
  build();
  const engine::Vec2 mine = centreOf(DungeonScene::kMenuShop);
  for (int press = 1; press <= tooltips::kTouchCaptions + 1; ++press) {
    stage.touchDown(mine);
    tick(0.05);
    EXPECT_EQ(tipShown() == "Upgrades", press <= tooltips::kTouchCaptions) << "press " << press;
    stage.touchUp({-100, -100});  // released outside: nothing opens
    tick(2);
    EXPECT_EQ(tipShown(), "") << "the caption goes by itself, press " << press;
  }
}

}  // namespace
