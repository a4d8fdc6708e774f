#include "game/tower/TowerScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/assets/asset_reader.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/physics/body.h"
#include "game/save/RecordFields.h"
#include "game/services/Screens.h"
#include "tests/support/game_fixture.h"

namespace {

// A whole tower scene on a stage with the real assets, over a save file whose commits are counted,
// with one katana of damage 100 and 500 hit points.
class TowerSceneTest : public testing_game::GameFixture {
 protected:
  void SetUp() override {
    useSaveFile("tg_tower");
    GameFixture::SetUp();
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    engine::Context& context = engine::Context::current();
    context.stage = &stage;
    context.assets = &assets;
    context.pictures = &pictures;
    store->setInt("lcase", 0);
    store->setString("kListID", "Kt1");
    setKatana(100);
  }
  void TearDown() override {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    GameFixture::TearDown();
  }

  void setKatana(int damage) {
    store->setString(
        "Kt1", formatText("Kt1|Katana 1|img/kata/normal/40.png|%d|500|500|1|82|0|0|1|150|10|-1", damage));
  }
  // Builds the scene, starts the run and waits for the first boss.
  void startRun() {
    stage.runScene(TowerScene::createScene());
    press(tower::kStartRun);
    tick(0.6);
    ASSERT_NE(katana(), nullptr);
    ASSERT_NE(boss(), nullptr);
  }
  TowerScene& scene() { return *dynamic_cast<TowerScene*>(stage.runningScene()->children().front().get()); }
  void press(int tag) {
    std::vector<engine::Node*> pending{stage.runningScene()};
    while (!pending.empty()) {
      engine::Node* n = pending.back();
      pending.pop_back();
      if (auto* button = dynamic_cast<engine::Button*>(n); button && button->tag() == tag) {
        scene().buttonPressed(*button, engine::TouchPhase::Ended);
        return;
      }
      for (const auto& child : n->children()) pending.push_back(child.get());
    }
    FAIL() << "no button with tag " << tag;
  }
  // The status label: the one label at the top centre.
  std::string statusText() {
    for (const auto& child : scene().children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get());
          label && label->anchor() == engine::Vec2{0.5f, 1})
        return label->text();
    return {};
  }
  // The end panel is up: the katana broke.
  bool ended() {
    engine::Node* panel = stage.runningScene()->findByName(tower::kEndLayerName);
    return panel && panel->isVisible();
  }
  engine::Node* katana() { return stage.runningScene()->findByName(tower::kKatanaName); }
  // The first enemy on the field with this tag that can still be touched.
  engine::Node* enemy(int tag) {
    engine::Node* k = katana();
    if (!k || !k->parent()) return nullptr;
    for (const auto& child : k->parent()->children())
      if (child->tag() == tag && child->body() && child->body()->isEnabled()) return child.get();
    return nullptr;
  }
  engine::Node* boss() { return enemy(tower::kBossTag); }
  // A contact of the katana and an enemy at a distance from the katana's anchor.
  void touch(engine::Node* enemy, float distance) {
    const engine::Vec2 anchor = katana()->position();
    scene().onContactBegin({katana(), enemy, {anchor.x + distance, anchor.y}});
  }
  void touchBoss(float distance) { touch(boss(), distance); }
  void tick(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) stage.tick();
  }

  engine::AssetReader assets{{TG_SOURCE_ASSETS, TG_GENERATED_ASSETS}};
  engine::PictureCache pictures{assets};
  engine::Stage stage;
};

TEST_F(TowerSceneTest, ContactsAtTheHiltOrBeyondTheKatanaKeepTheirZones) {
  const struct {
    float distance;
    const char* boss;
    int katanaHp;
  } cases[] = {
      {0, "cr0|110|2175|2200", 60},    // the hilt: a quarter of the damage dealt, four times the power taken
      {50, "cr0|110|2150|2200", 280},  // the blade
      {5000, "cr0|110|2150|2200", 280},  // far beyond the katana's width: the blade too
  };
  for (const auto& c : cases) {
    startRun();
    touchBoss(c.distance);
    ASSERT_NE(stage.runningScene()->findByName(c.boss), nullptr) << c.distance;
    EXPECT_EQ(statusText(), formatText("HP: %d/500", c.katanaHp)) << c.distance;
  }
}

TEST_F(TowerSceneTest, ContactsWithoutTheKatanaOrWhilePausedDoNothing) {
  startRun();
  engine::Node* boss = this->boss();
  const std::string record = boss->name();
  scene().onContactBegin({boss, boss, boss->position()});
  EXPECT_EQ(boss->name(), record);
  press(tower::kBackArrow);  // the pause panel
  touchBoss(50);
  EXPECT_EQ(boss->name(), record);
}

TEST_F(TowerSceneTest, AKillReachesTheSaveInOneCommit) {
  setKatana(4400);
  startRun();
  EXPECT_EQ(commitsOf([&] { touchBoss(50); }), 1);
  EXPECT_EQ(store->getInt("qTotalKill", 0), 1);
  EXPECT_EQ(store->getInt("qTotalLever", 0), 1);
  EXPECT_EQ(store->getInt("kTotalGem", 0), 1);
  EXPECT_EQ(store->getString("kListGemID", ""), "Gem1");
  // Its gem's level roll used the boss's chance and cleared it.
  EXPECT_EQ(store->getInt("kbBossTower", -1), 0);
  EXPECT_EQ(store->getInt("kcoin", 0), 0);
}

TEST_F(TowerSceneTest, AFireballKillCostsNoCommitOfItsOwn) {
  setKatana(4400);
  startRun();
  for (int i = 0; i < 6 * 60 && !enemy(tower::kFireballTag); ++i) stage.tick();
  engine::Node* fireball = enemy(tower::kFireballTag);
  ASSERT_NE(fireball, nullptr);
  // The count is in memory at once and joins the next commit made anyway.
  EXPECT_EQ(commitsOf([&] { touch(fireball, 50); }), 0);
  EXPECT_EQ(store->getInt("qTotalKill", 0), 1);
  press(tower::kBackArrow);  // the pause panel, whose leaving stores the run's coins
  EXPECT_EQ(commitsOf([&] { press(tower::kBackWithCoins); }), 1);
}

// Each Retry makes a new tower scene: the fireballs of the runs before it must not add up.
TEST_F(TowerSceneTest, FireballsKeepTheirPaceAfterTenRetries) {
  setScreenMaker(Screen::Tower, &TowerScene::createScene);
  setKatana(1);  // a katana that only takes fireballs until it breaks
  stage.runScene(TowerScene::createScene());
  tick(0.1);
  for (int retry = 0; retry <= 10; ++retry) {
    press(tower::kStartRun);
    std::set<std::string> thrown;
    std::vector<double> times;
    for (int t = 0; t < 60 * 40 && !ended(); ++t) {
      stage.tick();
      std::vector<engine::Node*> pending{stage.runningScene()};
      while (!pending.empty()) {
        engine::Node* n = pending.back();
        pending.pop_back();
        if (n->tag() == tower::kFireballTag && thrown.insert(n->name()).second) times.push_back(t / 60.0);
        for (const auto& child : n->children()) pending.push_back(child.get());
      }
    }
    ASSERT_TRUE(ended()) << "retry " << retry;
    ASSERT_GE(times.size(), 3u) << "retry " << retry;
    for (std::size_t i = 1; i < times.size(); ++i)
      EXPECT_GE(times[i] - times[i - 1], 3.0 - 1e-9) << "retry " << retry << ", fireball " << i;
    press(tower::kPlayAgain);
    tick(1.2);
  }
}

// A player still tapping the hit button as the katana breaks taps where Retry appears: those taps
// must not start a new run, and a tap once Retry has faded in does.
TEST_F(TowerSceneTest, RetryTakesNoTapUntilItHasFadedIn) {
  setScreenMaker(Screen::Tower, &TowerScene::createScene);
  const struct {
    double afterBreak;
    bool restarts;
  } cases[] = {{0, false}, {0.4, false}, {0.7, false}, {1.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterBreak);
    store->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|1|300|300|1|82|0|0|1|150|10|-1");
    startRun();
    const engine::Vec2 hit = stage.runningScene()->findByName(tower::kHitButtonName)->worldBox().center();
    const auto tap = [&] {
      stage.touchDown(hit);
      stage.tick();
      stage.touchUp(hit);
      stage.tick();
    };
    // Walking into the boss while tapping the hit button, until the katana breaks.
    stage.keyboard({"right", true});
    for (int t = 0; t < 60 * 20 && !ended(); t += 2) tap();
    stage.keyboard({"right", false});
    ASSERT_TRUE(ended());
    const engine::Button* retry = nullptr;
    for (const auto& child : stage.runningScene()->findByName(tower::kEndLayerName)->children())
      if (child->tag() == tower::kPlayAgain) retry = dynamic_cast<const engine::Button*>(child.get());
    ASSERT_TRUE(retry && retry->containsPoint(hit)) << "Retry lies over the hit button";

    const engine::Scene* broken = stage.runningScene();
    tick(c.afterBreak);
    tap();
    tick(1.2);
    EXPECT_EQ(stage.runningScene() != broken, c.restarts);
  }
}

}  // namespace
