// Choosing where a katana stands: a marker on every free slot of the open rooms.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/MapSlots.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class PositionPanel : public Panel {
 public:
  PositionPanel(DungeonShared& shared, MapSlots& slots) : shared_(shared), slots_(slots) {}
  void open() override;
  // The detail's deploy button opens the markers; a marker places the selected katana there.
  PressResult press(engine::Button& button) override;

 private:
  DungeonShared& shared_;
  MapSlots& slots_;
};

}  // namespace dungeon
