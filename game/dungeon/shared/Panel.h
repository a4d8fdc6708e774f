// One panel of the dungeon: it builds its own nodes from the store and handles the buttons the
// dungeon's tag tables route to it.
#pragma once

#include "engine/ui/button.h"

namespace dungeon {

// What a press did, which tells the dispatcher whether to tap: a purchase, made or refused, makes
// its own sounds and no tap.
enum class PressResult { Plain, Bought, Refused };

class Panel {
 public:
  virtual ~Panel() = default;
  // The main-menu entry that leads to this panel was pressed.
  virtual void open() {}
  // A released button whose tag the dispatcher routes to this panel.
  virtual PressResult press(engine::Button& button) = 0;
};

}  // namespace dungeon
