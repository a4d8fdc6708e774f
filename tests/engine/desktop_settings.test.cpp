/*
 * Checks desktop settings kept in an in-memory store, where getters clamp what they read, setters
 * clamp what they write, and the key and pad handlers change full screen and speed. The handlers
 * return whether they took the event. A listener counts change notices, which tells a real change
 * from a call that altered nothing.
 */
#include "engine/core/desktop_settings.h"

#include <gtest/gtest.h>

#include "engine/store/store.h"

using namespace engine;

namespace {

struct DesktopSettingsTest : ::testing::Test {
  std::unique_ptr<Store> store = Store::inMemory();
  // Must stay below the store: members are initialised in the order declared, and this one
  // dereferences it.
  DesktopSettings settings{*store};
  int changes = 0;
  void SetUp() override {
    settings.setChangeListener([this] { ++changes; });
  }
};

TEST_F(DesktopSettingsTest, DefaultsAndStoredValuesOutOfRangeReadAsTheNearestGoodOne) {
  EXPECT_FALSE(settings.fullscreen());
  EXPECT_EQ(settings.speed(), 1);
  EXPECT_TRUE(settings.focusPause());
  EXPECT_EQ(settings.musicVolume(), 100);
  EXPECT_EQ(settings.windowWidth(), 0);
  store->setInt(DesktopSettings::kSpeedKey, 9);
  store->setInt(DesktopSettings::kMusicVolumeKey, -5);
  store->setInt(DesktopSettings::kWindowWidthKey, -100);
  EXPECT_EQ(settings.speed(), 3);
  EXPECT_EQ(settings.musicVolume(), 0);
  EXPECT_EQ(settings.windowWidth(), 0);
  // The clamp comes before the write, so 250 is stored as 100. This is also the one notice
  // counted, as the writes above went straight to the store.
  settings.setEffectVolume(250);
  EXPECT_EQ(store->getInt(DesktopSettings::kEffectVolumeKey), 100);
  EXPECT_EQ(changes, 1);
}

TEST_F(DesktopSettingsTest, TheDesktopKeysSwitchFullScreenAndSetTheSpeedOnPress) {
  struct Case {
    KeyEvent key;
    bool taken;
    bool fullscreen;
    int speed;
  };
  // Applied in order: each row sees the state the rows above left.
  for (const Case& c : {Case{{"f11", true}, true, true, 1}, Case{{"f11", false}, true, true, 1},
                        Case{{"enter", true, true}, true, false, 1}, Case{{"enter", true}, false, false, 1},
                        Case{{"3", true}, true, false, 3}, Case{{"2", true}, true, false, 2},
                        Case{{"4", true}, false, false, 2}, Case{{"0", true}, false, false, 2},
                        Case{{"p", true}, false, false, 2}}) {
    // A release of F11 is taken without switching again, while "4" and "0" are left to others and
    // keep the speed at 2.
    EXPECT_EQ(settings.handleKey(c.key), c.taken) << c.key.name;
    EXPECT_EQ(settings.fullscreen(), c.fullscreen) << c.key.name;
    EXPECT_EQ(settings.speed(), c.speed) << c.key.name;
  }
}

TEST_F(DesktopSettingsTest, ThePadsShouldersStepTheSpeedWithinItsRangeOnPress) {
  struct Case {
    PadEvent pad;
    bool taken;
    int speed;
  };
  using Kind = PadEvent::Kind;
  // Speed carries over from row to row. At 3 another right shoulder press is still taken but
  // changes nothing.
  for (const Case& c :
       {Case{{Kind::Button, "rightshoulder", true, 0}, true, 2},
        Case{{Kind::Button, "rightshoulder", false, 0}, true, 2},
        Case{{Kind::Button, "rightshoulder", true, 0}, true, 3},
        Case{{Kind::Button, "rightshoulder", true, 0}, true, 3},
        Case{{Kind::Button, "leftshoulder", true, 0}, true, 2}, Case{{Kind::Button, "a", true, 0}, false, 2},
        Case{{Kind::Axis, "leftx", true, 1}, false, 2}}) {
    EXPECT_EQ(settings.handlePad(c.pad), c.taken) << c.pad.name;
    EXPECT_EQ(settings.speed(), c.speed) << c.pad.name;
  }
}

TEST_F(DesktopSettingsTest, AnUnchangedWindowSizeWritesNothing) {
  settings.setWindowSize(800, 600);
  settings.setWindowSize(800, 600);
  // A width of 0 is turned away, so the count stays at 1.
  settings.setWindowSize(0, 600);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(settings.windowHeight(), 600);
}

}  // namespace
