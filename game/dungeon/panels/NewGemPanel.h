// The gem a combine made: its picture, level and bonus, and a button to close the panel.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

class NewGemPanel {
 public:
  explicit NewGemPanel(DungeonShared& shared) : shared_(shared) {}
  // Shows the newest gem (the last one made). A gem whose record cannot be read is left out (one log
  // line); the panel still opens and closes.
  void show();

 private:
  DungeonShared& shared_;
};

}  // namespace dungeon
