// The rate panel: asks the player to rate the game, and pays 500 coins for the first rating.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class RatePanel : public Panel {
 public:
  explicit RatePanel(DungeonShared& shared) : shared_(shared) {}
  // Shows the request over the scene (the wave end opens it on day 50).
  void open() override;
  // A rate button, of this panel or of the settings: once the player agrees to leave for the store
  // page (on a desktop they are asked), opens it; the first rating pays.
  PressResult press(engine::Button& button) override;

 private:
  void rate(bool fromRequest);

  DungeonShared& shared_;
};

}  // namespace dungeon
