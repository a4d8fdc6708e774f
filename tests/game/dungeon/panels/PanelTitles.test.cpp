// The coin counter stays drawn over the shop and the collection: their titles end short of it, in
// every language and however many coins it shows.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/text/Languages.h"
#include "tests/support/dungeon_fixture.h"
#include "tests/support/layout_checks.h"

namespace {

class PanelTitleTest : public testing_game::DungeonFixture {
 protected:
  // The shown label whose text starts with the key's text.
  const engine::Label* titleStartingWith(const std::string& key) {
    const std::string start = Languages::current().textForKey(key);
    for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene()))
      if (label->text().rfind(start, 0) == 0) return label;
    return nullptr;
  }
  const engine::Label* coinCounter(int coins) {
    for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene()))
      if (label->text() == std::to_string(coins)) return label;
    return nullptr;
  }
};

TEST_F(PanelTitleTest, TheShopsAndTheCollectionsTitlesEndShortOfTheCoinCounter) {
  for (int language : {0, 2, 4, 5, 7, 9, 20, 21})
    for (int coins : {2182, 2000000000})
      for (const auto& [menu, key] :
           {std::pair{DungeonScene::kMenuShop, "up"}, std::pair{DungeonScene::kMenuLibrary, "collection"}}) {
        store->setInt("lcase", language);
        store->setInt("kcoin", coins);
        engine::Context::current().objects = std::make_shared<engine::RunObjects>();
        build();
        press("MMM", menu);
        tick(0.5);
        const engine::Label* title = titleStartingWith(key);
        const engine::Label* counter = coinCounter(coins);
        ASSERT_NE(title, nullptr) << key << " " << language;
        ASSERT_NE(counter, nullptr) << coins;
        EXPECT_FALSE(testing_game::overlap(testing_game::textBox(*title), testing_game::textBox(*counter)))
            << "\"" << title->text() << "\" runs into " << coins << ", language " << language;
      }
}

}  // namespace
