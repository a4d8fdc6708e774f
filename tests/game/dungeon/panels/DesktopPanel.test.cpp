#include "game/dungeon/panels/DesktopPanel.h"

#include <gtest/gtest.h>

#include "engine/core/desktop_settings.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "tests/support/dungeon_fixture.h"

namespace {

// The desktop page over a dungeon, with desktop settings the test reports a window and a screen to.
class DesktopPanelTest : public testing_game::DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    engine::Context::current().desktop = &desktop;
  }
  void TearDown() override {
    engine::Context::current().desktop = nullptr;
    DungeonFixture::TearDown();
  }
  std::string windowCaption() {
    auto* label = dynamic_cast<engine::Label*>(find("windowValue"));
    return label ? label->text() : "no caption";
  }

  engine::DesktopSettings desktop{*store};
};

TEST_F(DesktopPanelTest, TheWindowButtonShowsTheRealSizeAndStepsOnlyThroughSizesThatFit) {
  const struct {
    int stored, shownWidth, shownHeight, roomWidth, roomHeight;
    const char* caption;
    int next;
  } cases[] = {
      {0, 0, 0, 0, 0, "960 x 640", 1200},                // nothing known yet: the default, then the next
      {0, 960, 640, 0, 0, "960 x 640", 1200},            // a screen that does not say holds every size
      {1440, 1200, 800, 1280, 800, "1200 x 800", 720},   // kept larger than the screen: fitted, and
                                                         // 1440 is not offered
      {960, 1000, 700, 1920, 1080, "1000 x 700", 1200},  // a size the player dragged to
      {1200, 1200, 800, 1920, 1080, "1200 x 800", 1440},
      {1440, 1440, 960, 1920, 1080, "1440 x 960", 720},  // 1920 x 1280 is taller than the screen
      {720, 600, 400, 640, 480, "600 x 400", 720},       // a screen smaller than every other size
  };
  for (const auto& c : cases) {
    if (c.stored) desktop.setWindowSize(c.stored, c.stored * 2 / 3);
    desktop.reportWindow(c.shownWidth, c.shownHeight, c.roomWidth, c.roomHeight);
    build();
    press("", dungeon::kTagDesktopPage);
    EXPECT_EQ(windowCaption(), c.caption) << c.caption;
    press("window", dungeon::kTagDesktopSetting);
    EXPECT_EQ(desktop.windowWidth(), c.next) << c.caption;
    EXPECT_EQ(desktop.windowHeight(), c.next * 2 / 3) << c.caption;
  }
}

}  // namespace
