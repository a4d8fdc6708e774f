// The shop, rate, quest and settings panels on a whole dungeon scene over a save file: what a press
// writes reaches the file in one commit, and the switches show their state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/assets/asset_reader.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/DungeonScene.h"
#include "tests/support/game_fixture.h"

namespace {

// Runs a real scene on a stage with real assets, and reaches its panels through the same handlers
// that touches use.
class PanelActionsTest : public testing_game::GameFixture {
 protected:
  // The save file is chosen before the base SetUp, and the context is filled before any test calls
  // build(), since the scene draws on it.
  void SetUp() override {
    useSaveFile("tg_panel_actions");
    GameFixture::SetUp();
    engine::Context& context = engine::Context::current();
    context.stage = &stage;
    context.assets = &assets;
    context.pictures = &pictures;
    context.objects = std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
    // A returning player: no help pages, no login bonus, a difficulty chosen.
    store->setInt("kFirstLogin", 1);
    store->setDouble("LastLogin", 1.0);
    store->setInt("kGameMode", 1);
    clock.set(7200);
  }

  // Lets go of the objects kept for this run while the fixture's own members still exist.
  void TearDown() override {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    GameFixture::TearDown();
  }

  DungeonScene& build() {
    stage.runScene(DungeonScene::createScene());
    // createScene() returns a scene that has the DungeonScene as its first child, so the cast is
    // made on that child.
    return *dynamic_cast<DungeonScene*>(stage.runningScene()->children().front().get());
  }
  engine::Button& button(const std::string& name) {
    auto* found = dynamic_cast<engine::Button*>(stage.runningScene()->findByName(name));
    // An ASSERT would not compile here, because it returns nothing from a function that has to
    // return a button.
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The first button of a panel with this tag, found anywhere under it.
  engine::Button* buttonWithTag(const engine::Node& under, int tag) {
    for (const auto& child : under.children()) {
      if (auto* b = dynamic_cast<engine::Button*>(child.get()); b && b->tag() == tag) return b;
      if (engine::Button* inner = buttonWithTag(*child, tag)) return inner;
    }
    return nullptr;
  }
  // Presses a button through its own handler, as a released touch does, and counts the commits.
  int commitsOfPress(engine::Button& pressed) {
    return commitsOf([&] { pressed.handler()(pressed, engine::TouchPhase::Ended); });
  }
  // Hands the scene a button that is not part of it, with the name and tag of a menu entry. The
  // tests use tag 2 for the shop, 4 for the quests and 6 for the settings.
  void openMenu(DungeonScene& dungeon, int tag) {
    auto entry = engine::make<engine::Button>("img/icon/btBt.png");
    entry->setName("MMM");
    entry->setTag(tag);
    dungeon.buttonPressed(*entry, engine::TouchPhase::Ended);
  }

  // Declared before the picture cache, which is built from it; members are also destroyed in
  // reverse order, so the reader outlives the cache.
  engine::AssetReader assets{{TG_SOURCE_ASSETS, TG_GENERATED_ASSETS}};
  engine::PictureCache pictures{assets};
  engine::Stage stage;
};

TEST_F(PanelActionsTest, APurchaseWritesItsKeysInOneCommit) {
  // Exactly the price of the first level, so the balance ends at 0 and the maximum energy goes
  // from 5 to 6.
  store->setInt("kcoin", 51);
  DungeonScene& dungeon = build();
  openMenu(dungeon, 2);
  EXPECT_EQ(commitsOfPress(button("btupMaxE")), 1);
  EXPECT_EQ(store->getInt("kcoin"), 0);
  EXPECT_EQ(store->getInt("kUpMaxE"), 1);
  EXPECT_EQ(store->getInt("maxEnergy"), 6);
  EXPECT_EQ(store->getInt("qTotalUpdate"), 1);
}

TEST_F(PanelActionsTest, ButtonsTapAndPurchasesAnswerWithTheirOwnSound) {
  store->setInt("kcoin", 51);
  DungeonScene& dungeon = build();
  audio.calls.clear();
  openMenu(dungeon, 2);
  EXPECT_EQ(audio.calls, std::vector<std::string>{"effect sound/tap.wav"});
  // A purchase answers with its own sound instead of the tap: a level gained, or refused for want of
  // coins.
  for (const char* sound : {"effect sound/level_up.wav", "effect sound/refusal.wav"}) {
    audio.calls.clear();
    engine::Button& buy = button("btupMaxE");
    buy.handler()(buy, engine::TouchPhase::Ended);
    EXPECT_EQ(audio.calls, std::vector<std::string>{sound});
  }
  EXPECT_EQ(store->getInt("kcoin"), 0);
  // A press on a row at its cap buys nothing, so it taps.
  store->setInt("kUpCritPer", 1000);
  openMenu(dungeon, 2);
  audio.calls.clear();
  engine::Button& capped = button("btupCritPer");
  capped.handler()(capped, engine::TouchPhase::Ended);
  EXPECT_EQ(audio.calls, std::vector<std::string>{"effect sound/tap.wav"});
}

// The balance has one owner, the store: a purchase spends what it holds now, whoever wrote it last,
// and the counter shows what it leaves.
TEST_F(PanelActionsTest, APurchaseSpendsTheStoredBalanceWhoeverWroteIt) {
  store->setInt("kcoin", 10);
  DungeonScene& dungeon = build();
  store->setInt("kcoin", 51);
  openMenu(dungeon, 2);
  button("btupMaxE").handler()(button("btupMaxE"), engine::TouchPhase::Ended);
  EXPECT_EQ(store->getInt("kUpMaxE"), 1);
  EXPECT_EQ(store->getInt("kcoin"), 0);
  for (int i = 0; i < 60; ++i) stage.tick();
  EXPECT_EQ(dungeon.shared().coinLabel()->text(), "0");
}

// Every button of the settings is whole: none is drawn over or under another (the language flag
// once hid under the music button).
TEST_F(PanelActionsTest, TheSettingsButtonsLieApart) {
  DungeonScene& dungeon = build();
  openMenu(dungeon, 6);
  for (int i = 0; i < 30; ++i) stage.tick();
  std::vector<const engine::Button*> buttons;
  for (const auto& child : stage.runningScene()->findByName("LaSetting")->children())
    if (auto* button = dynamic_cast<const engine::Button*>(child.get());
        button && button->isShownOnScreen() && button->worldBox().size.width < 0.9f * 480)
      buttons.push_back(button);
  ASSERT_GE(buttons.size(), 9u);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::Rect a = buttons[i]->worldBox(), b = buttons[j]->worldBox();
      const bool apart =
          a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
      EXPECT_TRUE(apart) << "tags " << buttons[i]->tag() << " and " << buttons[j]->tag() << " overlap";
    }
}

TEST_F(PanelActionsTest, ARatingRewardIsWrittenInOneCommit) {
  DungeonScene& dungeon = build();
  openMenu(dungeon, 6);
  engine::Button* star = buttonWithTag(*stage.runningScene()->findByName("LaSetting"), 2);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(commitsOfPress(*star), 1);
  // The reward raises the balance and the running total of coins by the same 500, and the two
  // flags are set along with them.
  EXPECT_EQ(store->getInt("kcoin"), 500);
  EXPECT_EQ(store->getInt("qTotalCoin"), 500);
  EXPECT_EQ(store->getInt("showrate"), 1);
  EXPECT_EQ(store->getInt("qRateGame"), 1);
  // The press also makes one call to the host, besides what it writes.
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(PanelActionsTest, AQuestClaimIsWrittenInOneCommit) {
  // Ten kills are enough for the first claim, which pays 100 coins. TotalKill then moves from 0 to
  // 1, while the kills themselves are counted in qTotalKill.
  store->setInt("qTotalKill", 10);
  DungeonScene& dungeon = build();
  openMenu(dungeon, 4);
  engine::Button* claim = buttonWithTag(*stage.runningScene()->findByName("svQuest"), 3);
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(commitsOfPress(*claim), 1);
  EXPECT_EQ(store->getInt("kcoin"), 100);
  EXPECT_EQ(store->getInt("TotalKill"), 1);
  EXPECT_EQ(store->getInt("qTotalCoin"), 100);
}

// Both counts start 50 below the largest int, so a claim of 100 would pass it by 50. They must
// stop at the limit, since signed overflow is undefined.
TEST_F(PanelActionsTest, RewardsStopTheBalanceAndTheCoinCounterAtTheLargestCount) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  store->setInt("kcoin", kLargest - 50);
  store->setInt("qTotalCoin", kLargest - 50);
  store->setInt("qTotalKill", 10);
  DungeonScene& dungeon = build();
  openMenu(dungeon, 4);
  engine::Button* claim = buttonWithTag(*stage.runningScene()->findByName("svQuest"), 3);
  ASSERT_NE(claim, nullptr);
  claim->handler()(*claim, engine::TouchPhase::Ended);
  EXPECT_EQ(store->getInt("kcoin"), kLargest);
  EXPECT_EQ(store->getInt("qTotalCoin"), kLargest);

  // The second reward meets counts that are already full, so adding 500 has to leave them as they
  // are.
  openMenu(dungeon, 6);
  engine::Button* star = buttonWithTag(*stage.runningScene()->findByName("LaSetting"), 2);
  ASSERT_NE(star, nullptr);
  star->handler()(*star, engine::TouchPhase::Ended);
  EXPECT_EQ(store->getInt("kcoin"), kLargest);
  EXPECT_EQ(store->getInt("qTotalCoin"), kLargest);
}

TEST_F(PanelActionsTest, TheMusicSwitchShowsWhetherMusicPlays) {
  DungeonScene& dungeon = build();
  openMenu(dungeon, 6);
  engine::Button* music = buttonWithTag(*stage.runningScene()->findByName("LaSetting"), 0);
  ASSERT_NE(music, nullptr);
  // A save without a kmusic value plays music. The stored value runs the other way round from what
  // one may expect: 0 is on and 1 is off.
  EXPECT_EQ(music->picturePath(), "img/icon/mOn.png");
  audio.calls.clear();
  // The handler changes the picture, the stored value and the sound in one press, and the music
  // call comes before the tap.
  music->handler()(*music, engine::TouchPhase::Ended);
  EXPECT_EQ(music->picturePath(), "img/icon/mOff.png");
  EXPECT_EQ(store->getInt("kmusic"), 1);
  // The switch taps like every button that buys nothing.
  EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop music", "effect sound/tap.wav"}));
  audio.calls.clear();
  // A second press has to restore everything, including the looped music.
  music->handler()(*music, engine::TouchPhase::Ended);
  EXPECT_EQ(music->picturePath(), "img/icon/mOn.png");
  EXPECT_EQ(store->getInt("kmusic"), 0);
  EXPECT_EQ(audio.calls, (std::vector<std::string>{"music loop sound/Misu.wav", "effect sound/tap.wav"}));
}

TEST_F(PanelActionsTest, TheNumberSwitchesDimWhileTheirNumbersAreOff) {
  // Stored before the panel is made, so the first opacities show that the switch reads its state.
  // kTextDame is left unset and counts as on.
  store->setBool("kTextCoin", false);
  DungeonScene& dungeon = build();
  openMenu(dungeon, 6);
  const engine::Node& panel = *stage.runningScene()->findByName("LaSetting");
  engine::Button* coins = buttonWithTag(panel, 9);
  engine::Button* damage = buttonWithTag(panel, 8);
  ASSERT_TRUE(coins && damage);
  EXPECT_EQ(coins->opacity(), 100);
  EXPECT_EQ(damage->opacity(), 255);
  // Each switch is pressed once from the opposite state, so one goes dim while the other lights
  // up, and a mix-up of the two would show.
  damage->handler()(*damage, engine::TouchPhase::Ended);
  coins->handler()(*coins, engine::TouchPhase::Ended);
  EXPECT_EQ(damage->opacity(), 100);
  EXPECT_EQ(coins->opacity(), 255);
  // The default passed here is the opposite of the expected value, so the check fails if the press
  // stored nothing. The same holds for the next line.
  EXPECT_FALSE(store->getBool("kTextDame", true));
  EXPECT_TRUE(store->getBool("kTextCoin", false));
}

}  // namespace
