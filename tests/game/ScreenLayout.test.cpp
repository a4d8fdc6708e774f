// Every text of the tower's and the mine's screens, in every language, stays inside the plate,
// arrow or button it is written on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/mine/AdDialog.h"
#include "game/mine/MineScene.h"
#include "game/services/TextFrames.h"
#include "game/text/LanguageTable.h"
#include "game/text/Languages.h"
#include "game/title/TitleScene.h"
#include "game/tower/TowerScene.h"
#include "tests/support/dungeon_fixture.h"
#include "tests/support/layout_checks.h"

namespace {

constexpr auto kLanguages = languagesInListOrder();
constexpr int kNow = 1'700'000'000;

class ScreenLayout : public testing_game::DungeonFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    clock.set(kNow);
    store->setInt("lcase", GetParam());
    store->setInt("lvTower", 48);
    store->setString("kListID", "Kt1");
    store->setString("Kt1", "Kt1|Katana 1|img/kata/best/30.png|1000|100000|100000|7|220|0|0|1|150|30|-1");
    // Energy short of full and a refresh cooling down, so that both offers of the mine are shown.
    store->setInt("mineEnergy", 2);
    store->setInt("kTimeEnergyCd", kNow + 100);
    store->setInt("kTimerfCd", kNow + 3600);
  }

  // A release on the front-most button of the running scene with this tag (and name, when given),
  // through the button's own handler as a touch would.
  void pressButton(int tag, const std::string& name = "") {
    engine::Button* found = nullptr;
    std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
      auto* button = dynamic_cast<engine::Button*>(&node);
      if (button && button->tag() == tag && (name.empty() || button->name() == name) && button->handler())
        found = button;
      for (const auto& child : node.children()) visit(*child);
    };
    visit(*stage.runningScene());
    ASSERT_NE(found, nullptr) << "no button with tag " << tag << " named \"" << name << "\"";
    found->handler()(*found, engine::TouchPhase::Ended);
  }

  // Starts the scene afresh, opens a screen of it, lets its animations finish, and names every text
  // that leaves its frame.
  void expectEveryTextInside(const std::string& screen,
                             const std::function<std::shared_ptr<engine::Scene>()>& scene,
                             const std::function<void()>& open) {
    SCOPED_TRACE(screen);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    stage.runScene(scene());
    tick(0.1);
    open();
    tick(0.6);
    testing_game::expectNoTextOutsideItsFrame(*stage.runningScene());
    testing_game::expectNoTextOverMarks(*stage.runningScene());
  }
};

TEST_P(ScreenLayout, EveryTextOfTheTowerStaysInsideItsFrame) {
  const auto tower = [] { return TowerScene::createScene(); };
  expectEveryTextInside("the katana choice", tower, [] {});
  expectEveryTextInside("the pause", tower, [&] {
    pressButton(tower::kStartRun);
    tick(0.6);
    pressButton(tower::kBackArrow);
  });
  store->setString("kListID", "");
  expectEveryTextInside("no katana to choose", tower, [] {});
}

// The level reached and the help button stay shown over the end panel; a long "Game Over" must run
// into neither.
TEST_P(ScreenLayout, TheTowersEndTitleKeepsClearOfTheLevelReachedAndTheHelpButton) {
  store->setInt("lvTowers", 6);
  store->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|22000|1500|1500|1|82|0|0|1|150|0|-1");
  stage.runScene(TowerScene::createScene());
  tick(0.1);
  pressButton(tower::kStartRun);
  tick(0.6);
  // Walking into the first boss breaks this katana.
  stage.keyboard({"right", true});
  tick(2.5);
  engine::Node* end = stage.runningScene()->findByName(tower::kEndLayerName);
  ASSERT_TRUE(end && end->isVisible());
  const engine::Label* title = nullptr;
  const engine::Label* level = nullptr;
  for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene())) {
    if (label->text() == Languages::current().textForKey("gameover")) title = label;
    if (label->text().find(" : 7") != std::string::npos) level = label;
  }
  ASSERT_TRUE(title && level);
  EXPECT_FALSE(testing_game::overlap(testing_game::textBox(*title), testing_game::textBox(*level)));
  const engine::Node* help = nullptr;
  for (const auto& child : stage.runningScene()->children().front()->children())
    if (child->tag() == tower::kHelp && dynamic_cast<const engine::Button*>(child.get())) help = child.get();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(testing_game::overlap(testing_game::textBox(*title), help->worldBox()))
      << "\"" << title->text() << "\" runs over the help button";
}

// The pause and the end panel take the field's passing texts away (the cooldown notice, the blows
// taken) and hide the hit points their title would lie on.
TEST_P(ScreenLayout, TheTowersPanelsShowNoTextOverAnother) {
  store->setInt("lvTowers", 6);
  store->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|22000|1500|1500|1|82|0|0|1|150|0|-1");
  const std::string cooldown = Languages::current().textForKey("attCd");
  const auto panelShown = [&] {
    const engine::Node* panel = stage.runningScene()->findByName(tower::kEndLayerName);
    return panel && panel->isVisible();
  };
  const auto expectPanelClear = [&](const char* panel) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(panelShown());
    testing_game::expectNoTextOverAnother(*stage.runningScene());
    for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene()))
      EXPECT_NE(label->text(), cooldown);
  };
  // Strikes with Space, each in the cooldown of the one before, for this long.
  const auto strike = [&](double seconds) {
    for (int frame = 0; frame < std::lround(seconds * 60); ++frame) {
      stage.keyboard({"space", frame % 2 == 0});
      tick(1.0 / 60);
    }
  };
  stage.runScene(TowerScene::createScene());
  tick(0.1);
  pressButton(tower::kStartRun);
  tick(0.6);
  strike(0.5);
  pressButton(tower::kBackArrow);
  tick(0.1);
  expectPanelClear("the pause");

  pressButton(tower::kResume);
  // Walking into the bosses while striking: the first falls, the next breaks the katana.
  stage.keyboard({"right", true});
  for (int i = 0; i < 240 && !panelShown(); ++i) strike(1.0 / 30);
  expectPanelClear("the end");
}

// A blow taken shows its damage under the katana's hit points, falling away from them: in no frame
// does the number lie over them.
TEST_P(ScreenLayout, TheKatanasDamageNumberNeverCoversItsHitPoints) {
  store->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|10|900000|900000|1|82|0|0|1|150|0|-1");
  stage.runScene(TowerScene::createScene());
  tick(0.1);
  pressButton(tower::kStartRun);
  tick(0.6);
  stage.keyboard({"right", true});
  const std::string hp = Languages::current().textForKey("hp") + ":";
  int numbersSeen = 0;
  for (int frame = 0; frame < 240; ++frame) {
    tick(1.0 / 60);
    const engine::Label* status = nullptr;
    std::vector<const engine::Label*> numbers;
    for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene())) {
      if (label->text().rfind(hp, 0) == 0) status = label;
      if (label->text().size() > 1 && label->text()[0] == '-') numbers.push_back(label);
    }
    ASSERT_NE(status, nullptr);
    for (const engine::Label* number : numbers) {
      ++numbersSeen;
      EXPECT_FALSE(testing_game::overlap(testing_game::textBox(*number), testing_game::textBox(*status)))
          << "\"" << number->text() << "\" over \"" << status->text() << "\" in frame " << frame;
    }
  }
  EXPECT_GT(numbersSeen, 0) << "the katana took no blow";
}

// The title's entries are framed to their words: every mark of them, a Devanagari bindu or a
// Vietnamese tone above the line included, stays inside the frame's border.
TEST_P(ScreenLayout, TheTitlesEntriesKeepTheirInkInsideTheirFrames) {
  stage.runScene(TitleScene::createScene());
  tick(1.6);
  const std::string frame = "img/icon/btmenu.png";
  // The frame's border above and below, measured on the picture (its face starts at 0.134).
  frames::Insets in = *frames::insetsOf(frame);
  in.bottom = in.top = 0.134f;
  int entries = 0;
  for (const engine::Label* label : testing_game::shownLabels(*stage.runningScene())) {
    for (const auto& sibling : label->parent()->children()) {
      const auto* button = dynamic_cast<const engine::Button*>(sibling.get());
      if (!button || button->picturePath() != frame || button->position() != label->position()) continue;
      ++entries;
      const engine::Rect box = button->worldBox();
      const engine::Rect inner{
          {box.minX() + in.left * box.size.width, box.minY() + in.bottom * box.size.height},
          {(1 - in.left - in.right) * box.size.width, (1 - in.bottom - in.top) * box.size.height}};
      const std::optional<engine::Rect> ink = testing_game::inkBox(*label);
      ASSERT_TRUE(ink) << label->text();
      EXPECT_TRUE(ink->minX() >= inner.minX() && ink->maxX() <= inner.maxX() && ink->minY() >= inner.minY() &&
                  ink->maxY() <= inner.maxY())
          << "\"" << label->text() << "\" is inked over y " << ink->minY() << ".." << ink->maxY()
          << " but its frame's inside is y " << inner.minY() << ".." << inner.maxY();
    }
  }
  EXPECT_EQ(entries, 2) << "start and new game";
}

TEST_P(ScreenLayout, EveryTextOfTheMineStaysInsideItsFrame) {
  const auto mine = [] { return MineScene::createScene(); };
  expectEveryTextInside("the rocks", mine, [] {});
  expectEveryTextInside("the energy offer", mine, [&] { pressButton(AdDialog::kTagOpen, "rfe"); });
  expectEveryTextInside("the rocks offer", mine,
                        [&] { pressButton(AdDialog::kTagOpen, AdDialog::kRefreshOfferName); });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenLayout, ::testing::ValuesIn(kLanguages));

}  // namespace
