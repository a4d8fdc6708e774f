// The dungeon's wave through its own calls (start, spawn, walk, contacts, end) and the state its
// parts share, on a dungeon scene whose map places the katanas, on a running stage with placeholder
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/feel/CoinCount.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/Dice.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/text/Languages.h"
#include "tests/support/dungeon_fixture.h"

namespace {

using testing_game::ScriptedDice;

// The stage's width and height in units. Sizes and distances below are fractions of them: a katana
// is 0.1 * 480 = 48 units wide, and a blow knocks a creep 0.085 * 480 = 40.8 units aside.
constexpr float W = 480, H = 320;
// One room of the map as the lock picture covers it.
constexpr float kRoomW = 160, kRoomH = 150;

std::vector<std::string> split(const std::string& text) {
  return splitList(text);
}

// Builds a real dungeon scene on a stage that moves only when a test ticks it. Tests act through
// the scene's own calls and read the result from the wave's run state, the save and the texts on
// screen. Physics contacts also happen while ticking, so tests that need a quiet map switch bodies
// off.
class WaveTest : public testing_game::GameFixture {
 protected:
  // The order matters: the base fixture comes first, then the context is pointed at this fixture's
  // stage, assets and pictures, then the save values are written, and only then is the scene
  // created from them.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Context& context = engine::Context::current();
    context.stage = &stage;
    context.assets = &assets;
    context.pictures = &pictures;
    engine::Context::current().objects =
        std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh

    // A returning player on day 1: no help pages, no login bonus, a difficulty chosen.
    store->setInt("kFirstLogin", 1);
    store->setDouble("LastLogin", 1.0);
    store->setInt("kGameMode", 1);
    clock.set(7200);
    stage.runScene(DungeonScene::createScene());
    // The dungeon is looked up as the scene's first child. The next line already uses it through
    // run(), so a different first child would leave the pointer null.
    dungeon = std::dynamic_pointer_cast<DungeonScene>(stage.runningScene()->children().front());
    // The day decides how many creeps come and how many coins the wave starts with, so a test that
    // wants another day sets it before startWave().
    run().day = 1;
  }

  // The run objects are replaced here as well as in SetUp, so nothing chosen during one test is
  // carried into the next.
  void TearDown() override {
    engine::Context::current().objects =
        std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
    GameFixture::TearDown();
  }

  // A katana in the store and on a slot, as the placement would leave it.
  engine::Sprite& placeKatana(int number, int slot, int damage, int hp, int critDamage = 150,
                              int critChance = 0) {
    // In the record, field 3 is the damage, fields 4 and 5 both get the hit points, and fields 11
    // and 12 are the critical damage in percent and the critical chance. With the defaults a
    // critical hit would do 150 %, but its chance is 0.
    const std::string id = formatText("Kt%d", number);
    const std::string record = formatText("%s|Katana %d|img/kata/normal/1.png|%d|%d|%d|1|31|0|0|1|%d|%d|-1",
                                          id.c_str(), number, damage, hp, hp, critDamage, critChance);
    store->setString(id, record);
    appendToList("kListID", id);
    appendToList("kListKataPos", formatText("%s-%d", id.c_str(), slot));
    // The record and both list entries are written first, because the map is given just the id and
    // the slot. The sprite it adds carries the id as its name, which is how the lookup below finds
    // it.
    EXPECT_TRUE(dungeon->map().placeKatana(id, slot));
    auto& katana = dynamic_cast<engine::Sprite&>(*dungeon->map().creepLayer()->childByName(id));
    return katana;
  }

  // A creep of the wave with a record of our choosing, standing at a point.
  engine::Sprite& addCreep(const std::string& record, engine::Vec2 at, int tag = 1) {
    // A creep's state lives in its node name, fields split by "|": 1 is its attack, 2 the hit
    // points left, 3 the full hit points, 4 its path index. "cr1|4.00|100|100|1|0" hits for 4, is
    // unhurt and stands at index 1. Tag 1 is an ordinary creep, 2 a boss.
    auto creep = engine::make<engine::Sprite>("img/mons/slime/b1.png");
    creep->setName(record);
    creep->setTag(tag);
    creep->setPosition(at);
    // This scales the picture to 0.0358 * 480, about 17.2 units wide. The body's radius below is
    // given in the picture's unscaled size.
    creep->setScale(0.0358f * W / creep->contentSize().width);
    auto body = std::make_unique<engine::Body>(engine::Body::circle(0.45f * creep->contentSize().width));
    body->setContactTestMask(1);
    creep->setBody(std::move(body));
    dungeon->map().creepLayer()->addChild(creep, 33);
    // The wave keeps its living creeps in this list and a kill takes the creep out. A test that
    // removes a creep from the map by hand has to clear the list too, or the wave would go on
    // counting it.
    run().creeps.emplace_back(creep);
    return *creep;
  }

  dungeon::WaveRun& run() { return dungeon->wave().run(); }
  // The result panel exists from the start and is merely hidden, so its visibility is what tells a
  // test that the wave's end has been shown.
  engine::Node& resultLayer() { return *stage.runningScene()->findByName("laEnd"); }
  engine::Node* menuEntry(int tag) { return testing_game::menuEntryIn(*dungeon, tag); }
  // A katana forged and shown as the craft panel shows it.
  void forge(int power) {
    dungeon::ForgedKatanaPanel(dungeon->shared(), {}).show(dungeon::ForgedKatanaPanel::forge(power));
  }

  // Calls the contact handler directly, so the two need not overlap and no tick passes. What the
  // blow changes at once can be checked right away; what it starts as an action needs runFor().
  void hit(engine::Node& katana, engine::Node& creep) {
    dungeon->onContactBegin({&katana, &creep, creep.position()});
  }

  void runFor(double seconds) {
    // Adding 0.5 rounds to the nearest tick. Without it a quotient that comes out as 89.9999 would
    // be cut to 89 ticks, and the checks close to a time limit would shift by one.
    const int ticks = static_cast<int>(seconds / engine::Stage::kTickSeconds + 0.5);
    for (int i = 0; i < ticks; ++i) stage.tick();
  }

  // Runs until the result panel shows, at most for the given game time; returns the seconds it took.
  double runUntilResult(double most) {
    // If the panel never shows, the result is at least the limit, so callers assert that it is
    // less than the limit they passed.
    double elapsed = 0;
    while (elapsed < most && !resultLayer().isVisible()) {
      stage.tick();
      elapsed += engine::Stage::kTickSeconds;
    }
    return elapsed;
  }

  // Lists ordinary creeps and bosses in the order of the layer's children, which the tests read as
  // the order of arrival. The pointers own nothing and must not be used after a tick that may
  // remove a creep.
  std::vector<engine::Node*> creepsOnMap() {
    std::vector<engine::Node*> creeps;
    for (const auto& child : dungeon->map().creepLayer()->children()) {
      if (child->tag() == 1 || child->tag() == 2) creeps.push_back(child.get());
    }
    return creeps;
  }

  // The texts of the labels under a node, depth first.
  static void collectTexts(const engine::Node& node, std::vector<std::string>& texts) {
    // Hidden nodes are searched as well. A text that is no longer found has therefore been removed
    // or changed, not just made invisible.
    for (const auto& child : node.children()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) texts.push_back(label->text());
      collectTexts(*child, texts);
    }
  }
  std::vector<std::string> texts(const engine::Node& node) {
    std::vector<std::string> all;
    collectTexts(node, all);
    return all;
  }
  // The whole label must match: "get 2" is not found in a label that says "get 20".
  bool showsText(const engine::Node& node, const std::string& text) {
    const std::vector<std::string> all = texts(node);
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Only direct children of the result panel that really are buttons count, so another node with
  // the same tag is passed over. Null means the panel does not offer that button.
  engine::Node* buttonTagged(int tag) {
    for (const auto& child : resultLayer().children()) {
      if (child->tag() == tag && dynamic_cast<engine::Button*>(child.get())) return child.get();
    }
    return nullptr;
  }

  // Members are built in this order and destroyed in reverse: the picture cache needs the asset
  // reader before it, and the test's hold on the dungeon is dropped before the stage goes.
  engine::Stage stage;
  engine::AssetReader assets;
  engine::PictureCache pictures{assets};
  std::shared_ptr<DungeonScene> dungeon;
};

// The count is 1 + day / 5 in whole numbers, held between 1 and 23. Day 109 gives 1 + 21 = 22 and
// day 110 gives 23; day 115 would give 24 and is cut to 23, while day -12 would give -1 and is
// raised to 1.
TEST(WaveNumbers, CreepsPerDayGrowEveryFiveDaysUpToTwentyThree) {
  const struct {
    int day, creeps;
  } cases[] = {{1, 1},    {4, 1},    {5, 2},    {9, 2},    {10, 3}, {109, 22},
               {110, 23}, {114, 23}, {115, 23}, {400, 23}, {0, 1},  {-12, 1}};
  for (const auto& c : cases) EXPECT_EQ(days::creepCountForDay(c.day), c.creeps) << c.day;
}

// The second argument is the number of creeps still to come, so 1 means the last one. Bosses come
// on days ending in 9 or 5; with two creeps left the answer is no even on those days.
TEST(WaveNumbers, TheLastCreepIsABossBeforeARoundDayAndOnOddFives) {
  const struct {
    int day;
    bool boss;
  } cases[] = {{1, false}, {5, true},  {9, true},   {10, false},
               {15, true}, {19, true}, {20, false}, {25, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(days::isBossSpawn(c.day, 1), c.boss) << c.day;
    EXPECT_FALSE(days::isBossSpawn(c.day, 2)) << c.day;
  }
}

// The notice says the next step: to forge a katana when none is owned, else to place one.
TEST_F(WaveTest, StartWithoutKatanasOnlyShowsTheNoticeOfTheNextStep) {
  // The first pass owns nothing, the second owns Kt1 but has placed it nowhere. Neither can start
  // a wave, and only the notice differs.
  for (const char* owned : {"", "Kt1"}) {
    store->setString("kListID", owned);
    const char* notice = *owned ? "setKata" : "sMKata";
    audio.calls.clear();
    dungeon->startWave();
    EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
    EXPECT_FALSE(run().running);
    EXPECT_TRUE(menuEntry(DungeonScene::kMenuShop)->parent()->isVisible());
    EXPECT_TRUE(showsText(*dungeon, notice)) << notice;
    EXPECT_EQ(audio.calls, std::vector<std::string>{"effect sound/refusal.wav"});
    // The notice has to be gone by now, which also clears the screen for the second pass.
    runFor(1.6);
    EXPECT_FALSE(showsText(*dungeon, notice)) << notice;
  }
}

// Day 12 brings 1 + 12 / 5 = 3 creeps, and the wave's coins start at the day's number, 12.
TEST_F(WaveTest, StartCopiesThePlacedKatanasAndHidesTheMenu) {
  run().day = 12;
  placeKatana(1, 2, 10, 50);
  placeKatana(2, 0, 10, 60);
  dungeon->startWave();

  EXPECT_TRUE(dungeon->isScheduled("spamCreep"));
  EXPECT_EQ(run().creepsToSpawn, 3);
  EXPECT_EQ(run().coins, 12);
  ASSERT_EQ(run().records.size(), 2u);
  EXPECT_EQ(run().records[0].id, "Kt1");
  EXPECT_EQ(run().records[1].id, "Kt2");
  // The slots stay in the order of placement and are not sorted. Creeps engage the first fitting
  // slot in this list, so the order has an effect on the fight.
  EXPECT_EQ(run().activeSlots, (std::vector<int>{2, 0}));
  EXPECT_FALSE(menuEntry(DungeonScene::kMenuShop)->parent()->isVisible());
  EXPECT_FALSE(menuEntry(DungeonScene::kMenuStart)->isVisible());
  EXPECT_TRUE(stage.runningScene()->findByName("laInGame")->isVisible());
}

// The record of Kt2 stops after its picture, so it has no damage or hit points to fight with,
// although both lists name it.
TEST_F(WaveTest, AKatanaThatCannotBeReadStaysOffTheMapAndCannotFight) {
  store->setString("Kt2", "Kt2|Katana 2|img/kata/normal/1.png");
  appendToList("kListID", "Kt2");
  appendToList("kListKataPos", "Kt2-0");
  clearLog();
  EXPECT_FALSE(dungeon->map().placeKatana("Kt2", 0));
  dungeon->startWave();
  // Nothing could fight: the wave does not start, or it would never end.
  EXPECT_FALSE(run().running);
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
  EXPECT_TRUE(showsText(*dungeon, "setKata"));
  // The log has to name the katana by its id, so the bad record can be found in the save.
  const std::vector<std::string> logged = logLines();
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                          [](const std::string& line) { return line.find("\"Kt2\"") != std::string::npos; }));

  // Kt2 is still in the placement list here. The wave starts with Kt1 alone, and Kt2 must get
  // neither a record nor an active slot.
  engine::Sprite& katana = placeKatana(1, 2, 1, 1);
  dungeon->startWave();
  ASSERT_TRUE(run().running);
  ASSERT_EQ(run().records.size(), 1u);
  EXPECT_EQ(run().records[0].id, "Kt1");
  EXPECT_EQ(run().activeSlots, (std::vector<int>{2}));
  // Once the only katana that fights breaks, the wave is lost.
  engine::Sprite& creep = addCreep("cr1|4.00|100|100|1|0", {240, 300});
  // An attack of 4 against 1 hit point breaks the katana at once. The 1.6 seconds then outlast the
  // 1.5 second pause before the result.
  hit(katana, creep);
  runFor(1.6);
  EXPECT_TRUE(resultLayer().isVisible());
}

// Day 5 has two creeps, one per second, and the last is a boss with attack 3.00, three times the
// 1.00 of the creep before it. The katana's damage of 1 and 100000 hit points keep the fight
// undecided meanwhile.
TEST_F(WaveTest, DayFiveSendsACreepThenATripledBossWithAHitBarAndStops) {
  run().day = 5;
  placeKatana(1, 0, 1, 100000);
  dungeon->startWave();
  runFor(1.0);
  ASSERT_EQ(creepsOnMap().size(), 1u);
  EXPECT_EQ(creepsOnMap()[0]->tag(), 1);
  EXPECT_EQ(split(creepsOnMap()[0]->name())[1], "1.00");
  runFor(1.0);
  ASSERT_EQ(creepsOnMap().size(), 2u);
  engine::Node& boss = *creepsOnMap()[1];
  EXPECT_EQ(boss.tag(), 2);
  EXPECT_EQ(split(boss.name())[1], "3.00");
  auto* bar = dynamic_cast<engine::ProgressBar*>(boss.childByName("hpBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->percent(), 100);
  EXPECT_EQ(bar->zOrder(), 10);
  // The bar is a child of the boss, so it is placed in the boss's own unscaled size: centred, and
  // a tenth of the height above its top.
  EXPECT_EQ(bar->position(),
            (engine::Vec2{0.5f * boss.contentSize().width, 1.1f * boss.contentSize().height}));
  EXPECT_EQ(run().creepsToSpawn, 0);
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
  EXPECT_EQ(store->getInt("kTotalCreep"), 2);
}

TEST_F(WaveTest, DayTenSendsThreeCreepsAndNoBoss) {
  run().day = 10;
  placeKatana(1, 0, 1, 100000);
  dungeon->startWave();
  runFor(3.0);
  const std::vector<engine::Node*> creeps = creepsOnMap();
  ASSERT_EQ(creeps.size(), 3u);
  for (engine::Node* creep : creeps) EXPECT_EQ(creep->tag(), 1);
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
}

// Day 9 plans two creeps, and the last is a boss. After a boss a 30 % roll decides whether another
// follows: two successes and a failure give one creep and three bosses.
TEST_F(WaveTest, TheBossBeforeARoundDayComesBackWhileTheRollSucceeds) {
  store->setInt("kGameMode", 3);
  run().day = 9;
  placeKatana(1, 0, 1, 100000);
  ScriptedDice dice({true, true, false});
  run().dice = &dice;
  dungeon->startWave();
  // Spawning is called directly, without ticks, so no creep walks or touches anything. The first
  // call sends the ordinary creep; the fourth sends the boss whose roll fails, which brings the
  // count to 0 and stops the schedule.
  for (int tick = 0; tick < 4; ++tick) dungeon->wave().spawnCreep();

  const std::vector<engine::Node*> creeps = creepsOnMap();
  ASSERT_EQ(creeps.size(), 4u);
  EXPECT_EQ(creeps[0]->tag(), 1);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(creeps[i]->tag(), 2) << i;
    EXPECT_EQ(split(creeps[i]->name())[1], "15.00") << i;
  }
  EXPECT_EQ(dice.chances, (std::vector<float>{30, 30, 30}));
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
  EXPECT_EQ(run().creepsToSpawn, 0);
}

// A creep standing at a path index is told where to go; where it ends up, and the index it keeps.
TEST_F(WaveTest, CreepsWalkThePathAndTurnBackBeforeLockedRooms) {
  const struct {
    int rooms, index, target, keeps;
    bool toRoom;
    int point;
  } cases[] = {
      {0, 0, 1, 1, true, 0},    {0, 1, 2, 2, false, 1},    {0, 2, 3, 2, true, 0},  {0, 2, -1, 2, false, 1},
      {1, 2, 3, 3, true, 1},    {1, 3, 4, 4, false, 2},    {1, 4, 5, 4, true, 1},  {2, 5, 6, 6, false, 3},
      {5, 10, 11, 11, true, 5}, {5, 11, 12, 12, false, 6}, {0, 1, -1, 1, true, 0},
  };
  for (const auto& c : cases) {
    store->setInt("kunlockRoomCount", c.rooms);
    const engine::Vec2 goal = c.toRoom ? dungeon->map().geometry().roomPoints()[c.point]
                                       : dungeon->map().geometry().checkpoints()[c.point];
    // The creep starts 40 units to the right of where it should end, so one that never moved would
    // fail the position check.
    engine::Sprite& creep = addCreep(formatText("cr1|1.00|8|8|%d|0", c.index), goal + engine::Vec2{40, 0});
    creep.body()->setEnabled(false);  // no gate may move it on
    dungeon->wave().moveCreep(c.target, &creep);
    EXPECT_EQ(split(creep.name())[4], std::to_string(c.keeps))
        << c.rooms << " " << c.index << " " << c.target;
    runFor(2.9);
    EXPECT_NEAR(creep.position().x, goal.x, 0.01) << c.index << " " << c.target;
    // A room is walked to a little above or below its point.
    EXPECT_NEAR(creep.position().y, goal.y, c.toRoom ? 0.05 * H + 0.01 : 0.01) << c.index << " " << c.target;
    creep.removeFromParent();
  }
}

// The first record is a dead creep, which is passed over silently. The others have too few fields,
// an attack that is no number, or nothing at all, and each must leave one line in the log.
TEST_F(WaveTest, DeadOrUnreadableCreepsAreLeftAlone) {
  for (const char* record : {"cr1|0|0|8|1|0", "cr1|1.00|8", "cr1|x|8|8|1|0", ""}) {
    engine::Sprite& creep = addCreep(record, {240, 300});
    clearLog();
    dungeon->wave().moveCreep(2, &creep);
    EXPECT_EQ(creep.actionCount(), 0u) << record;
    EXPECT_EQ(creep.name(), record);
    if (std::string(record) != "cr1|0|0|8|1|0") {
      EXPECT_EQ(logLines().size(), 1u) << record;
    }
  }
}

TEST_F(WaveTest, LockedRoomsKeepACreepPacingInRoomZero) {
  placeKatana(1, 0, 0, 100000);
  dungeon->startWave();
  // Clearing the active slots keeps the creep from engaging the katana, and switching off the
  // katana's body keeps a chance touch from counting as a blow. Only the walking is left.
  run().activeSlots.clear();  // the katana stands aside
  dungeon->findByName("Kt1")->body()->setEnabled(false);
  dungeon->wave().spawnCreep();
  engine::Node& creep = *creepsOnMap()[0];
  int furthest = 0;
  float leftmost = W;
  for (int second = 0; second < 60; ++second) {
    runFor(1.0);
    furthest = std::max(furthest, std::stoi(split(creep.name())[4]));
    leftmost = std::min(leftmost, creep.position().x);
  }
  // Index 2 is checkpoint 1, the last place before locked room 1. The creep gets that far but
  // never to index 3, and may overshoot the checkpoint by at most 0.13 * 320 = 41.6 units.
  EXPECT_EQ(furthest, 2);
  EXPECT_GE(leftmost, dungeon->map().geometry().checkpoints()[1].x - 0.13f * H);
  EXPECT_FALSE(resultLayer().isVisible());
}

// With five more rooms unlocked nothing turns the creep back, so day 1's single creep reaches the
// core by itself. The panel then offers button 39 in place of 42.
TEST_F(WaveTest, WithEveryRoomOpenACreepAtTheCoreDestroysIt) {
  store->setInt("kunlockRoomCount", 5);
  placeKatana(1, 0, 0, 100000);
  dungeon->startWave();
  run().activeSlots.clear();
  dungeon->findByName("Kt1")->body()->setEnabled(false);
  ASSERT_LT(runUntilResult(120), 120);

  const engine::Node* restart = buttonTagged(39);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->name(), "laEnd");
  EXPECT_EQ(buttonTagged(42), nullptr);
  EXPECT_TRUE(showsText(resultLayer(), "day: 1 gameover"));
  EXPECT_TRUE(showsText(resultLayer(), "dunCoreDes"));
  EXPECT_TRUE(creepsOnMap().empty());
  // The day moves on after a lost wave as well.
  EXPECT_EQ(store->getInt("lvTower"), 2);
}

// Kt1 stands on slot 2 and Kt2 on slot 1, so the first engagement shows that the order of the
// active list decides, not the lower slot number.
TEST_F(WaveTest, ACreepEngagesTheFirstActiveKatanaOfItsRoomThenTheNext) {
  engine::Sprite& second = placeKatana(1, 2, 10, 100);
  engine::Sprite& first = placeKatana(2, 1, 10, 100);
  placeKatana(3, 4, 10, 100);  // room 1: not this creep's business yet
  dungeon->startWave();
  run().activeSlots = {2, 1, 4};
  for (auto* katana : {&first, &second}) katana->body()->setEnabled(false);

  // Each engagement draws three numbers: an x and a y offset from the katana, then its swing. The
  // first goal is therefore the katana's position plus (15, -5), the second plus (-15, 15).
  ScriptedDice dice({}, {15, -5, 1, -15, 15, 1});  // offsets, then the swing
  run().dice = &dice;
  engine::Sprite& creep = addCreep("cr1|1.00|8|8|1|0", dungeon->map().geometry().roomPoints()[0]);
  creep.body()->setEnabled(false);

  // It walks to the katana at 58 units a second; the katana swings when the creep is 45 % there.
  const struct {
    engine::Sprite& katana;
    std::vector<int> active;
    engine::Vec2 offset;
  } engagements[] = {{second, {2, 1, 4}, {15, -5}}, {first, {1, 4}, {-15, 15}}};
  for (const auto& e : engagements) {
    run().activeSlots = e.active;
    creep.setPosition(dungeon->map().geometry().roomPoints()[0]);
    const engine::Vec2 goal = e.katana.position() + e.offset;
    // The walk's time follows from distance and speed: 116 units would take 2 seconds. The checks
    // below are set at fractions of it, so they hold whatever the distance to the slot.
    const double t = (goal - creep.position()).length() / 58;
    dungeon->wave().moveCreep(2, &creep);
    EXPECT_EQ(split(creep.name())[4], "1");  // engaging does not move it along the path
    // Just past 45 % of the walk the katana must be swinging. The next 55 % bring the creep to its
    // goal with 0.05 seconds to spare.
    runFor(0.45 * t + 0.05);
    EXPECT_GT(e.katana.actionCount(), 0u);
    runFor(0.55 * t);
    EXPECT_NEAR(creep.position().x, goal.x, 0.01);
    EXPECT_NEAR(creep.position().y, goal.y, 0.01);
    // Soon after it arrives it thinks again, and heads back into the room.
    runFor(0.4 * t);
    EXPECT_GT(creep.position().x, goal.x);
  }
}

// A creep on room 0's gate engages the room's katana, and the previous gate's contact sends it back
// into the room before it has left the gate: it reaches the room's point without a new contact. It
// must still go on, to the katana if one stands there and otherwise along the path.
TEST_F(WaveTest, ACreepBackAtAGateItNeverLeftGoesOnAsIfItHadJustTouchedIt) {
  const struct {
    bool katanaStays;
    const char* pathIndex;  // where the creep is once it has gone on
  } cases[] = {{true, "1"}, {false, "2"}};
  engine::Sprite& katana = placeKatana(1, 0, 10, 100);
  katana.body()->setEnabled(false);  // no blows: only the walking is under test
  dungeon->startWave();
  for (const auto& c : cases) {
    run().activeSlots = {0};
    ScriptedDice dice({}, {0, 0, 1, 0, 0, 1});  // both engagements aim at the slot itself
    run().dice = &dice;
    engine::Sprite& creep =
        addCreep("cr1|1.00|8|8|1|0", dungeon->map().geometry().roomPoints()[0] + engine::Vec2{0, 5});
    // The creep stands 5 units off the room's point, inside the gate, so the contact comes from
    // the running stage and not from a direct call. Two ranges drawn mean that both offsets are
    // rolled and the swing is still to come.
    runFor(0.1);  // the gate's contact: the creep sets off to the katana
    ASSERT_EQ(dice.ranges.size(), 2u) << c.katanaStays;
    if (!c.katanaStays) run().activeSlots.clear();
    // This does what the previous gate's contact would do: target 1 sends the creep back to room
    // 0's point while it is still on the gate.
    dungeon->wave().moveCreep(1, &creep);

    const engine::Vec2 slot = dungeon->map().geometry().slots()[0];
    float nearest = (creep.position() - slot).length();
    // The distance is taken after each single tick, because the creep turns away again soon after
    // it arrives and a check at the end would miss it.
    for (int tick = 0; tick < 600; ++tick) {
      runFor(engine::Stage::kTickSeconds);
      nearest = std::min(nearest, (creep.position() - slot).length());
    }
    EXPECT_EQ(split(creep.name())[4], c.pathIndex) << c.katanaStays;
    if (c.katanaStays) {
      EXPECT_LT(nearest, 1.0f) << "it never went back to the katana";
    }
    // The dice live only for this pass of the loop, so the wave must let go of them before the
    // next one.
    run().dice = nullptr;
    creep.removeFromParent();
    run().creeps.clear();
  }
}

// Only the whole part of the attack counts: 4.75 takes 4, so 10 hit points become 6, then 2, and
// the third blow breaks the katana.
TEST_F(WaveTest, AKatanaWearsDownByTheCreepsWholeAttackAndBreaksOnTheThirdHit) {
  engine::Sprite& katana = placeKatana(1, 0, 1, 10);
  placeKatana(2, 1, 1, 10);
  dungeon->startWave();
  engine::Sprite& creep = addCreep("cr1|4.75|1000|1000|1|0", {240, 300});

  for (const int hp : {6, 2}) {
    hit(katana, creep);
    EXPECT_EQ(run().records[0].hp, hp);
    // The body goes off with each blow and comes back within 0.15 seconds, so one touch does not
    // count as several.
    EXPECT_FALSE(katana.body()->isEnabled());
    runFor(0.15);
    EXPECT_TRUE(katana.body()->isEnabled());
  }
  hit(katana, creep);
  EXPECT_EQ(run().records[0].hp, 2);  // a broken katana's wave record is not written
  EXPECT_EQ(run().brokenKatanas, (std::vector<std::string>{"Kt1"}));
  EXPECT_EQ(run().activeSlots, (std::vector<int>{1}));
  runFor(0.3);
  EXPECT_FALSE(katana.body()->isEnabled());
  EXPECT_FALSE(katana.isVisible());
  // Wear is kept in the wave's copy alone; the saved record still has its full 10 hit points.
  EXPECT_EQ(store->getString("Kt1"), "Kt1|Katana 1|img/kata/normal/1.png|1|10|10|1|31|0|0|1|150|0|-1");
  runFor(2.0);
  EXPECT_FALSE(resultLayer().isVisible());  // one katana still fights
}

// In 32 bits, the first katana's INT_MIN - 1 would wrap to the largest count and leave it whole.
// The third creep's INT_MIN - INT_MAX would wrap to 1 and leave it alive, and the fourth's INT_MAX
// - INT_MIN would wrap to -1 and kill it. The second katana gains from a negative attack and stops
// at 2147483647.
TEST_F(WaveTest, HitPointsAndDamageAtTheEndsOfTheRangeStopThereInsteadOfWrapping) {
  // Numbers a damaged save can hold: each subtraction would overflow a 32-bit count.
  const struct {
    int katanaDamage, katanaHp;
    const char* creep;
    const char* katanaLeft;  // the wave record's hit points; empty once the katana breaks
    bool creepDies;
  } cases[] = {
      {1, INT_MIN, "cr1|1|1000|1000|1|0", "", false},
      {1, 100, "cr2|-2147483648|1000|1000|1|0", "2147483647", false},
      {INT_MAX, 100, "cr3|1|-2147483648|1000|1|0", "99", true},
      {INT_MIN, 100, "cr4|1|2147483647|2147483647|1|0", "99", false},
  };
  std::vector<engine::Sprite*> katanas;
  for (int i = 0; i < 4; ++i)
    katanas.push_back(&placeKatana(i + 1, i, cases[i].katanaDamage, cases[i].katanaHp));
  dungeon->startWave();
  for (int i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    engine::Sprite& creep = addCreep(c.creep, {240, 300});
    hit(*katanas[i], creep);
    // A kill sets the attack field to "0", which none of these creeps starts with, so the field
    // tells dead from alive.
    EXPECT_EQ(split(creep.name())[1] == "0", c.creepDies) << i;
    const std::string id = katanas[i]->name();
    const bool broken =
        std::find(run().brokenKatanas.begin(), run().brokenKatanas.end(), id) != run().brokenKatanas.end();
    EXPECT_EQ(broken, std::string(c.katanaLeft).empty()) << i;
    for (const auto& record : run().records) {
      if (record.id == id && !broken) {
        EXPECT_EQ(formatText("%d", record.hp), c.katanaLeft) << i;
      }
    }
  }
}

// The damage is damage * critDamage / 100: 30 at 150 % is 45, which leaves 55 of 100, and 30 at
// 190 % is 57, which leaves 43. A chance of 200 makes the hit critical for certain and 0 rules it
// out, so no scripted dice are needed.
TEST_F(WaveTest, CriticalHitsMultiplyTheDamageAndShowItRedAndLarger) {
  const struct {
    int damage, critDamage, critChance;
    bool damageText;
    const char* hpLeft;
    const char* text;
    engine::Color colour;
    float scale;
  } cases[] = {
      {30, 150, 200, true, "55", "-45", {255, 0, 0}, 1.55f},
      {30, 150, 0, true, "70", "-30", engine::kWhite, 1.0f},
      // 160 % of 10 is 16 whole hit points, not a hair less.
      {10, 160, 200, true, "84", "-16", {255, 0, 0}, 1.55f},
      {30, 190, 200, true, "43", "-57", {255, 0, 0}, 1.55f},
      // With the damage numbers switched off the blow lands all the same, unseen.
      {30, 150, 200, false, "55", "-45", {255, 0, 0}, 1.55f},
  };
  for (const auto& c : cases) {
    run().showDamageText = c.damageText;
    engine::Sprite& katana = placeKatana(1, 0, c.damage, 1000, c.critDamage, c.critChance);
    dungeon->startWave();
    engine::Sprite& creep = addCreep("cr1|1.00|100|100|1|0", {240, 300});
    hit(katana, creep);
    EXPECT_EQ(split(creep.name())[2], c.hpLeft) << c.text;
    const engine::Label* shown = nullptr;
    for (const auto& child : dungeon->map().creepLayer()->children()) {
      if (auto* label = dynamic_cast<const engine::Label*>(child.get()); label && label->text() == c.text)
        shown = label;
    }
    if (c.damageText) {
      ASSERT_NE(shown, nullptr) << c.text;
      EXPECT_EQ(shown->textColor(), c.colour);
      EXPECT_FLOAT_EQ(shown->scaleX(), c.scale);
    } else {
      EXPECT_EQ(shown, nullptr) << c.text;
    }
    // Knocked back to the right in the top rooms.
    runFor(0.2);
    // The knock is 40.8 units, so the creep ends near x = 280.8.
    EXPECT_NEAR(creep.position().x, 240 + 0.085f * W, 0.5);
    creep.removeFromParent();
    // Kt1 is taken off the map and the wave marked as over, so the next case can place it again
    // with other numbers and start afresh.
    dungeon->map().returnAllToShelf();
    run().running = false;
    runFor(2.0);  // the number drifts away before the next blow
  }
}

// A blow of 30 leaves 90 of 120 hit points, which is 75 %.
TEST_F(WaveTest, ABossShowsItsHitPointsLeftOnItsBar) {
  engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
  dungeon->startWave();
  engine::Sprite& boss = addCreep("cr1|3.00|120|120|1|0", {240, 300}, 2);
  auto bar = engine::make<engine::ProgressBar>("img/icon/btHp1.png");
  boss.addChild(bar, 10, "hpBar");
  hit(katana, boss);
  EXPECT_FLOAT_EQ(bar->percent(), 75);
}

// The first roll is for the critical hit. The coin rolls start at 80 % and shrink to 0.85 of the
// last chance: 80, 68, 57.8. The first failure ends them, so two coins join the one that day 1
// starts with.
TEST_F(WaveTest, CoinsDropWhileEachRollSucceedsWithAShrinkingChance) {
  engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
  dungeon->startWave();
  ScriptedDice dice({false, true, true, false});  // no critical hit, then two coins
  run().dice = &dice;
  engine::Sprite& creep = addCreep("cr1|1.00|8|8|1|0", {240, 300});
  hit(katana, creep);
  ASSERT_EQ(dice.chances.size(), 4u);
  EXPECT_FLOAT_EQ(dice.chances[1], 80);
  EXPECT_FLOAT_EQ(dice.chances[2], 68);
  EXPECT_FLOAT_EQ(dice.chances[3], 57.8f);
  EXPECT_EQ(run().coins, 1 + 2);
  EXPECT_TRUE(showsText(*dungeon->map().mapLayer(), "+2"));
}

// Runs once with the coin text on and once with it off; the coins must be counted either way.
TEST_F(WaveTest, AKillMarksTheCreepDeadCountsItAndDropsItsCoins) {
  const struct { bool coinText; } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    run().showCoinText = c.coinText;
    engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
    placeKatana(2, 1, 30, 1000);
    dungeon->startWave();
    run().creepsToSpawn = 1;  // another creep is due, so this kill does not end the wave
    engine::Sprite& creep = addCreep("cr7|2.00|20|1000|3|0", {240, 300});
    const int kills = store->getInt("qTotalKill");
    hit(katana, creep);

    // Attack and hit points become 0, while the full hit points and the path index stay as they
    // were. The zeroes are what mark the creep as dead for later contacts and orders.
    EXPECT_EQ(creep.name(), "cr7|0|0|1000|3|0");
    // Counted for the wave's end: the save is not written in the middle of a wave.
    EXPECT_EQ(run().kills, 1);
    EXPECT_EQ(store->getInt("qTotalKill"), kills);
    EXPECT_TRUE(run().creeps.empty());
    EXPECT_FALSE(creep.body()->isEnabled());
    // A creep of 1000 hit points drops at least 29 coins.
    EXPECT_GE(run().coins, 1 + 29);
    EXPECT_EQ(showsText(*dungeon->map().mapLayer(), formatText("+%d", run().coins - 1)), c.coinText);
    EXPECT_EQ(audio.calls.back(), "effect sound/owww.wav");

    // Touching it again while it shrinks takes nothing from the katana and kills nothing.
    runFor(0.15);
    const int coins = run().coins;
    hit(katana, creep);
    // The 2 missing hit points are from the killing blow, since the creep's attack was 2; the
    // second touch took nothing.
    EXPECT_EQ(run().records[0].hp, 998);
    EXPECT_EQ(run().kills, 1);
    EXPECT_EQ(run().coins, coins);
    // The handle follows the node without keeping it alive, so it turns false once the map lets
    // the creep go. The plain reference must not be used after that.
    engine::Handle<engine::Node> shrinking(creep.self());
    runFor(0.6);
    EXPECT_FALSE(shrinking);  // gone from the map once it has shrunk
    EXPECT_FALSE(resultLayer().isVisible());

    dungeon->map().returnAllToShelf();
    run().running = false;
  }
}

// Both contacts are of a kind the wave handles but with a name it cannot use: Kt99 is not among
// the wave's katanas, and "gate" is not a gate's number. Each leaves one line in the log and
// changes nothing.
TEST_F(WaveTest, ContactsThatCannotBeReadChangeNothing) {
  engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
  dungeon->startWave();
  engine::Sprite& creep = addCreep("cr1|1.00|100|100|1|0", {240, 300});

  auto stranger = engine::make<engine::Sprite>("img/kata/normal/1.png");
  stranger->setName("Kt99");
  stranger->setTag(0);
  dungeon->map().creepLayer()->addChild(stranger);
  auto gate = engine::make<engine::Node>();
  gate->setTag(3);
  gate->setName("gate");
  dungeon->map().creepLayer()->addChild(gate);
  clearLog();
  hit(*stranger, creep);
  dungeon->onContactBegin({gate.get(), &creep, {}});
  EXPECT_EQ(logLines().size(), 2u);
  EXPECT_EQ(creep.name(), "cr1|1.00|100|100|1|0");
  EXPECT_EQ(creep.actionCount(), 0u);
  EXPECT_TRUE(katana.body()->isEnabled());
  EXPECT_TRUE(run().brokenKatanas.empty());

  creep.setName("cr1|lots");
  clearLog();
  // Both records are read before either side is changed, so a creep that cannot be read costs the
  // katana no hit points.
  hit(katana, creep);
  EXPECT_EQ(logLines().size(), 1u);
  EXPECT_EQ(run().records[0].hp, 1000);
}

// Each ignored pair is sent in both orders, since a contact may name its two nodes either way
// round.
TEST_F(WaveTest, OnlyKatanaCreepAndCreepGatePairsDoAnything) {
  engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
  engine::Sprite& other = placeKatana(2, 1, 30, 1000);
  dungeon->startWave();
  engine::Sprite& a = addCreep("cr1|1.00|100|100|1|0", {240, 300});
  engine::Sprite& b = addCreep("cr2|1.00|100|100|1|0", {240, 300}, 2);
  engine::Node* gate = dungeon->map().creepLayer()->childByName("3");
  ASSERT_NE(gate, nullptr);
  const std::pair<engine::Node*, engine::Node*> ignored[] = {
      {&katana, &other}, {&a, &b}, {gate, gate}, {&katana, gate}};
  for (const auto& [x, y] : ignored) {
    dungeon->onContactBegin({x, y, {}});
    dungeon->onContactBegin({y, x, {}});
  }
  EXPECT_EQ(a.name(), "cr1|1.00|100|100|1|0");
  EXPECT_EQ(b.name(), "cr2|1.00|100|100|1|0");
  EXPECT_EQ(a.actionCount() + b.actionCount(), 0u);
  EXPECT_EQ(run().records[0].hp, 1000);

  engine::Sprite& c = addCreep("cr3|1.00|100|100|0|0", {240, 300});
  dungeon->onContactBegin(
      {dungeon->map().creepLayer()->childByName("2"), &c, {}});  // the gate of path index 1
  EXPECT_EQ(split(c.name())[4], "1");
  // Here the creep is named first and the katana second, and the blow lands all the same: 100 - 30
  // = 70.
  dungeon->onContactBegin({&b, &katana, {}});
  EXPECT_EQ(split(b.name())[2], "70");
}

// A whole day 1 through the stage: the creep walks in, meets the katana in room 0 and dies.
TEST_F(WaveTest, WinningDayOnePaysTwoSaysSoAndMovesTheDayOn) {
  placeKatana(1, 2, 100, 1000);
  store->setInt("kcoin", 40);
  // The counter on screen is set to the saved balance, so both start from 40 and must meet again
  // at 42.
  dungeon->shared().setCoins(40);
  store->setInt("mineEnergy", 3);
  ScriptedDice dice;  // no critical hit and no coin
  run().dice = &dice;
  dungeon->startWave();
  ASSERT_LT(runUntilResult(60), 60);

  EXPECT_EQ(store->getInt("kcoin"), 42);
  runFor(dungeon::kCoinCountSeconds);  // the counter counts up to the balance
  EXPECT_EQ(dungeon->shared().coinLabel()->text(), "42");
  EXPECT_EQ(store->getInt("qTotalCoin"), 1);
  EXPECT_EQ(store->getInt("lvTower"), 2);
  EXPECT_TRUE(showsText(*dungeon->map().mapLayer(), "day: 2"));
  EXPECT_EQ(store->getInt("mineEnergy"), 4);
  EXPECT_EQ(store->getInt("qTotalLever"), 1);
  EXPECT_EQ(store->getInt("kBestLvSurv1"), 1);
  EXPECT_EQ(store->getInt("qLongestSurviveEasy"), 1);
  EXPECT_EQ(store->getInt("qTotalKill"), 1);
  const engine::Node& panel = resultLayer();
  EXPECT_TRUE(showsText(panel, "day: 1 victory"));
  EXPECT_TRUE(showsText(panel, "get 2")) << "the result says what it pays";
  EXPECT_TRUE(showsText(panel, "bestDay 1"));
  EXPECT_TRUE(showsText(panel, "eReco: 1"));
  ASSERT_NE(buttonTagged(42), nullptr);
  EXPECT_EQ(buttonTagged(13), nullptr);  // day 1 offers no advertisement
  EXPECT_TRUE(menuEntry(DungeonScene::kMenuShop)->parent()->isVisible());
  EXPECT_TRUE(menuEntry(DungeonScene::kMenuStart)->isVisible());
  EXPECT_FALSE(stage.runningScene()->findByName("laInGame")->isVisible());
  // A victory leaves the katanas where they stand, ready for the next day.
  EXPECT_EQ(store->getString("kListKataPos"), "Kt1-2");

  // A second call for the same wave is ignored.
  dungeon->wave().endWave(true);
  // The panel is hidden and the second call claims a defeat; had it been obeyed, balance and day
  // would both have changed.
  resultLayer().setVisible(false);
  dungeon->wave().endWave(false);
  EXPECT_EQ(store->getInt("kcoin"), 42);
  EXPECT_EQ(store->getInt("lvTower"), 2);
}

// The two checks, at 1.45 and 1.55 seconds, close in on the pause of 1.5 seconds from both sides.
TEST_F(WaveTest, KillingTheLastCreepWinsTheWaveOneAndAHalfSecondsLater) {
  engine::Sprite& katana = placeKatana(1, 0, 30, 1000);
  dungeon->startWave();
  // Otherwise day 1's own creep would arrive after a second and the wave would not be over.
  dungeon->unschedule("spamCreep");
  run().creepsToSpawn = 0;  // the last creep has come
  engine::Sprite& creep = addCreep("cr1|1.00|8|8|1|0", {240, 300});
  hit(katana, creep);
  runFor(1.45);
  EXPECT_FALSE(resultLayer().isVisible());
  runFor(0.1);
  EXPECT_TRUE(resultLayer().isVisible());
  EXPECT_TRUE(showsText(resultLayer(), "day: 1 victory"));
}

// The wave is lost as soon as the creep is ordered to index 12, not when it arrives. Spawning
// stops at once and the panel follows 1.5 seconds later, with more than 50 units still to walk.
TEST_F(WaveTest, ACreepSentToTheCoreLosesTheWaveBeforeItGetsThere) {
  store->setInt("kunlockRoomCount", 5);
  placeKatana(1, 0, 30, 1000);
  dungeon->startWave();
  // Far from the core, at the map's other end, and told to walk to it.
  engine::Sprite& creep = addCreep("cr1|1.00|8|8|11|0", dungeon->map().geometry().checkpoints()[0]);
  creep.body()->setEnabled(false);
  dungeon->wave().moveCreep(12, &creep);
  EXPECT_EQ(split(creep.name())[4], "12");
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
  runFor(1.45);
  EXPECT_FALSE(resultLayer().isVisible());
  const float stillToGo = (creep.position() - dungeon->map().geometry().checkpoints()[6]).length();
  runFor(0.1);
  EXPECT_TRUE(resultLayer().isVisible());
  EXPECT_GT(stillToGo, 50);
  EXPECT_TRUE(showsText(resultLayer(), "day: 1 gameover"));
  ASSERT_NE(buttonTagged(39), nullptr);
}

// The second katana keeps the wave from being lost when the first breaks, its 3 hit points being
// fewer than the attack of 4.
TEST_F(WaveTest, VictoryRepairsTheKatanasThatBroke) {
  engine::Sprite& katana = placeKatana(1, 0, 1, 3);
  placeKatana(2, 1, 1, 100);
  dungeon->startWave();
  engine::Sprite& creep = addCreep("cr1|4.00|100|100|1|0", {240, 300});
  hit(katana, creep);
  runFor(0.3);
  ASSERT_FALSE(katana.isVisible());
  // With no creep left and none to come, the state is that of a won wave when endWave() is called.
  run().creeps.clear();
  run().creepsToSpawn = 0;
  dungeon->wave().endWave(true);
  EXPECT_TRUE(katana.isVisible());
  EXPECT_TRUE(katana.body()->isEnabled());
  // The katana must be back at its full width of 48 units and not only visible again.
  EXPECT_FLOAT_EQ(katana.scaleX(), 0.1f * W / katana.contentSize().width);
  EXPECT_EQ(store->getString("Kt1").empty(), false);
  EXPECT_TRUE(run().brokenKatanas.empty());
  EXPECT_TRUE(showsText(resultLayer(), "day: 1 victory"));
}

// The broken katanas lose both their record and their place in the owned list. Kt2 did not break,
// so it stays owned but comes off the map and has to be placed again.
TEST_F(WaveTest, LosingDestroysTheBrokenKatanasAndTakesEveryKatanaOffTheMap) {
  store->setInt("kunlockRoomCount", 5);
  placeKatana(1, 0, 1, 1);
  placeKatana(2, 1, 1, 1);
  placeKatana(3, 2, 1, 1);
  dungeon->startWave();
  run().brokenKatanas = {"Kt1", "Kt3"};
  run().kills = 2;
  dungeon->wave().endWave(false);

  EXPECT_EQ(store->getInt("qTotalKill"), 2);  // a lost wave's kills count too

  EXPECT_EQ(store->getString("Kt1"), "");
  EXPECT_EQ(store->getString("Kt3"), "");
  EXPECT_NE(store->getString("Kt2"), "");
  EXPECT_EQ(store->getString("kListID"), "Kt2");
  EXPECT_EQ(store->getString("kListKataPos"), "");
  EXPECT_TRUE(dungeon->map().placements().empty());
  EXPECT_EQ(dungeon->map().creepLayer()->childByName("Kt2"), nullptr);
  EXPECT_TRUE(showsText(resultLayer(), "lostKata 2"));
}

// Kt2 is only listed as broken and its slot 5 stays active, so the loss shows that the broken list
// decides and not an empty list of slots.
TEST_F(WaveTest, BreakingTheLastKatanaLosesTheWaveWhileCreepsStillWalk) {
  engine::Sprite& katana = placeKatana(1, 0, 1, 3);
  placeKatana(2, 5, 1, 1);
  dungeon->startWave();
  run().brokenKatanas = {"Kt2"};
  engine::Handle<engine::Node> walker(addCreep("cr2|1.00|100|100|1|0", {100, 100}).self());
  engine::Sprite& creep = addCreep("cr1|4.00|100|100|1|0", {240, 300});
  hit(katana, creep);
  EXPECT_FALSE(dungeon->isScheduled("spamCreep"));
  runFor(1.4);
  EXPECT_FALSE(resultLayer().isVisible());
  runFor(0.2);
  EXPECT_TRUE(resultLayer().isVisible());
  EXPECT_FALSE(walker);  // the creeps still walking are taken off the map
  EXPECT_EQ(store->getString("kListID"), "");
  EXPECT_TRUE(showsText(resultLayer(), "day: 1 defeat"));
  EXPECT_TRUE(showsText(resultLayer(), "aLoseRestart"));
  // A defeat by broken katanas offers button 42, as a victory does; button 39 belongs to a
  // destroyed core.
  ASSERT_NE(buttonTagged(42), nullptr);
  EXPECT_EQ(store->getInt("lvTower"), 2);
  // The day moves on after this defeat too, but only a won day is added to qTotalLever.
  EXPECT_EQ(store->getInt("qTotalLever"), 0);
}

// Mode 1 has the first pair of keys and mode 3 the second, while 5 and 2 share the third. With 30
// stored, day 7 changes nothing and the panel goes on showing 30.
TEST_F(WaveTest, TheBestDayIsKeptPerModeAndOnlyEverRises) {
  const struct {
    int mode, stored, day;
    const char *best, *quest;
    int shown;
  } cases[] = {
      {1, 0, 7, "kBestLvSurv1", "qLongestSurviveEasy", 7},
      {3, 2, 7, "kBestLvSurv2", "qLongestSurviveHard", 7},
      {5, 6, 7, "kBestLvSurv3", "qLongestSurviveHell", 7},
      {5, 30, 7, "kBestLvSurv3", "qLongestSurviveHell", 30},
      {2, 0, 7, "kBestLvSurv3", "qLongestSurviveHell", 7},
  };
  for (const auto& c : cases) {
    store->setInt("kGameMode", c.mode);
    store->setInt(c.best, c.stored);
    store->remove(c.quest);
    run().day = c.day;
    // Marking the wave as running is enough for endWave() to do its work, so no katanas or creeps
    // are needed.
    run().running = true;
    resultLayer().setVisible(false);
    dungeon->wave().endWave(true);
    EXPECT_EQ(store->getInt(c.best), c.shown) << c.mode;
    // The quest key was removed beforehand, so reading -1 proves that it was not written when the
    // record stood.
    EXPECT_EQ(store->getInt(c.quest, -1), c.shown == c.day ? c.day : -1) << c.mode;
    EXPECT_TRUE(showsText(resultLayer(), formatText("bestDay %d", c.shown))) << c.mode;
    store->remove(c.best);
  }
}

// Day, coins and kills are each added to counts already near the largest, so the sums must stop at
// 2147483647. The next day, 2147483646 + 1, lands exactly on it. The wave is lost, which shows
// that a defeat pays too.
TEST_F(WaveTest, PaymentStopsAtTheLargestCountInsteadOfWrapping) {
  store->setInt("kcoin", 2147483000);
  store->setInt("qTotalCoin", 2147483640);
  dungeon->shared().setCoins(2147483000);
  run().day = 2147483646;
  run().coins = 700;
  store->setInt("qTotalKill", 2147483640);
  run().kills = 700;
  run().running = true;
  dungeon->wave().endWave(false);
  EXPECT_EQ(store->getInt("kcoin"), 2147483647);
  EXPECT_EQ(store->getInt("qTotalCoin"), 2147483647);
  EXPECT_EQ(store->getInt("qTotalKill"), 2147483647);
  EXPECT_EQ(store->getInt("lvTower"), 2147483647);
}

// The lower end is cut to a whole number: 1.3 * 13 = 16.9 gives 16 and 1.3 * 14 = 18.2 gives 18.
// The upper end is three times the coins, so day 9 draws from 16 to 39. Day 7 is a multiple of
// neither 3 nor 5 and gets no offer.
TEST_F(WaveTest, DaysOfThreeOrFiveOfferAnAdvertisementThatPaysItsReward) {
  // The reward is drawn from 1.3 to 3 times the wave's coins.
  const struct {
    int day, coins;
    bool offered;
    int least;
  } cases[] = {{9, 13, true, 16}, {10, 14, true, 18}, {7, 11, false, 0}, {30, 90, true, 117}};
  for (const auto& c : cases) {
    run().day = c.day;
    run().coins = c.coins;
    run().running = true;
    resultLayer().setVisible(false);
    // The scripted dice hand back 30 whatever the range, even on day 30 where it starts at 117.
    // The range itself is checked separately.
    ScriptedDice dice({}, {30});
    run().dice = &dice;
    dungeon->wave().endWave(true);
    EXPECT_EQ(buttonTagged(13) != nullptr, c.offered) << c.day;
    if (c.offered) {
      EXPECT_EQ(dice.ranges, (std::vector<std::pair<int, int>>{{c.least, 3 * c.coins}})) << c.day;
      EXPECT_TRUE(showsText(*buttonTagged(13), "wAds\n     +30"));
    }
  }

  const int balance = store->getInt("kcoin");
  run().day = 9;
  run().coins = 5;
  run().running = true;
  resultLayer().setVisible(false);
  // With 5 coins the reward is drawn from 6 to 15, so 14 is a possible draw.
  ScriptedDice reward({}, {14});
  run().dice = &reward;
  dungeon->wave().endWave(true);
  const int paid = store->getInt("kcoin");
  EXPECT_EQ(paid, balance + 9 + 5);
  // the result panel's advertisement button
  dungeon->buttonPressed(*dynamic_cast<engine::Button*>(buttonTagged(13)), engine::TouchPhase::Ended);
  // The press adds just the reward, as the wave's own 9 + 5 was paid when the wave ended.
  EXPECT_EQ(store->getInt("kcoin"), paid + 14);
  EXPECT_EQ(store->getInt("qTotalAdsWatched"), 1);
  EXPECT_EQ(host.calls.back(), "call showAdFull");
  // The reward's coins ring, then the button taps.
  ASSERT_GE(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[audio.calls.size() - 2], "effect sound/Pickup_Coin26.wav");
  EXPECT_EQ(audio.calls.back(), "effect sound/tap.wav");
  EXPECT_FALSE(resultLayer().isVisible());
}

// The number of katanas made so far gives the new one its id: a count of 1 makes Kt1. The id is
// never taken from the length of the owned list.
TEST_F(WaveTest, ANewKatanaIsForgedShownAndOfferedForSale) {
  forge(20);
  engine::Node* panel = dungeon->childByName("laNewKata");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(store->getInt("kTotalKata"), 1);
  EXPECT_EQ(store->getString("kListID"), "Kt1");
  EXPECT_TRUE(showsText(*panel, "new"));
  const std::vector<std::string> record = split(store->getString("Kt1"));
  EXPECT_TRUE(
      showsText(*panel, formatText("kno: 1 \nhp: %s dame: %s", record[5].c_str(), record[3].c_str())));
  // The keep button carries the panel's name and the sell button the katana's id, so each press
  // says what it is meant for.
  bool keep = false, sell = false;
  for (const auto& child : panel->children()) {
    keep = keep || (child->tag() == 41 && child->name() == "laNewKata");
    sell = sell || (child->tag() == 34 && child->name() == "Kt1");
  }
  EXPECT_TRUE(keep);
  EXPECT_TRUE(sell);

  // Every picture already in the library: the next katana is no news, but it is still made.
  std::vector<std::string> library;
  // Naming the pair type once lets the braces after it take the same type. Together the three
  // tiers make 30 + 115 + 35 = 180 pictures, so whichever one is drawn is already known.
  for (const auto& [tier, count] : {std::pair{"wood", 30}, {"normal", 115}, {"best", 35}}) {
    for (int n = 1; n <= count; ++n) library.push_back(formatText("img/kata/%s/%d.png", tier, n));
  }
  std::sort(library.begin(), library.end());
  store->setString("kListUnlock", joinList(library));
  // The first panel has to go, or the lookup by name below could find it and its "new" instead of
  // the second one.
  dungeon->removeChildByName("laNewKata");
  forge(20);
  EXPECT_EQ(store->getInt("kTotalKata"), 2);
  EXPECT_FALSE(showsText(*dungeon->childByName("laNewKata"), "new"));
}

}  // namespace
