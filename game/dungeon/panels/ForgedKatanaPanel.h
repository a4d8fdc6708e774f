// A newly forged katana: its picture, whether it is new to the library, its numbers, and the choice to
// keep it (the close tag) or sell it back at once (the sale tag of a katana).
#pragma once

#include <string>

#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

class ForgedKatanaPanel {
 public:
  ForgedKatanaPanel(DungeonShared& shared, engine::Handle<engine::Layer> craftContainer)
      : shared_(shared), craftContainer_(craftContainer) {}
  struct Forged {
    std::string picture;
    bool isNew = false;  // the picture was not yet in the library
  };
  // Rolls and stores a new katana of this forging power; the forge calls it inside the commit that
  // spends the materials.
  static Forged forge(int forgePower);
  // Shows the katana just forged over the hidden craft panel.
  void show(const Forged& forged);

 private:
  DungeonShared& shared_;
  engine::Handle<engine::Layer> craftContainer_;
};

}  // namespace dungeon
