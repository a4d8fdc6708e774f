// One katana picture shown enlarged on a shelf board; a touch anywhere around it closes the view.
#pragma once

#include <string>

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class PicturePanel : public Panel {
 public:
  explicit PicturePanel(DungeonShared& shared) : shared_(shared) {}
  // Opens the view on a new layer "laShow".
  void show(const std::string& picture);
  // A library picture: shows that picture.
  PressResult press(engine::Button& button) override {
    show(button.name());
    return PressResult::Plain;
  }

 private:
  DungeonShared& shared_;
};

}  // namespace dungeon
