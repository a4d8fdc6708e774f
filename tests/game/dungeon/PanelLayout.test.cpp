// Every text of every dungeon panel, in every language, stays inside the plate, board or button it
// is written on, and off the pegs, borders and swords drawn on the pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/text/LanguageTable.h"
#include "tests/support/dungeon_fixture.h"
#include "tests/support/layout_checks.h"

namespace {

constexpr auto kLanguages = languagesInListOrder();

class PanelLayout : public testing_game::DungeonFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    store->setInt("lcase", GetParam());
    store->setInt("kcoin", 123456);
    store->setInt("lvTower", 48);
    store->setString("kListID", "Kt1");
    store->setString("Kt1", "Kt1|Katana 1|img/kata/best/30.png|1000|100000|100000|7|220|0|0|1|150|30|-1");
  }

  // Opens a screen on a dungeon built afresh, lets its animations finish, and names every text
  // that leaves its frame or covers a mark of a picture.
  void expectEveryTextInside(const std::string& screen, const std::function<void()>& open) {
    SCOPED_TRACE(screen);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    open();
    tick(0.6);
    testing_game::expectNoTextOutsideItsFrame(*stage.runningScene());
    testing_game::expectNoTextOverMarks(*stage.runningScene());
  }
};

TEST_P(PanelLayout, EveryTextStaysInsideItsFrame) {
  expectEveryTextInside("the map", [] {});
  struct Entry {
    const char* name;
    int tag;
  };
  const Entry menu[] = {{"craft", dungeon::kMenuCraft},      {"shelf", dungeon::kMenuShelf},
                        {"shop", dungeon::kMenuShop},        {"gem bag", dungeon::kMenuBag},
                        {"quests", dungeon::kMenuQuest},     {"library", dungeon::kMenuLibrary},
                        {"settings", dungeon::kMenuSettings}};
  for (const Entry& e : menu)
    expectEveryTextInside(e.name, [&] { press(dungeon::names::kMenuButton, e.tag); });
  expectEveryTextInside("languages", [&] { press("languages", dungeon::kTagLanguages); });
  expectEveryTextInside("new game", [&] { press("restart", dungeon::kTagRestart); });
  expectEveryTextInside("room unlock", [&] { press("btLocked", dungeon::kTagRoomLock); });
  // Day 48 offers the advertisement, whose button is added after the result's texts; the wave of
  // day 49 opens the rating request over the result.
  const struct {
    const char* name;
    bool won;
    int day, openRooms;
  } results[] = {{"victory", true, 48, 0},
                 {"defeat", false, 47, 0},
                 {"core destroyed", false, 47, 5},
                 {"rating request", true, 49, 0}};
  for (const auto& r : results) {
    store->setInt("lvTower", r.day);
    store->setInt("kunlockRoomCount", r.openRooms);
    store->setString("kListKataPos", "Kt1-2");
    expectEveryTextInside(r.name, [&] {
      dungeon().startWave();
      dungeon().wave().endWave(r.won);
    });
  }
  store->setInt("lvTower", 48);
  store->remove("kunlockRoomCount");
  store->remove("kListKataPos");
  expectEveryTextInside("mode choice", [&] {
    store->setInt("lvTower", 1);
    store->setInt("kGameMode", 0);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
  });
  store->setInt("lvTower", 48);
  store->setInt("kGameMode", 1);
  expectEveryTextInside("login bonus", [&] {
    store->setDouble("LastLogin", 1.0 - 86400);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
  });
}

// The counter stays over the panels where coins are spent, with none of their texts under it; the
// panels drawn on a full-screen board cover it until they are put away.
TEST_P(PanelLayout, TheCoinCounterIsCoveredByABoardOrClearOfThePanelsText) {
  struct Case {
    const char* name;
    int tag;
    bool shown;
  };
  const Case cases[] = {{"shop", dungeon::kMenuShop, true},
                        {"shelf", dungeon::kMenuShelf, true},
                        {"craft", dungeon::kMenuCraft, false},
                        {"gem bag", dungeon::kMenuBag, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    // The counter shows the balance the fixture stores, on the scene's own layer.
    engine::Label* counter = nullptr;
    for (const auto& child : dungeon().children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->text() == "123456")
        counter = label;
    ASSERT_NE(counter, nullptr);
    press(dungeon::names::kMenuButton, c.tag);
    tick(0.6);
    EXPECT_EQ(counter->isVisible(), c.shown);
    if (c.shown) {
      for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene()))
        EXPECT_TRUE(label == counter ||
                    !testing_game::overlap(testing_game::textBox(*label), testing_game::textBox(*counter)))
            << "\"" << label->text() << "\" lies under the coin counter";
    }
    // Put away, the panel uncovers the counter again.
    dungeon().pressBack();
    tick(0.3);
    EXPECT_TRUE(counter->isVisible());
  }
}

// The lines of a lost wave's result stand one under another, none over the one above it nor over
// the buttons below them.
TEST_P(PanelLayout, TheLinesOfADefeatDoNotOverlapEachOtherOrItsButtons) {
  for (const int openRooms : {0, 5}) {
    SCOPED_TRACE(openRooms == 5 ? "core destroyed" : "defeat");
    store->setInt("lvTower", 48);
    store->setInt("kunlockRoomCount", openRooms);
    store->setString("kListKataPos", "Kt1-2");
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    dungeon().startWave();
    dungeon().wave().endWave(false);
    tick(0.6);
    std::vector<const engine::Label*> lines;
    for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene()))
      if (label->parent() && label->parent()->name() == "laEnd" &&
          !dynamic_cast<const engine::Button*>(label->parent()))
        lines.push_back(label);
    ASSERT_GE(lines.size(), 4u);
    const engine::Node* panel = lines.front()->parent();
    for (const auto& child : panel->children()) {
      const auto* button = dynamic_cast<const engine::Button*>(child.get());
      if (!button || button->picturePath() != "img/icon/btBt.png" || !button->isShownOnScreen()) continue;
      for (const engine::Label* line : lines)
        EXPECT_FALSE(testing_game::overlap(testing_game::textBox(*line), child->worldBox()))
            << "\"" << line->text() << "\" runs onto a button";
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(
            testing_game::overlap(testing_game::textBox(*lines[i]), testing_game::textBox(*lines[j])))
            << "\"" << lines[i]->text() << "\" overlaps \"" << lines[j]->text() << "\"";
  }
  store->remove("kunlockRoomCount");
  store->remove("kListKataPos");
}

// The result's buttons leave room for their captions at a size that reads in every script, the
// advertisement offer's two lines of Devanagari included; a long offer may be narrowed a little more.
TEST_P(PanelLayout, TheResultsButtonCaptionsStayReadable) {
  store->setString("kListKataPos", "Kt1-2");
  build();
  dungeon().startWave();
  dungeon().wave().endWave(true);  // day 48 offers the advertisement
  tick(0.6);
  constexpr float kLeastCaption = 13, kLeastOffer = 7.5f;  // design points
  int captions = 0;
  for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene())) {
    if (!label->parent() || !dynamic_cast<const engine::Button*>(label->parent())) continue;
    ++captions;
    const bool offer = label->text().find('\n') != std::string::npos;
    EXPECT_GE(testing_game::shownPointSize(*label), offer ? kLeastOffer : kLeastCaption) << label->text();
  }
  EXPECT_EQ(captions, 2) << "the confirm and the advertisement offer";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PanelLayout, ::testing::ValuesIn(kLanguages));

}  // namespace
