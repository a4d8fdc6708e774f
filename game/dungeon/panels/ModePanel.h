// The difficulty choice a new game asks for: Easy, Hard or Hell.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class ModePanel : public Panel {
 public:
  explicit ModePanel(DungeonShared& shared) : shared_(shared) {}
  // Asks on the first day of a game whose difficulty is not chosen yet.
  void openIfUnchosen(int day);
  void open() override;
  // A mode button: stores its mode (the button's name) and closes the panel.
  PressResult press(engine::Button& button) override;

 private:
  DungeonShared& shared_;
};

}  // namespace dungeon
