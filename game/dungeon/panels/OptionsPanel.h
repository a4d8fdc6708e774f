// The options page, beside the desktop one and on every platform: text size, reduced motion,
// colour-blind-friendly colours and one volume for all sound, each stepped by its value button.
#pragma once

#include <string>

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class OptionsPanel : public Panel {
 public:
  explicit OptionsPanel(DungeonShared& shared) : shared_(shared) {}
  // Shows the page over the settings panel.
  void open() override;
  // The settings' options entry opens the page; a value button (named by its option) steps it.
  PressResult press(engine::Button& button) override;

 private:
  static std::string valueText(const std::string& option);
  static void step(const std::string& option);

  DungeonShared& shared_;
};

}  // namespace dungeon
