#include "game/dungeon/panels/DesktopPanel.h"

#include <array>
#include <utility>

#include "engine/core/context.h"
#include "game/dungeon/shared/DungeonTags.h"
#include "game/save/RecordFields.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr const char* kPageName = "laDesktop";
// Over the settings panel (999), under the notices that float over everything.
constexpr int kPageZ = 1000;
constexpr int kCloseZ = 2, kItemZ = 5;
constexpr int kTextSize = 20, kTitleSize = 23;

// Window sizes in the design area's shape; the window is fitted to the screen when it is applied.
constexpr std::array<int, 5> kWindowWidths = {720, 960, 1200, 1440, 1920};
constexpr int kDesignWidth = 480, kDesignHeight = 320;
constexpr int kDefaultWindowWidth = 960;
constexpr int kVolumeStep = 25;

constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kWindow = "window";
constexpr const char* kSpeed = "speed";
constexpr const char* kFocusPause = "focus";
constexpr const char* kMusic = "music";
constexpr const char* kEffects = "effect";

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}
std::string onOff(bool on) {
  return text(on ? "dskOn" : "dskOff");
}
std::string valueName(const std::string& setting) {
  return setting + "Value";
}

// The window's size as the player sees it: as it is where the platform says, else as kept.
std::pair<int, int> windowSize(const engine::DesktopSettings& desktop) {
  if (desktop.shownWindowWidth() > 0 && desktop.shownWindowHeight() > 0)
    return {desktop.shownWindowWidth(), desktop.shownWindowHeight()};
  const int width = desktop.windowWidth() > 0 ? desktop.windowWidth() : kDefaultWindowWidth;
  const int height =
      desktop.windowHeight() > 0 ? desktop.windowHeight() : width * kDesignHeight / kDesignWidth;
  return {width, height};
}

}  // namespace

engine::DesktopSettings* DesktopPanel::settings() {
  return engine::Context::current().desktop;
}

int DesktopPanel::nextWindowWidth(int width, const engine::DesktopSettings& desktop) {
  const auto fits = [&desktop](int w) { return desktop.windowFits(w, w * kDesignHeight / kDesignWidth); };
  for (int w : kWindowWidths)
    if (w > width && fits(w)) return w;
  for (int w : kWindowWidths)
    if (fits(w)) return w;
  // A screen too small for every size: the window is fitted to it when applied.
  return kWindowWidths.front();
}

int DesktopPanel::nextVolume(int percent) {
  if (percent >= engine::DesktopSettings::kLoudest) return 0;
  const int next = (percent / kVolumeStep + 1) * kVolumeStep;
  return next > engine::DesktopSettings::kLoudest ? engine::DesktopSettings::kLoudest : next;
}

void DesktopPanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene || !settings()) return;
  const float W = shared_.W, H = shared_.H;
  scene->removeChildByName(kPageName);
  auto page = shared_.makeBackdrop(kPageName, "img/bg/bgB80.png");
  // A second shade, so that the settings under the page hardly show.
  auto shade = engine::make<engine::Sprite>("img/bg/bgB80.png");
  layout::stretchTo(*shade, W, H);
  shade->setAnchor(0, 0);
  shade->setPosition(0, 0);
  page->addChild(shade, 1);

  page->addChild(shared_.makeCloseArrow(kPageName, kTagClose), kCloseZ);

  auto title = makeLabel(text("dskTitle"), kTitleSize);
  title->setAnchor(0.5f, 1);
  title->setPosition(0.5f * W, H - 5.5f);
  title->setScale(fitScale(*title, 0.55f * W));
  page->addChild(title, kItemZ);

  addRow(*page, kFullscreen, "dskFull", 0);
  addRow(*page, kWindow, "dskWindow", 1);
  addRow(*page, kSpeed, "dskSpeed", 2);
  addRow(*page, kFocusPause, "dskFocus", 3);
  addRow(*page, kMusic, "dskMusic", 4);
  addRow(*page, kEffects, "dskEffect", 5);
  scene->addChild(page, kPageZ);
}

void DesktopPanel::addRow(engine::Layer& page, const char* setting, const char* textKey, int row) {
  const float W = shared_.W, H = shared_.H;
  const float y = (0.76f - 0.13f * row) * H;

  auto name = makeLabel(text(textKey), kTextSize);
  name->setAnchor(0, 0.5f);
  name->setPosition(0.12f * W, y);
  name->setScale(fitScale(*name, 0.45f * W));
  page.addChild(name, kItemZ);

  auto value = shared_.makeButton("img/icon/btBt.png");
  value->setScale(layout::scaleForHeight(*value, 0.11f * H));
  value->setPosition(0.75f * W, y);
  value->setTag(kTagDesktopSetting);
  value->setName(setting);
  page.addChild(value, kItemZ);

  auto caption = makeLabel(valueText(setting), kTextSize);
  caption->setName(valueName(setting));
  caption->setPosition(0.75f * W, y);
  caption->setScale(fitScale(*caption, 0.75f * layout::shownWidth(*value)));
  page.addChild(caption, kItemZ);
}

std::string DesktopPanel::valueText(const std::string& setting) const {
  const engine::DesktopSettings& desktop = *settings();
  if (setting == kFullscreen) return onOff(desktop.fullscreen());
  if (setting == kFocusPause) return onOff(desktop.focusPause());
  if (setting == kSpeed) return formatText("%dx", desktop.speed());
  if (setting == kMusic) return formatText("%d %%", desktop.musicVolume());
  if (setting == kEffects) return formatText("%d %%", desktop.effectVolume());
  const std::pair size = windowSize(desktop);
  return formatText("%d x %d", size.first, size.second);
}

void DesktopPanel::press(engine::Button& button) {
  if (button.tag() == kTagDesktopPage) {
    open();
    return;
  }
  if (!settings()) return;
  step(button.name());
  engine::Layer* scene = shared_.scene.get();
  engine::Node* page = scene ? scene->childByName(kPageName) : nullptr;
  if (auto* caption =
          page ? dynamic_cast<engine::Label*>(page->childByName(valueName(button.name()))) : nullptr) {
    caption->setText(valueText(button.name()));
    caption->setScale(1);
    caption->setScale(fitScale(*caption, 0.75f * layout::shownWidth(button)));
  }
}

void DesktopPanel::step(const std::string& setting) {
  engine::DesktopSettings& desktop = *settings();
  if (setting == kFullscreen) {
    desktop.setFullscreen(!desktop.fullscreen());
  } else if (setting == kFocusPause) {
    desktop.setFocusPause(!desktop.focusPause());
  } else if (setting == kSpeed) {
    const int speed = desktop.speed();
    desktop.setSpeed(speed >= engine::DesktopSettings::kFastest ? engine::DesktopSettings::kSlowest
                                                                : speed + 1);
  } else if (setting == kMusic) {
    desktop.setMusicVolume(nextVolume(desktop.musicVolume()));
  } else if (setting == kEffects) {
    desktop.setEffectVolume(nextVolume(desktop.effectVolume()));
  } else if (setting == kWindow) {
    const int width = nextWindowWidth(windowSize(desktop).first, desktop);
    desktop.setWindowSize(width, width * kDesignHeight / kDesignWidth);
  }
}

}  // namespace dungeon
