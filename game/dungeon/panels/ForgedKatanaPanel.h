// A newly forged katana: its picture, whether it is new to the library, its numbers, and the choice to
// keep it (the close tag) or sell it back at once (the sale tag of a katana).
#pragma once

#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

class ForgedKatanaPanel {
 public:
  static constexpr const char* kName = "laNewKata";

  ForgedKatanaPanel(DungeonShared& shared, engine::Handle<engine::Layer> craftContainer)
      : shared_(shared), craftContainer_(craftContainer) {}
  // Forges a katana with this forging power, stores it and shows it over the hidden craft panel.
  void show(int forgePower);

 private:
  DungeonShared& shared_;
  engine::Handle<engine::Layer> craftContainer_;
};

}  // namespace dungeon
