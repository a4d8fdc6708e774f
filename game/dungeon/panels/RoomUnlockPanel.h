// Buying the next room: the offer a map lock opens, and the purchase.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class RoomUnlockPanel : public Panel {
 public:
  explicit RoomUnlockPanel(DungeonShared& shared) : shared_(shared) {}
  void open() override;
  // A map lock opens the offer; the offer's unlock button buys the room and rebuilds the dungeon.
  PressResult press(engine::Button& button) override;

 private:
  PressResult buy();
  // The bought room's bars lift, with a sound, before the dungeon is built again.
  void liftBars();

  DungeonShared& shared_;
};

}  // namespace dungeon
