/*
 * Plays a whole mine scene by pressing its buttons and checks what reaches the store, the labels
 * and the log. A test first stores the numbers it starts from, then calls build(), which runs the
 * scene and hands it the scripted dice, then fills in the rolls and presses. MineProbe gives
 * access to the scene's own nodes, and tick() moves the clock and the stage together so that
 * countdowns and delayed drops fall due. The last fixture repeats this over a save file to count
 * commits.
 */
#include "game/mine/MineScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/asset_reader.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "game/save/RecordFields.h"
#include "game/text/Languages.h"
#include "tests/support/game_fixture.h"

// Gives out references to the scene's live nodes without a null check, so the scene must be built,
// and a reference must not be kept once another scene replaces it.
struct MineProbe {
  static engine::Layer& rocks(MineScene& m) { return *m.rockContainer.get(); }
  static engine::Label& levelLabel(MineScene& m) { return *m.levelLabel.get(); }
  static engine::Label& energyLabel(MineScene& m) { return *m.energyLabel.get(); }
  static engine::Label& energyCountdown(MineScene& m) { return *m.energyCountdownLabel.get(); }
  static engine::Button& addEnergyButton(MineScene& m) { return *m.addEnergyButton.get(); }
  static engine::Button& refreshButton(MineScene& m) { return *m.refreshButton.get(); }
  static engine::Label& refreshCountdown(MineScene& m) { return *m.refreshCountdownLabel.get(); }
  static engine::Button& adRefreshButton(MineScene& m) { return *m.adRefreshButton.get(); }
};

namespace {

using Probe = MineProbe;
using testing_game::GameFixture;
using testing_game::ScriptedDice;

// A fixed time that, with the hours added to it here, still fits the int in which the store keeps
// due times.
constexpr std::int64_t kNow = 1'700'000'000;

// A whole mine scene on a stage with the real assets, over an in-memory store, its drops answered by
// scripted dice.
class MineSceneTest : public GameFixture {
 protected:
  // The base comes first because the context, clock and store are used after it. The fresh run
  // objects make the language be chosen again from lcase, which a test may overwrite before
  // build().
  void SetUp() override {
    GameFixture::SetUp();
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    engine::Context& context = engine::Context::current();
    context.stage = &stage;
    context.assets = &assets;
    context.pictures = &pictures;
    clock.set(kNow);
    store->setInt("lcase", 0);
  }

  // Objects kept for the run are dropped here, so that the chosen language does not carry over
  // into the next test.
  void TearDown() override {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    GameFixture::TearDown();
  }

  // The dice go in once the scene is running, so rolls are meant for what happens after this.
  // Tests fill in rolls and read chances later, on the same two objects.
  MineScene& build() {
    stage.runScene(MineScene::createScene());
    mine().setDice(shared, own);
    return mine();
  }
  MineScene& mine() { return *dynamic_cast<MineScene*>(stage.runningScene()->children().front().get()); }
  engine::Node* find(const std::string& name) { return stage.runningScene()->findByName(name); }
  engine::Button& rock(int index) {
    // Rock names read like "3|6|3|1": the index first, the mine's level second and the energy cost
    // last. The bar in the prefix keeps index 1 from matching rock 10. Hidden rocks are found too,
    // which lets a test check that a broken one is hidden.
    for (const auto& child : Probe::rocks(mine()).children())
      if (child->tag() == MineScene::kTagRock && child->name().rfind(formatText("%d|", index), 0) == 0)
        return dynamic_cast<engine::Button&>(*child);
    throw std::runtime_error("no rock");
  }
  std::size_t rockCount() {
    std::size_t n = 0;
    // Counts visible rocks only, since a broken rock can stay in the container for a while.
    for (const auto& child : Probe::rocks(mine()).children())
      if (child->tag() == MineScene::kTagRock && child->isVisible()) ++n;
    return n;
  }
  void press(engine::Node& node) {
    mine().buttonPressed(dynamic_cast<engine::Button&>(node), engine::TouchPhase::Ended);
  }
  // The front-most button of the dialog with this tag.
  engine::Button& dialogButton(int tag) {
    engine::Node* dialog = find(AdDialog::kName);
    if (!dialog) throw std::runtime_error("no dialog");
    return dynamic_cast<engine::Button&>(*dialog->childByTag(tag));
  }
  void tick(double seconds) {
    // Sixty ticks make a second. Rounding keeps a product just under a whole number, as fractions
    // like 0.7 can give, from losing a tick. The clock moves before the stage, so each tick sees
    // its own time.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      clock.advance(engine::Stage::kTickSeconds);
      stage.tick();
    }
  }
  bool hasLabel(const std::string& text) {
    // Walks the tree with a list of its own instead of recursion. Hidden labels count as well, and
    // the text has to match exactly.
    std::vector<engine::Node*> pending{stage.runningScene()};
    while (!pending.empty()) {
      engine::Node* n = pending.back();
      pending.pop_back();
      if (auto* label = dynamic_cast<engine::Label*>(n); label && label->text() == text) return true;
      for (const auto& child : n->children()) pending.push_back(child.get());
    }
    return false;
  }

  engine::AssetReader assets{{TG_SOURCE_ASSETS, TG_GENERATED_ASSETS}};
  engine::PictureCache pictures{assets};
  engine::Stage stage;
  // The scene asks shared for the double drop, the gem and the material, and own for which
  // material it is.
  ScriptedDice shared, own;
};

TEST_F(MineSceneTest, BreakingARockSpendsItsCostAndDropsAMaterialIntoTheStore) {
  store->setInt("lvMine", 2);
  build();
  shared.rolls = {false, false, true};  // no double drop, no gem, a material
  own.rolls = {false, true};            // Lithium on the second try
  press(rock(6));
  // The chances show the order of the questions: double drop, gem, then material, the last asked
  // only because the gem roll failed.
  EXPECT_EQ(shared.chances, (std::vector<float>{0, 5, 62}));
  EXPECT_EQ(store->getInt("mineEnergy", 0), 4);
  EXPECT_EQ(Probe::energyLabel(mine()).text(), "Energy: 4/5");
  EXPECT_TRUE(Probe::energyCountdown(mine()).isVisible());
  EXPECT_EQ(store->getInt("Lithium", 0), 1);
  EXPECT_EQ(store->getInt("qTotalMine", 0), 1);
  // The rock is worth 9 points, one short of the 10 that level 2 needs, so the level stays.
  EXPECT_EQ(store->getInt("lvMineExp", 0), 9);
  EXPECT_EQ(Probe::levelLabel(mine()).text(), "Level: 2 (9/10)");
  EXPECT_EQ(store->getString("klBreaked", ""), "6");
  EXPECT_EQ(Probe::rocks(mine()).childByName("lbR6"), nullptr);
  EXPECT_FALSE(rock(6).isVisible());
  ASSERT_NE(find("Lithium"), nullptr);
  tick(2.1);
  EXPECT_EQ(find("Lithium"), nullptr);
  // The rock was only hidden at first, while its cost label went at once. By now the rock has gone
  // too, leaving 14 of the 15 rocks with 14 labels.
  EXPECT_EQ(Probe::rocks(mine()).children().size(), 28u);  // fourteen rocks and their costs
}

TEST_F(MineSceneTest, TooLittleEnergyShowsTheNoticeAndChangesNothing) {
  store->setInt("mineEnergy", 0);
  // A due time still ahead keeps the scene from adding energy while it is built.
  store->setInt("kTimeEnergyCd", static_cast<int>(kNow + 100));
  build();
  press(rock(0));
  EXPECT_TRUE(hasLabel("Not enough energy!"));
  EXPECT_TRUE(shared.chances.empty());
  EXPECT_EQ(store->getInt("mineEnergy", -1), 0);
  // Getting the fallback "x" back shows that the key was not written at all, not even as an empty
  // list.
  EXPECT_EQ(store->getString("klBreaked", "x"), "x");
  EXPECT_TRUE(rock(0).isVisible());
}

TEST_F(MineSceneTest, OnAnEnergyDayTheFirstLevelsRocksCostNothing) {
  store->setInt("kDBEnergy", 1);
  store->setInt("mineEnergy", 0);
  store->setInt("kTimeEnergyCd", static_cast<int>(kNow + 100));
  build();
  // The last field is the cost, 0 here, so the press succeeds with no energy and leaves the stored
  // 0 as it is.
  EXPECT_EQ(rock(3).name(), "3|1|3|0");
  press(rock(3));
  EXPECT_EQ(store->getString("klBreaked", ""), "3");
  EXPECT_EQ(store->getInt("mineEnergy", -1), 0);
}

TEST_F(MineSceneTest, AGemThatLevelsTheMineUpEndsTheRefreshCooldownAtOnce) {
  store->setInt("lvMine", 2);
  store->setInt("lvMineExp", 9);
  store->setInt("kTimerfCd", static_cast<int>(kNow + 3600));
  build();
  // The stored cooldown holds from the first frame.
  EXPECT_FALSE(Probe::refreshButton(mine()).isEnabled());
  EXPECT_TRUE(Probe::refreshCountdown(mine()).isVisible());
  EXPECT_EQ(Probe::refreshCountdown(mine()).text(), "1:00:00");
  EXPECT_TRUE(Probe::adRefreshButton(mine()).isVisible());
  // No double drop, then a gem. The material is not rolled for once a gem has dropped.
  shared.rolls = {false, true};
  press(rock(0));
  EXPECT_EQ(store->getInt("qTotalGem", 0), 1);
  EXPECT_EQ(store->getString("kListGemID", ""), "Gem1");
  // The rock's points carry 9 past the 10 that level 2 needs. The count starts again at 0, and the
  // next level needs 15.
  EXPECT_EQ(store->getInt("lvMine", 0), 3);
  EXPECT_EQ(store->getInt("lvMineExp", -1), 0);
  EXPECT_EQ(store->getInt("kTimerfCd", -1), 0);
  EXPECT_TRUE(Probe::refreshButton(mine()).isEnabled());
  EXPECT_FALSE(Probe::refreshCountdown(mine()).isVisible());
  EXPECT_FALSE(Probe::adRefreshButton(mine()).isVisible());
  EXPECT_EQ(Probe::levelLabel(mine()).text(), "Level: 3 (0/15)");
  // Runs past a second of countdown, to show that the ended cooldown does not come back.
  tick(1.1);
  EXPECT_TRUE(Probe::refreshButton(mine()).isEnabled());
}

TEST_F(MineSceneTest, TheLevelLabelKeepsItsLanguageAfterALevelUp) {
  store->setInt("lcase", 9);
  store->setInt("lvMineExp", 4);
  build();
  const std::string level = Languages::current().textForKey("level");
  // If the word were the English one, a label that fell back to English would go unnoticed.
  ASSERT_NE(level, "Level");
  EXPECT_EQ(Probe::levelLabel(mine()).text(), level + ": 1 (4/5)");
  shared.rolls = {false, false, true};
  press(rock(0));
  EXPECT_EQ(Probe::levelLabel(mine()).text(), level + ": 2 (0/10)");
}

TEST_F(MineSceneTest, ADoubleDropRollsAgainForTheSameRockAfterASecondAlmost) {
  store->setInt("kUpX2MateChance", 100);
  build();
  // The first three rolls are double drop yes, gem no, material yes. The repeat takes the last
  // two, gem no and material yes, and does not ask for another double, as the five chances show.
  shared.rolls = {true, false, true, false, true};
  press(rock(2));
  EXPECT_EQ(store->getInt("copper", 0), 1);
  // The second drop has to land between 0.7 and 0.9 seconds after the press.
  tick(0.7);
  EXPECT_EQ(store->getInt("copper", 0), 1);
  tick(0.2);
  EXPECT_EQ(store->getInt("copper", 0), 2);
  EXPECT_EQ(store->getInt("qTotalMine", 0), 2);
  EXPECT_EQ(shared.chances, (std::vector<float>{100, 4, 95, 4, 95}));
}

TEST_F(MineSceneTest, AFreeRefreshCancelsAPendingDoubleDrop) {
  store->setInt("kUpX2MateChance", 100);
  build();
  shared.rolls = {true, false, true, false, true};
  press(rock(2));
  tick(0.5);
  // Half a second in, the second drop is still pending. The second that follows goes well past its
  // time, so copper staying at 1 means it was cancelled.
  press(Probe::refreshButton(mine()));
  tick(1);
  EXPECT_EQ(store->getInt("copper", 0), 1);
  EXPECT_EQ(rockCount(), 15u);
  EXPECT_EQ(store->getString("klBreaked", "x"), "");
}

TEST_F(MineSceneTest, ARefreshByAdvertisementKeepsTheDoubleDropAndTheNewRocksCost) {
  store->setInt("kUpX2MateChance", 100);
  // A running cooldown is what brings up the advertisement button in place of the free refresh.
  store->setInt("kTimerfCd", static_cast<int>(kNow + 600));
  build();
  shared.rolls = {true, false, true, false, true};
  press(rock(2));
  press(Probe::adRefreshButton(mine()));
  EXPECT_FALSE(Probe::adRefreshButton(mine()).isVisible());
  EXPECT_TRUE(hasLabel("Watch an ad to refresh the rocks?"));
  press(dialogButton(AdDialog::kTagRefreshRocks));
  EXPECT_EQ(find(AdDialog::kName), nullptr);
  EXPECT_EQ(store->getInt("qTotalAdsWatched", 0), 1);
  EXPECT_EQ(host.calls.size(), 1u);
  tick(1);
  EXPECT_EQ(store->getInt("copper", 0), 2);
  EXPECT_EQ(rockCount(), 15u);
  // The late drop belongs to the old rock 2, yet the new rock 2 must keep its cost label when it
  // arrives.
  EXPECT_NE(Probe::rocks(mine()).childByName("lbR2"), nullptr);
  // The advertisement leaves the free refresh's cooldown as it was, neither ended nor started
  // again.
  EXPECT_EQ(store->getInt("kTimerfCd", 0), kNow + 600);
}

TEST_F(MineSceneTest, AFreeRefreshStartsFourHoursOfCooldownAndPricesTheRocksByLevel) {
  store->setInt("lvMine", 6);
  store->setInt("kSavedMHp", 1);
  store->setString("klBreaked", "0|1|2");
  build();
  EXPECT_EQ(rockCount(), 12u);
  // The stored cost of 1 holds for the rocks already laid out, even at level 6. Only the refresh
  // prices them anew, at 3, and stores that.
  EXPECT_EQ(rock(3).name(), "3|6|3|1");
  press(Probe::refreshButton(mine()));
  EXPECT_EQ(rockCount(), 15u);
  EXPECT_EQ(rock(0).name(), "0|6|0|3");
  EXPECT_EQ(store->getInt("kSavedMHp", 0), 3);
  EXPECT_EQ(store->getInt("kTimerfCd", 0), kNow + 14400);
  EXPECT_FALSE(Probe::refreshButton(mine()).isEnabled());
  EXPECT_TRUE(Probe::adRefreshButton(mine()).isVisible());
  tick(1);
  EXPECT_EQ(Probe::refreshCountdown(mine()).text(), "3:59:59");
}

TEST_F(MineSceneTest, DamagedMineNumbersReadAsTheirDefaults) {
  // Each of the four is out of range and reads as its default: cost 1, level 1, no points and no
  // copper. The press then counts up from those, so copper goes from 0 to 1 and not from -8.
  store->setInt("kSavedMHp", 99);
  store->setInt("lvMine", -3);
  store->setInt("lvMineExp", 500);
  store->setInt("copper", -8);
  build();
  EXPECT_EQ(rock(0).name(), "0|1|0|1");
  EXPECT_EQ(store->getInt("kSavedMHp", 0), 1);
  EXPECT_EQ(Probe::levelLabel(mine()).text(), "Level: 1 (0/5)");
  shared.rolls = {false, false, true};
  press(rock(0));
  EXPECT_EQ(store->getInt("copper", 0), 1);
  EXPECT_EQ(store->getInt("lvMineExp", 0), 1);
  // One line for each damaged key, however often it is read.
  ASSERT_EQ(logLines().size(), 4u);
  // In the order in which the keys are first read: three while the scene is built, copper when the
  // material drops.
  const char* damaged[] = {"\"lvMine\"", "\"lvMineExp\"", "\"kSavedMHp\"", "\"copper\""};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NE(logLines()[i].find(damaged[i]), std::string::npos) << logLines()[i];
}

TEST_F(MineSceneTest, TheAdvertisementRefillFillsTheEnergyAndStopsTheCountdown) {
  store->setInt("mineEnergy", 1);
  store->setInt("kTimeEnergyCd", static_cast<int>(kNow + 100));
  build();
  ASSERT_TRUE(Probe::addEnergyButton(mine()).isVisible());
  press(Probe::addEnergyButton(mine()));
  EXPECT_FALSE(Probe::addEnergyButton(mine()).isVisible());
  EXPECT_TRUE(hasLabel("Watch an ad to refill your energy?"));
  // Back first: the dialog goes and nothing is granted.
  press(dialogButton(AdDialog::kTagClose));
  EXPECT_EQ(find(AdDialog::kName), nullptr);
  EXPECT_EQ(store->getInt("mineEnergy", 0), 1);
  mine().buttonPressed(Probe::addEnergyButton(mine()), engine::TouchPhase::Ended);
  press(dialogButton(AdDialog::kTagRefillEnergy));
  EXPECT_EQ(find(AdDialog::kName), nullptr);
  // The refill goes straight from 1 to the full 5, which leaves the countdown nothing to wait for.
  EXPECT_EQ(store->getInt("mineEnergy", 0), 5);
  EXPECT_EQ(store->getInt("qTotalAdsWatched", 0), 1);
  EXPECT_EQ(Probe::energyLabel(mine()).text(), "Energy: 5/5");
  EXPECT_FALSE(Probe::energyCountdown(mine()).isVisible());
}

// The same scene over a save file, counting the commits that reach it.
class MineSaveFileTest : public MineSceneTest {
 protected:
  void SetUp() override {
    // The file has to be chosen before the base setup, so that its first writes already go there.
    useSaveFile("tg_mine");
    MineSceneTest::SetUp();
  }
};

TEST_F(MineSaveFileTest, EachActionOfTheMineReachesTheSaveInOneCommit) {
  store->setInt("lvMine", 2);
  store->setInt("lvMineExp", 9);
  store->setInt("kTimerfCd", static_cast<int>(kNow + 3600));
  store->setInt("mineEnergy", 3);
  store->setInt("kTimeEnergyCd", static_cast<int>(kNow - 1000));
  // The due time passed 1000 seconds ago, so building the scene credits the missed energy, from 3
  // up to the full 5, in a single commit.
  EXPECT_EQ(commitsOf([&] { build(); }), 1);
  EXPECT_EQ(store->getInt("mineEnergy", 0), 5);
  // A gem that levels the mine up: energy, due time, gem, counters, level and cooldown together.
  shared.rolls = {false, true};
  // Goes through the rock's own handler, as a touch does, where press() calls the scene directly.
  EXPECT_EQ(commitsOf([&] { rock(4).handler()(rock(4), engine::TouchPhase::Ended); }), 1);
  EXPECT_EQ(store->getInt("lvMine", 0), 3);
  EXPECT_EQ(store->getString("klBreaked", ""), "4");
  // The free refresh works here because the level gained above ended the cooldown of an hour.
  EXPECT_EQ(commitsOf([&] { press(Probe::refreshButton(mine())); }), 1);
  EXPECT_EQ(store->getString("klBreaked", "x"), "");
  // Breaking the rock left 4 of 5, and the missing unit arrives within these 300 seconds. The
  // ticks in between must not commit anything.
  EXPECT_EQ(commitsOf([&] { tick(300); }), 1);  // the unit that falls due
  EXPECT_EQ(store->getInt("mineEnergy", 0), 5);
}

}  // namespace
