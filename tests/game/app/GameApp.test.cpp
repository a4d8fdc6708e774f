/*
 * Checks how a GameApp launches on the stage found in the engine::Context, how it reacts to being
 * sent to the background and back, and how it tells the player of a failed save. The launch and
 * lifecycle tests make a bare stage and install a context by hand, which has to happen before the
 * GameApp is made, and empty the context at the end. The notice tests borrow DungeonFixture
 * instead, build a scene in several languages and look in it for the nodes the app has put there.
 */
#include "game/app/GameApp.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/store/store.h"
#include "game/text/Languages.h"
#include "tests/support/dungeon_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

struct ScreenCase {
  float pixelsHigh;
  float contentScale;
};

class ContentScale : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ContentScale, FollowsTheResourceSizeChosenByScreenHeight) {
  EXPECT_FLOAT_EQ(GameApp::contentScaleForScreenHeight(GetParam().pixelsHigh), GetParam().contentScale);
}

// Both limits are tried from each side: 768 pixels still take 1024 / 480 and 769 take 2048 / 480,
// while 320 stay at 1 and 321 go up to 1024 / 480. A limit itself thus belongs to the smaller
// size.
INSTANTIATE_TEST_SUITE_P(Screens, ContentScale,
                         ::testing::Values(ScreenCase{1080, 2048.0f / 480}, ScreenCase{769, 2048.0f / 480},
                                           ScreenCase{768, 1024.0f / 480}, ScreenCase{720, 1024.0f / 480},
                                           ScreenCase{321, 1024.0f / 480}, ScreenCase{320, 1.0f},
                                           ScreenCase{240, 1.0f}));

TEST(GameAppLaunch, SetsUpTheViewAndRunsTheTitle) {
  engine::Stage stage;
  auto store = engine::Store::inMemory();
  engine::Context c;
  c.stage = &stage;
  c.store = store.get();
  engine::Context::install(c);
  // The factory must be in place before the app launches, since the stage gets its view from it.
  stage.setViewFactory([] { return std::make_unique<engine::NullView>(engine::Size{1280, 720}); });

  GameApp app;
  EXPECT_TRUE(app.launched());
  EXPECT_NE(stage.view(), nullptr);
  EXPECT_DOUBLE_EQ(stage.frameInterval(), 1.0 / 60.0);
  EXPECT_EQ(stage.visibleSize(), (engine::Size{480, 320}));
  // The view is 720 pixels high, between 321 and 768, hence 1024 / 480, while the scene goes on
  // working in 480 by 320 units.
  EXPECT_FLOAT_EQ(stage.contentScaleFactor(), 1024.0f / 480);
  ASSERT_NE(stage.runningScene(), nullptr);
  EXPECT_EQ(stage.runningScene()->sceneName(), "title");

  engine::SurfaceAttributes a = app.surfaceAttributes();
  EXPECT_EQ((std::array{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
            (std::array{8, 8, 8, 8, 24, 8, 0}));
  // The context holds plain pointers to this test's own stage and store, so it is emptied before
  // they go out of scope.
  engine::Context::install({});
}

TEST(GameAppLaunch, WithoutASurfaceFailsAndRunsNoScene) {
  engine::Stage stage;
  engine::Context c;
  c.stage = &stage;
  engine::Context::install(c);
  // A null view stands for a platform with no surface to draw on.
  stage.setViewFactory([]() -> std::unique_ptr<engine::View> { return nullptr; });

  GameApp app;
  EXPECT_FALSE(app.launched());
  EXPECT_EQ(stage.view(), nullptr);
  EXPECT_EQ(stage.runningScene(), nullptr);
  engine::Context::install({});
}

TEST(GameAppLifecycle, BackgroundStopsTheLoopAndPausesMusicForegroundUndoesBoth) {
  engine::Stage stage;
  testing_game::RecordingAudio audio;
  engine::Context c;
  c.stage = &stage;
  c.audio = &audio;
  engine::Context::install(c);

  GameApp app;
  // Started by hand, so that there is a running loop for the background call to stop.
  stage.startLoop();
  app.enteredBackground();
  EXPECT_FALSE(stage.isLoopRunning());
  app.enteredForeground();
  EXPECT_TRUE(stage.isLoopRunning());
  // Paused, not stopped: the track goes on where it was.
  EXPECT_EQ(audio.calls, (std::vector<std::string>{"pause music", "resume music"}));
  engine::Context::install({});
}

class AwayNoticeTest : public testing_game::DungeonFixture {};

TEST_F(AwayNoticeTest, AHeldGameSaysPausedInItsLanguageUntilThePlayerIsBack) {
  for (int language : {0, 9, 21}) {  // English, Japanese, Hindi
    store->setInt("lcase", language);
    // Each language gets run objects of its own, so that nothing kept there carries over from the
    // round before.
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    GameApp app;
    app.enteredBackground();
    engine::Node* notice = find("laAway");
    ASSERT_NE(notice, nullptr) << language;
    const std::string word = Languages::current().textForKey("pause");
    bool said = false;
    for (const auto& child : notice->children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get())) said = said || label->text() == word;
    EXPECT_TRUE(said) << language;
    app.enteredForeground();
    EXPECT_EQ(find("laAway"), nullptr) << language;
  }
}

class SaveFailedNoticeTest : public testing_game::DungeonFixture {};

TEST_F(SaveFailedNoticeTest, SavingThatFailsIsToldOnceInTheLanguageThenFades) {
  for (int language : {0, 9, 21}) {  // English, Japanese, Hindi
    store->setInt("lcase", language);
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    build();
    GameApp app;
    // The second failure comes while the first notice is still up and must not stack another one
    // on it.
    app.savingFailed();
    app.savingFailed();
    int notices = 0;
    for (const auto& child : stage.runningScene()->children()) {
      if (child->name() != "laSaveFailed") continue;
      ++notices;
      const auto* label = dynamic_cast<const engine::Label*>(child.get());
      ASSERT_NE(label, nullptr) << language;
      EXPECT_EQ(label->text(), Languages::current().textForKey("saveFailed")) << language;
    }
    EXPECT_EQ(notices, 1) << language;
    tick(8);
    EXPECT_EQ(find("laSaveFailed"), nullptr) << language;
  }
}

}  // namespace
