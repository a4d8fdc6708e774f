/*
 * Drives the title scene by ticks and back key presses, reading the question from the lbQuit node
 * and the outcome from quitRequested. It sends the back key both as an escape key press and
 * release and as a direct keyReleased call.
 */
#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "headless_run.h"

namespace {

TEST(TitleQuit, TheBackKeyAsksFirstAndASecondPressWhileAskingEndsTheGame) {
  auto game = headlessRun(engine::Store::inMemory(), 1);
  ASSERT_TRUE(game);
  game->launch();
  engine::Stage& stage = game->stage();
  auto ticks = [&stage](int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  };
  auto asking = [&stage] { return stage.runningScene()->findByName("lbQuit") != nullptr; };
  ticks(60);
  stage.keyboard({"escape", true});
  stage.keyboard({"escape", false});
  ticks(1);
  EXPECT_TRUE(asking());
  EXPECT_FALSE(stage.quitRequested());
  ticks(200);  // the question goes away unanswered
  EXPECT_FALSE(asking());
  stage.keyReleased(engine::Key::Back);
  ticks(30);
  EXPECT_FALSE(stage.quitRequested()) << "one press after the question went only asks again";
  // Comes 30 ticks after the question returned, well within the 200 that made it go away before.
  stage.keyReleased(engine::Key::Back);
  ticks(1);
  EXPECT_TRUE(stage.quitRequested());
}

}  // namespace
