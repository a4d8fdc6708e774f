// The desktop's own settings as a second settings page: full screen, window size, game speed,
// pausing when the window is left, music and effect volume. Only a run with a desktop has it.
#pragma once

#include <string>

#include "engine/core/desktop_settings.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class DesktopPanel : public Panel {
 public:
  explicit DesktopPanel(DungeonShared& shared) : shared_(shared) {}
  // The run's desktop settings, or null where there is no desktop (the phone).
  static engine::DesktopSettings* settings();
  // Shows the page over the settings panel.
  void open() override;
  // The settings' desktop entry opens the page; a value button (named by its setting) steps it.
  PressResult press(engine::Button& button) override;

  // The next value of a setting that steps through a few: window widths that fit on the screen,
  // and volumes.
  static int nextWindowWidth(int width, const engine::DesktopSettings& desktop);
  static int nextVolume(int percent);

 private:
  void addRow(engine::Layer& page, const char* setting, const char* textKey, int row);
  std::string valueText(const std::string& setting) const;
  void step(const std::string& setting);

  DungeonShared& shared_;
};

}  // namespace dungeon
