// The confirmation that wipes the saved game and starts again on day 1.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class NewGamePanel : public Panel {
 public:
  explicit NewGamePanel(DungeonShared& shared) : shared_(shared) {}
  // Shows the confirmation.
  void open() override;
  // The new-game button opens the confirmation; its confirm button removes the progress and builds a
  // fresh dungeon.
  PressResult press(engine::Button& button) override;

 private:
  DungeonShared& shared_;
};

}  // namespace dungeon
