/*
 * Checks which first-day step is picked from the saved values, and which node of the scene pulses
 * for it. The first test writes the store and asks nextStep() directly, with no scene built. The
 * other two build the dungeon, then change the store or press nodes, and find the pulse in a
 * node's scale or its count of running actions.
 */
#include "game/dungeon/FirstLoopGuide.h"

#include <gtest/gtest.h>

#include "tests/support/dungeon_fixture.h"

namespace {

using dungeon::FirstLoopGuide;
using dungeon::FirstStep;

using FirstLoopTest = testing_game::DungeonFixture;

TEST_F(FirstLoopTest, TheNextStepFollowsTheSaveUntilDayOneIsWon) {
  // Copper stays at 2 while owning Kt1 turns Forge into Shelf, so an owned katana outranks copper;
  // on day 24 an unplaced Kt1 still gives Done, so the day outranks both.
  const struct {
    int day, copper;
    const char* owned;
    const char* placed;
    FirstStep step;
  } cases[] = {
      {1, 0, "", "", FirstStep::Mine},     {1, 2, "", "", FirstStep::Forge},
      {1, 2, "Kt1", "", FirstStep::Shelf}, {1, 0, "Kt1", "Kt1-2", FirstStep::Start},
      {2, 0, "", "", FirstStep::Done},     {24, 0, "Kt1", "", FirstStep::Done},
  };
  for (const auto& c : cases) {
    store->setInt("lvTower", c.day);
    store->setInt("copper", c.copper);
    store->setString("kListID", c.owned);
    store->setString("kListKataPos", c.placed);
    EXPECT_EQ(FirstLoopGuide::nextStep(), c.step)
        << c.day << " " << c.copper << " " << c.owned << " " << c.placed;
  }
}

// The entry pulses about its own scale and comes back to it when the step is done; nothing pulses
// after day 1.
TEST_F(FirstLoopTest, OnlyTheNextStepsEntryPulsesAndSettlesBackWhenTheStepIsDone) {
  store->setInt("lvTower", 1);
  build();
  engine::Node* mine = menuEntry(DungeonScene::kMenuMine);
  engine::Node* forge = menuEntry(DungeonScene::kMenuCraft);
  const float mineScale = mine->scaleX(), forgeScale = forge->scaleX();
  tick(0.3);
  EXPECT_GT(mine->scaleX(), mineScale) << "the mine pulses first";
  EXPECT_EQ(forge->scaleX(), forgeScale);

  // The scene is not built again: this write, the press and the ticks after it must be enough to
  // move the pulse.
  store->setInt("copper", 1);
  dungeon().buttonPressed(dynamic_cast<engine::Button&>(*forge), engine::TouchPhase::Ended);
  tick(0.3);
  EXPECT_EQ(mine->scaleX(), mineScale) << "back at rest";
  EXPECT_GT(forge->scaleX(), forgeScale);

  // Copper is still 1 here, so only the day can silence the forge.
  store->setInt("lvTower", 2);
  build();
  tick(0.3);
  for (int tag : {DungeonScene::kMenuMine, DungeonScene::kMenuCraft, DungeonScene::kMenuShelf})
    EXPECT_EQ(menuEntry(tag)->actionCount(), 0u) << tag;
}

// Placing is a walk of four presses, each pulsing in turn: the shelf, the katana's deploy button,
// a free slot of a room, then the start once the katana stands there.
TEST_F(FirstLoopTest, PlacingPulsesTheDeployButtonThenAFreeSlotOfARoom) {
  store->setInt("lvTower", 1);
  store->setString("kListID", "Kt1");
  store->setString("Kt1", "Kt1|Katana 1|img/kata/wood/12.png|2|20|20|1|12|0|0|1|150|0|-1");
  build();
  // A null node counts as not pulsing, so a failed lookup fails the expectation instead of
  // crashing.
  const auto pulses = [](engine::Node* n) { return n && n->actionCount() > 0; };
  EXPECT_TRUE(pulses(menuEntry(DungeonScene::kMenuShelf)));

  press(*menuEntry(DungeonScene::kMenuShelf));
  tick(0.6);
  press(*find("Kt1"));
  tick(0.3);
  engine::Node* deploy = find("btSetK");
  ASSERT_NE(deploy, nullptr);
  EXPECT_TRUE(pulses(deploy));
  EXPECT_FALSE(pulses(menuEntry(DungeonScene::kMenuShelf)));

  press(*deploy);
  engine::Node* markers = find("LaSetKataPos");
  ASSERT_NE(markers, nullptr);
  engine::Node* firstSlot = markers->findByName("0");
  ASSERT_NE(firstSlot, nullptr);
  EXPECT_TRUE(pulses(firstSlot)) << "the first free slot of the first room";
  EXPECT_FALSE(pulses(markers->findByName("1")));

  press(*firstSlot);
  // The saved entry joins the katana's id and the pressed slot's name: Kt1 and 0 give Kt1-0.
  EXPECT_EQ(store->getString("kListKataPos", ""), "Kt1-0");
  EXPECT_TRUE(pulses(menuEntry(DungeonScene::kMenuStart)));
}

}  // namespace
