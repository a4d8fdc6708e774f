/*
 * Drives a whole DungeonScene by pressing its buttons and letting time pass, then compares the
 * store, the panels and the running scene. The first tests ask the rules for days and rooms
 * directly and need no scene. The others fill the store and the clock, call build, press a button
 * by name and tag, and tick where an animation or a change of scene has to finish. Some presses
 * replace the running scene; from then on it must be fetched again through dungeon(), as the
 * reference that build gave belongs to the old one.
 */
#include "game/dungeon/DungeonScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/assets/asset_reader.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/services/HostCalls.h"
#include "game/text/Languages.h"
#include "tests/support/dungeon_fixture.h"

namespace {

using testing_game::GameFixture;
using Window = days::LoginWindow;

constexpr double kHour = 3600;

// Only the id, the name, the picture and the last field vary; the numbers between are the same for
// each katana, so no test here can depend on differences in strength.
std::string katanaRecord(int n, int slotHint = 1, const std::string& effect = "-1") {
  return formatText("Kt%d|Katana %d|img/kata/normal/%d.png|30|10|10|1|5|0|0|1|150|10|%s", n, n, slotHint,
                    effect.c_str());
}

// A whole dungeon scene on a stage with the real assets, over an in-memory store.
class DungeonTest : public testing_game::DungeonFixture {
 protected:
  static std::vector<int> occupiedSlots(DungeonScene& d) {
    std::vector<int> slots;
    for (const dungeon::Placement& placement : d.map().placements()) slots.push_back(placement.slot);
    return slots;
  }
  engine::Layer& resultLayer() { return dynamic_cast<engine::Layer&>(*find("laEnd")); }
  // Looks at the panel's direct children only and keeps their order, which the tests rely on when
  // they take the first or second match. The pointers are good only as long as the panel is.
  std::vector<engine::Node*> buttonsIn(engine::Node& panel, int tag) {
    std::vector<engine::Node*> found;
    for (const auto& child : panel.children())
      if (child->tag() == tag) found.push_back(child.get());
    return found;
  }
};

// Up to 24 hours after the last bonus is still the same day, more than 24 and up to 48 is the next
// day, and 49 breaks the streak. A last login of 0 means there was none, so it gives First however
// many hours have gone by.
TEST(DungeonRules, LoginWindowsCountFromTheLastBonus) {
  const double last = 1000 * kHour;
  const struct {
    double lastLogin, hoursLater;
    Window window;
  } cases[] = {
      {0.0, 5, Window::First},      {last, 23, Window::SameDay}, {last, 24, Window::SameDay},
      {last, 25, Window::NextDay},  {last, 48, Window::NextDay}, {last, 49, Window::Broken},
      {last, -30, Window::SameDay},  // a clock turned back gives nothing, and breaks nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(days::loginWindow(c.lastLogin, c.lastLogin + c.hoursLater * kHour), c.window) << c.hoursLater;
  }
}

// The reward is 500 for each day of the streak, 15 * 500 = 7500, and day 16 reaches the ceiling of
// 8000. The largest int checks that a huge streak gives the ceiling too, although its product with
// 500 would not fit an int.
TEST(DungeonRules, LoginRewardGrowsByFiveHundredUpToEightThousand) {
  const std::pair<int, int> cases[] = {{1, 500},   {2, 1000},  {15, 7500},
                                       {16, 8000}, {40, 8000}, {2147483647, 8000}};
  for (auto [days, coins] : cases) EXPECT_EQ(days::loginReward(days), coins) << days;
}

// The prices follow 50 * (n + 1) * (n + 1), where n is the number of rooms already bought: for n =
// 2 that is 50 * 9 = 450.
TEST(DungeonRules, RoomPricesRiseWithEveryRoomBought) {
  const int prices[] = {50, 200, 450, 800, 1250};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(days::roomPrice(n), prices[n]) << n;
}

// Whole twenties of days count, so day 45 gives 45 / 20 = 2 rooms, but a player who already has 3
// keeps them. Day 119 still gives 5, while on day 130 the count is returned as it came.
TEST(DungeonRules, CatchUpOpensARoomPerTwentyDaysUntilDay119) {
  const struct {
    int day, unlocked, expected;
  } cases[] = {{45, 0, 2}, {45, 3, 3}, {19, 0, 0}, {100, 1, 5}, {119, 0, 5}, {130, 0, 0}, {1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(days::caughtUpRoomCount(c.day, c.unlocked), c.expected) << c.day;
}

// Only a wave divisible by 20 opens a room. Wave 60 would allow 60 / 20 = 3, yet one open room
// becomes 2 and no more; wave 40 with 2 open stays at 2, since the days allow just that many. Five
// rooms are the most there are, even at wave 120.
TEST(DungeonRules, BossWaveOpensOneRoomAtMostAndNeverAheadOfTheDays) {
  const struct {
    int wave, unlocked, expected;
  } cases[] = {{40, 1, 2}, {40, 2, 2},  {41, 1, 1},  {60, 1, 2},
               {20, 0, 1}, {100, 5, 5}, {120, 4, 5}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(days::roomCountAfterBossWave(c.wave, c.unlocked), c.expected) << c.wave << " " << c.unlocked;
  }
}

TEST_F(DungeonTest, OnlyAReleaseActsAndMenuNamesMatchInFull) {
  build();
  // Each phase is checked on its own, so a press that opened the help too early would be caught at
  // the phase that did it.
  for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Cancelled}) {
    press("MMMx", DungeonScene::kTagHelp, phase);
    EXPECT_EQ(find("laHelp"), nullptr);
  }
  // Tag 6 opens the help on the general table only; the menu's tag 6 is the settings panel.
  press("MMM", DungeonScene::kTagHelp);
  press("MMM", 11);
  EXPECT_EQ(find("laHelp"), nullptr);
  press("MMMx", DungeonScene::kTagHelp);
  EXPECT_NE(find("laHelp"), nullptr);
}

TEST_F(DungeonTest, HelpShowsFourPagesAndTheFifthTouchClosesIt) {
  build();
  press("help", DungeonScene::kTagHelp);
  // The pages are one button whose picture changes, which is why a single reference serves for all
  // of them. The touch that opened the help counts as the first, the three in the loop turn to
  // pages 2 to 4, and the last one closes.
  engine::Node& page = *find("laHelp")->children().front();
  for (int n = 2; n <= 4; ++n) {
    press(page);
    EXPECT_EQ(dynamic_cast<engine::Button&>(page).picturePath(), formatText("img/help/h%d.jpg", n));
  }
  press(page);
  EXPECT_EQ(find("laHelp"), nullptr);
}

TEST_F(DungeonTest, ClosingTheLoginPanelPaysTheStreakOnce) {
  // Used for a purse 100 short of the largest int: adding 500 must stop at the maximum and not
  // wrap round to a negative number.
  constexpr int kMostCoins = std::numeric_limits<int>::max();
  const struct {
    int coins, days, after;
  } cases[] = {{100, 1, 600}, {100, 15, 7600}, {100, 16, 8100}, {kMostCoins - 100, 1, kMostCoins}};
  for (const auto& c : cases) {
    // The last bonus a day and an hour ago: today's continues the streak.
    clock.set(30 * static_cast<std::int64_t>(kHour));
    store->setDouble("LastLogin", 5 * kHour);
    store->setInt("kcoin", c.coins);
    // The case names the streak as it will be after the bonus, so the store gets one day less. For
    // 15 that is 14 stored, then 100 + 15 * 500 = 7600 coins.
    store->setInt("ContinueLogin", c.days - 1);
    DungeonScene& d = build();
    // The panel and its confirm button share a name, so the button is looked up among the panel's
    // children.
    engine::Node* confirm = find("laLoginB")->childByName("laLoginB");
    ASSERT_NE(confirm, nullptr);
    press(*confirm);
    EXPECT_EQ(find("laLoginB"), nullptr);
    EXPECT_EQ(store->getInt("kcoin"), c.after) << c.days;
    EXPECT_EQ(store->getInt("ContinueLogin"), c.days);
    // The scene keeps its own count of coins, which must agree with the stored one after the
    // payment.
    EXPECT_EQ(d.shared().coins(), c.after);
    // A close whose panel is gone pays nothing.
    press("laLoginB", DungeonScene::kTagClose);
    EXPECT_EQ(store->getInt("kcoin"), c.after) << c.days;
  }
}

TEST_F(DungeonTest, ALoginBonusShownButNotConfirmedIsOfferedAgainUnchanged) {
  clock.set(30 * static_cast<std::int64_t>(kHour));
  store->setDouble("LastLogin", 5 * kHour);
  store->setInt("ContinueLogin", 3);
  // Finds the bonus text as the first label with a line break in it, which tells it from the
  // panel's other labels. A missing panel is recorded as a failure and gives an empty string; an
  // ASSERT cannot be used here because the lambda returns a value.
  auto shownText = [&] {
    engine::Node* panel = find("laLoginB");
    EXPECT_NE(panel, nullptr);
    for (const auto& child : panel ? panel->children() : std::vector<std::shared_ptr<engine::Node>>{})
      if (auto* label = dynamic_cast<engine::Label*>(child.get());
          label && label->text().find('\n') != std::string::npos)
        return label->text();
    return std::string();
  };
  build();
  const std::string first = shownText();
  // Showing the panel writes none of the three values. If the login time were stored already, the
  // next start would find the same day and the bonus would be lost.
  EXPECT_EQ(store->getDouble("LastLogin"), 5 * kHour);
  EXPECT_EQ(store->getInt("ContinueLogin"), 3);
  EXPECT_EQ(store->getInt("qTotalDayLogin"), 0);

  // The game closed on the panel: the next start offers the same bonus.
  build();
  EXPECT_EQ(shownText(), first);
  press(*find("laLoginB")->childByName("laLoginB"));
  EXPECT_EQ(store->getDouble("LastLogin"), 30 * kHour);
  EXPECT_EQ(store->getInt("ContinueLogin"), 4);
  EXPECT_EQ(store->getInt("qTotalDayLogin"), 1);
  // Three days stored and one added make a streak of four: 4 * 500 = 2000, paid once although the
  // panel was shown twice.
  EXPECT_EQ(store->getInt("kcoin"), 2000);
}

TEST_F(DungeonTest, AnimatedCloseHidesThePanelAndClearsTheSelectionExceptForTheGemBag) {
  const struct {
    const char* panel;
    bool keepsSelection;
  } cases[] = {{"laChoseGem", true}, {"laCraft", false}, {"laUpdate", false}};
  for (const auto& c : cases) {
    DungeonScene& d = build();
    d.shared().selectedKatana = "Kt2";
    // The test puts up a panel of its own, since the scene's closing goes by the button's name and
    // tag and acts on the panel the button sits in.
    auto panel = engine::make<engine::Layer>();
    d.addChild(panel, 99);
    auto close = d.shared().makeButton("img/icon/btArrB.png");
    close->setName(c.panel);
    close->setTag(DungeonScene::kTagHide);
    panel->addChild(close);
    press(*close);
    tick(0.1);
    EXPECT_FALSE(panel->isVisible()) << c.panel;
    // Hidden is not removed: the panel stays in the scene and can be shown again.
    EXPECT_NE(panel->parent(), nullptr) << c.panel;
    EXPECT_EQ(d.shared().selectedKatana, c.keepsSelection ? "Kt2" : "") << c.panel;
  }
}

TEST_F(DungeonTest, ClosingTheResultOfABossWaveOpensARoomAndRebuilds) {
  const struct {
    int day, unlocked, tag, expected;
  } cases[] = {
      {40, 1, DungeonScene::kTagHide, 2},
      {40, 2, DungeonScene::kTagHide, 2},
      {41, 1, DungeonScene::kTagHide, 1},
      {100, 5, DungeonScene::kTagHide, 5},
      {40, 1, DungeonScene::kTagAdReward, 2},
      // After the ad bonus the rule runs once only: one room, not two.
      {140, 1, DungeonScene::kTagAdReward, 2},
  };
  for (const auto& c : cases) {
    store->setInt("lvTower", c.day);
    // The count under test is written only after the build. The scene is built with 0 so that
    // nothing it does to the stored count while starting can change the case.
    store->setInt("kunlockRoomCount", 0);
    DungeonScene& d = build();
    store->setInt("kunlockRoomCount", c.unlocked);
    engine::Scene* before = stage.runningScene();
    auto confirm = d.shared().makeButton("img/icon/btBt.png");
    confirm->setName("laEnd");
    confirm->setTag(c.tag);
    resultLayer().addChild(confirm, 2);
    resultLayer().setVisible(true);
    press(*confirm);
    EXPECT_EQ(store->getInt("kunlockRoomCount"), c.expected) << c.day << " " << c.unlocked;
    // The scene is replaced only when a room was really opened. When the count stays as it was,
    // the same scene object must still be running.
    EXPECT_EQ(stage.runningScene() != before, c.expected != c.unlocked) << c.day << " " << c.unlocked;
    // Gives a change of scene time to finish before the next case builds its own.
    tick(1.1);
  }
}

TEST_F(DungeonTest, TheCoreDestroyedButtonStartsANewGame) {
  store->setInt("kcoin", 900);
  store->setInt("lvTower", 77);
  store->setString("kListID", "Kt1");
  store->setString("Kt1", katanaRecord(1));
  build();
  press("laEnd", DungeonScene::kTagNewGame);
  tick(1.2);
  // The default of -1 differs from the expected 0, so a key that is missing fails the test and is
  // not taken for a stored 0.
  EXPECT_EQ(store->getInt("kGameMode", -1), 0);
  EXPECT_FALSE(store->contains("Kt1"));
  // Read through dungeon() because the press has put a new scene in place of the one built above.
  EXPECT_EQ(dungeon().wave().run().day, 1);
  EXPECT_EQ(dungeon().shared().coins(), 0);
  EXPECT_NE(find("LAChangeMode"), nullptr);
}

TEST_F(DungeonTest, NewGameFromTheSettingsRemovesTheProgressAndKeepsTheRest) {
  // Everything that belongs to one game: materials, mine, gems, katanas, tower level, rooms, coins
  // and upgrades. A new key for progress that a new game has to clear belongs in this list as
  // well.
  const char* removed[] = {
      "copper",           "iron",       "sliver",        "gold",          "Titanium",       "diamond",
      "mithirl",          "Azurnium",   "Lithium",       "Plutonium",     "mineEnergy",     "lvMine",
      "lvMineExp",        "kSavedMHp",  "maxEnergy",     "kTimeEnergyCd", "kTimerfCd",      "klBreaked",
      "kTotalGem",        "klAddedGem", "kTotalKata",    "kListKataPos",  "lvTower",        "lvTowers",
      "kunlockRoomCount", "kcoin",      "kUpDame",       "kUpHp",         "kUpCritPer",     "kUpCritDame",
      "kUpMaxE",          "kUpEtimeCd", "kUpMineChance", "kUpGemChance",  "kUpX2MateChance"};
  // What outlives a game: totals over all games, settings and login history.
  const char* kept[] = {"kListUnlock", "qTotalKill", "qTotalDayLogin", "kmusic",
                        "ksound",      "lcase",      "ContinueLogin",  "kFirstLogin"};
  // A store with nothing to remove, then a game well under way.
  for (bool played : {false, true}) {
    if (played) {
      for (const char* key : removed) store->setInt(key, 3);
      store->setString("kListID", "Kt1|Kt2");
      store->setString("Kt1", katanaRecord(1));
      store->setString("Kt2", katanaRecord(2));
      store->setString("kListGemID", "Gem4");
      store->setString("Gem4", "Gem4|3|img/gem/red/r3.png|0|0|0");
      store->setString("kListKataPos", "Kt1-0");
      store->setInt("kGameMode", 5);
      // A value other than the 3 given to the keys to be removed, so a kept key cannot match by
      // having been mixed up with one of those.
      for (const char* key : kept) store->setInt(key, 7);
    }
    build();
    press("btRestart", DungeonScene::kTagRestart);
    engine::Node* panel = find("laRestart");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->zOrder(), 9888);
    // The back arrow and Cancel both close it.
    ASSERT_EQ(buttonsIn(*panel, DungeonScene::kTagClose).size(), 2u);
    ASSERT_EQ(buttonsIn(*panel, DungeonScene::kTagNewGame).size(), 1u);
    // Closing leaves the game as it was.
    press(*buttonsIn(*panel, DungeonScene::kTagClose)[played ? 1 : 0]);
    // The first pass has used the first of the two closing buttons and the second pass the other,
    // so each is tried once.
    EXPECT_EQ(find("laRestart"), nullptr);
    // Opening and closing the panel must neither remove the coins of a game under way nor create
    // the key in an empty store.
    EXPECT_EQ(store->contains("kcoin"), played);
    EXPECT_EQ(store->getInt("kGameMode"), played ? 5 : 1);

    press("btRestart", DungeonScene::kTagRestart);
    press(*buttonsIn(*find("laRestart"), DungeonScene::kTagNewGame).front());
    tick(1.2);
    for (const char* key : removed) EXPECT_FALSE(store->contains(key)) << key;
    for (const char* key : {"kListID", "Kt1", "Kt2", "kListGemID", "Gem4"})
      EXPECT_FALSE(store->contains(key)) << key;
    // In the first pass these keys were not filled, so there is no value of 7 to look for.
    if (played) {
      for (const char* key : kept) EXPECT_EQ(store->getInt(key), 7) << key;
    }
    // Set to 1 and not 0, because loginWindow takes 0 for a player who has never had a bonus.
    EXPECT_EQ(store->getDouble("LastLogin"), 1.0);
    EXPECT_EQ(store->getInt("kisGetPos", 1), 0);
    EXPECT_EQ(store->getInt("kGameMode", -1), 0);

    DungeonScene& fresh = dungeon();
    EXPECT_EQ(fresh.wave().run().day, 1);
    EXPECT_EQ(fresh.shared().coins(), 0);
    EXPECT_TRUE(occupiedSlots(fresh).empty());
    EXPECT_NE(find("LAChangeMode"), nullptr);
    EXPECT_EQ(find("laHelp"), nullptr);
    // Numbering starts again.
    KatanaRecords::current().addKatana(0, "img/kata/normal/1.png");
    EXPECT_EQ(store->getString("kListID"), "Kt1");
    EXPECT_TRUE(store->contains("Kt1"));
  }
}

TEST_F(DungeonTest, TheMoreGamesButtonOpensTheMakersStorePageOnRelease) {
  build();
  // The press alone must not leave the game; the page opens on the release that follows.
  press("btMore", DungeonScene::kTagMoreGames, engine::TouchPhase::Began);
  EXPECT_TRUE(host.calls.empty());
  press("btMore", DungeonScene::kTagMoreGames);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"open " + StorePageSettings::moreUrl()}));
}

// With no extra room open the slots 0 to 2 are on offer, and with all five the slots 0 to 17, less
// those taken. Slot 18 is not offered even then: the map puts the core there.
TEST_F(DungeonTest, PositionPanelOffersTheFreeSlotsOfOpenRooms) {
  const struct {
    int unlocked;
    std::vector<int> placed, offered;
  } cases[] = {
      {0, {}, {0, 1, 2}},
      {0, {1}, {0, 2}},
      {5, {0, 4, 17}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const auto& c : cases) {
    store->setInt("kunlockRoomCount", c.unlocked);
    DungeonScene& d = build();
    for (int slot : c.placed) {
      // Ids count from 1 and slots from 0, so slot 4 gets Kt5.
      store->setString(formatText("Kt%d", slot + 1), katanaRecord(slot + 1));
      ASSERT_TRUE(d.map().placeKatana(formatText("Kt%d", slot + 1), slot));
    }
    press("btSetK", DungeonScene::kTagDeploy);  // the detail's deploy button
    std::vector<int> offered;
    for (engine::Node* slot : buttonsIn(*find("LaSetKataPos"), DungeonScene::kTagDeploy)) {
      // Each offer carries its slot number as its name, so the name tells both which slot was
      // meant and where the button has to lie.
      offered.push_back(*parseLeadingInt(slot->name()));
      EXPECT_EQ(slot->position(), d.map().geometry().slots()[offered.back()]);
    }
    EXPECT_EQ(offered, c.offered) << c.unlocked;
    // Its backdrop closes it.
    press(*buttonsIn(*find("LaSetKataPos"), DungeonScene::kTagClose).front());
    EXPECT_EQ(find("LaSetKataPos"), nullptr);
  }
}

TEST_F(DungeonTest, DeployingThroughThePanelPlacesTheKatanaForGood) {
  // One extra room is needed because slot 4 is not among the slots 0 to 2 offered without it.
  store->setInt("kunlockRoomCount", 1);
  store->setString("Kt3", katanaRecord(3));
  DungeonScene& d = build();
  d.shared().selectedKatana = "Kt3";
  press("btSetK", DungeonScene::kTagDeploy);  // the detail's deploy button
  press(*find("LaSetKataPos")->childByName("4"));
  EXPECT_EQ(find("LaSetKataPos"), nullptr);
  EXPECT_EQ(store->getString("kListKataPos"), "Kt3-4");

  // The second scene knows the placement only from the store, which shows that the saved entry
  // "Kt3-4" is enough to put the katana back.
  DungeonScene& rebuilt = build();
  EXPECT_EQ(occupiedSlots(rebuilt), (std::vector<int>{4}));
  EXPECT_EQ(rebuilt.map().creepLayer()->childByName("Kt3")->position(), rebuilt.map().geometry().slots()[4]);
}

// No record of Kt9 is in the store, so the placing is refused after the slot has been chosen. The
// panel closes all the same, and the list of placements must not gain an entry that the next start
// could not honour.
TEST_F(DungeonTest, DeployingAKatanaWithoutARecordRemembersNothing) {
  DungeonScene& d = build();
  d.shared().selectedKatana = "Kt9";
  press("btSetK", DungeonScene::kTagDeploy);  // the detail's deploy button
  press(*find("LaSetKataPos")->childByName("2"));
  EXPECT_EQ(find("LaSetKataPos"), nullptr);
  EXPECT_TRUE(occupiedSlots(d).empty());
  EXPECT_EQ(store->getString("kListKataPos"), "");
}

}  // namespace
