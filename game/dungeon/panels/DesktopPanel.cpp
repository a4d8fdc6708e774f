/*
 * Shows the desktop settings as a page of rows and steps a setting to its next value at each
 * press. One string per setting runs through it all: open() gives it to the row, press() reads it
 * back as the button's name, and step() and valueText() choose by it. A new setting therefore
 * needs a row, a branch in step() and one in valueText(). Values live in engine::DesktopSettings;
 * nothing is kept here.
 */
#include "game/dungeon/panels/DesktopPanel.h"

#include <array>
#include <utility>

#include "engine/core/context.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/SettingRows.h"
#include "game/save/RecordFields.h"
#include "game/services/Options.h"

namespace dungeon {
namespace {

// Window sizes in the design area's shape; the window is fitted to the screen when it is applied.
constexpr std::array<int, 5> kWindowWidths = {720, 960, 1200, 1440, 1920};
constexpr int kDesignWidth = 480, kDesignHeight = 320;
constexpr int kDefaultWindowWidth = 960;

constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kWindow = "window";
constexpr const char* kSpeed = "speed";
constexpr const char* kFocusPause = "focus";
constexpr const char* kMusic = "music";
constexpr const char* kEffects = "effect";

// The window's size as the player sees it: as it is where the platform says, else as kept.
std::pair<int, int> windowSize(const engine::DesktopSettings& desktop) {
  // Both sides must be known; a width without a height falls back to the kept size.
  if (desktop.shownWindowWidth() > 0 && desktop.shownWindowHeight() > 0)
    return {desktop.shownWindowWidth(), desktop.shownWindowHeight()};
  const int width = desktop.windowWidth() > 0 ? desktop.windowWidth() : kDefaultWindowWidth;
  // Multiplied before dividing, since integer 320 / 480 would be 0. A width of 960 gives 960 * 320
  // / 480 = 640.
  const int height =
      desktop.windowHeight() > 0 ? desktop.windowHeight() : width * kDesignHeight / kDesignWidth;
  return {width, height};
}

}  // namespace

engine::DesktopSettings* DesktopPanel::settings() {
  // May be null. open() and press() test for that, while step() and valueText() dereference it and
  // must be called only after such a test.
  return engine::Context::current().desktop;
}

int DesktopPanel::nextWindowWidth(int width, const engine::DesktopSettings& desktop) {
  const auto fits = [&desktop](int w) { return desktop.windowFits(w, w * kDesignHeight / kDesignWidth); };
  // Relies on the widths being in rising order: the first larger one that fits is the next step.
  // From 960 that is 1200, and an odd width such as 1000 also goes to 1200.
  for (int w : kWindowWidths)
    if (w > width && fits(w)) return w;
  // Nothing larger fits, so the cycle starts over at the smallest that does: 1920 goes to 720. If
  // 720 alone fits, it stays at 720.
  for (int w : kWindowWidths)
    if (fits(w)) return w;
  // A screen too small for every size: the window is fitted to it when applied.
  return kWindowWidths.front();
}

int DesktopPanel::nextVolume(int percent) {
  return options::nextVolume(percent);
}

void DesktopPanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene || !settings()) return;
  // Removes a page left from an earlier opening, so the lookup by name in press() finds the new
  // one.
  scene->removeChildByName(names::kDesktop);
  auto page = makeSettingsPage(shared_, names::kDesktop, settingText("dskTitle"));
  addRow(*page, kFullscreen, "dskFull", 0);
  addRow(*page, kWindow, "dskWindow", 1);
  addRow(*page, kSpeed, "dskSpeed", 2);
  addRow(*page, kFocusPause, "dskFocus", 3);
  addRow(*page, kMusic, "dskMusic", 4);
  addRow(*page, kEffects, "dskEffect", 5);
  scene->addChild(page, kSettingsPageZ);
}

void DesktopPanel::addRow(engine::Layer& page, const char* setting, const char* textKey, int row) {
  addSettingRow(shared_, page, setting, settingText(textKey), valueText(setting), kTagDesktopSetting, row);
}

std::string DesktopPanel::valueText(const std::string& setting) const {
  const engine::DesktopSettings& desktop = *settings();
  if (setting == kFullscreen) return onOffText(desktop.fullscreen());
  if (setting == kFocusPause) return onOffText(desktop.focusPause());
  if (setting == kSpeed) return formatText("%dx", desktop.speed());
  if (setting == kMusic) return formatText("%d %%", desktop.musicVolume());
  if (setting == kEffects) return formatText("%d %%", desktop.effectVolume());
  // The window row has no test of its own: any name not matched above ends here and shows the
  // size.
  const std::pair size = windowSize(desktop);
  return formatText("%d x %d", size.first, size.second);
}

PressResult DesktopPanel::press(engine::Button& button) {
  if (button.tag() == kTagDesktopPage) {
    open();
    return PressResult::Plain;
  }
  if (!settings()) return PressResult::Plain;
  // Steps first and reads the value back afterwards, so the row shows what the settings now hold.
  // If the page is gone, the setting has still changed.
  step(button.name());
  engine::Layer* scene = shared_.scene.get();
  if (engine::Node* page = scene ? scene->childByName(names::kDesktop) : nullptr)
    showSettingValue(*page, button, valueText(button.name()));
  return PressResult::Plain;
}

void DesktopPanel::step(const std::string& setting) {
  engine::DesktopSettings& desktop = *settings();
  if (setting == kFullscreen) {
    desktop.setFullscreen(!desktop.fullscreen());
  } else if (setting == kFocusPause) {
    desktop.setFocusPause(!desktop.focusPause());
  } else if (setting == kSpeed) {
    const int speed = desktop.speed();
    // Goes up by one and wraps to the slowest; >= also brings back a value above the fastest.
    desktop.setSpeed(speed >= engine::DesktopSettings::kFastest ? engine::DesktopSettings::kSlowest
                                                                : speed + 1);
  } else if (setting == kMusic) {
    desktop.setMusicVolume(nextVolume(desktop.musicVolume()));
  } else if (setting == kEffects) {
    desktop.setEffectVolume(nextVolume(desktop.effectVolume()));
  } else if (setting == kWindow) {
    // Starts from the size the player sees, not the kept one, so a window resized by hand steps on
    // from its present width.
    const int width = nextWindowWidth(windowSize(desktop).first, desktop);
    desktop.setWindowSize(width, width * kDesignHeight / kDesignWidth);
  }
}

}  // namespace dungeon
