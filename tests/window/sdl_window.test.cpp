#include "engine/gfx/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fake_window_manager.h"
#include "x_server.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 800;  // the size the test's server is started with

// A window of the engine's on the test's X server, and what the server says of it.
class SdlWindowTest : public ::testing::Test {
 protected:
  void open(bool fullscreen = false, int width = 960, int height = 640) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.fullscreen = fullscreen;
    std::string error;
    window_ = engine::SdlWindow::create(options, {480, 320}, error);
    ASSERT_TRUE(window_) << error;
    settle();
  }
  void TearDown() override {
    window_.reset();
    SDL_Quit();
  }
  // Lets the server and SDL agree: events are drained and frames shown until the window's size
  // has stayed the same for a while (on a loaded machine the manager's answer can take long).
  void settle() {
    Geometry last = onServer();
    for (int steady = 0, waited = 0; steady < 20 && waited < 400; ++waited) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_RenderPresent(window_->renderer());
      SDL_Delay(10);
      const Geometry now = onServer();
      steady = now == last ? steady + 1 : 0;
      last = now;
    }
  }
  // The window as the X server has it, on the screen.
  Geometry onServer() const { return serverGeometry(window_->window()); }
  Geometry frame() const {
    const engine::Size size = window_->frameSize();
    return {0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
  }

  std::unique_ptr<engine::SdlWindow> window_;
};

TEST_F(SdlWindowTest, FullScreenCoversTheScreenAndComesBackWithOrWithoutAManager) {
  for (bool managed : {false, true}) {
    std::optional<FakeWindowManager> manager;
    if (managed) manager.emplace();
    open();
    const Geometry windowed = onServer();
    EXPECT_EQ(windowed.width, 960) << managed;
    EXPECT_EQ(windowed.height, 640) << managed;

    window_->setFullscreen(true);
    settle();
    EXPECT_TRUE(window_->isFullscreen()) << managed;
    EXPECT_EQ(onServer(), (Geometry{0, 0, kScreenWidth, kScreenHeight})) << managed;
    // What is drawn is the window's real size, not a frame cut off by a smaller window.
    EXPECT_EQ(frame(), (Geometry{0, 0, kScreenWidth, kScreenHeight})) << managed;

    window_->setFullscreen(false);
    settle();
    EXPECT_FALSE(window_->isFullscreen()) << managed;
    EXPECT_EQ(onServer().width, 960) << managed;
    EXPECT_EQ(onServer().height, 640) << managed;
    EXPECT_EQ(frame(), (Geometry{0, 0, 960, 640})) << managed;
    window_.reset();
  }
}

TEST_F(SdlWindowTest, StartingInFullScreenWithoutAManagerCoversTheScreen) {
  open(true);
  EXPECT_TRUE(window_->isFullscreen());
  EXPECT_EQ(onServer(), (Geometry{0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_EQ(frame(), (Geometry{0, 0, kScreenWidth, kScreenHeight}));
  window_->setFullscreen(false);
  settle();
  EXPECT_EQ(onServer().width, 960);
  EXPECT_EQ(onServer().height, 640);
}

TEST_F(SdlWindowTest, ASizeLargerThanTheScreenIsFittedAndKeptOnIt) {
  open();
  const engine::Size usable = window_->usableSize();
  EXPECT_EQ(usable.width, kScreenWidth);
  EXPECT_EQ(usable.height, kScreenHeight);
  window_->setSize(1920, 1280);
  settle();
  const Geometry g = onServer();
  EXPECT_EQ(g.width, 1200);
  EXPECT_EQ(g.height, 800);
  EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= kScreenWidth && g.y + g.height <= kScreenHeight) << g;
  EXPECT_EQ(window_->width(), 1200);
  EXPECT_EQ(window_->height(), 800);
}

}  // namespace
