// The coin counter at the top of the screen: the stored balance and the coin beside it.
#pragma once

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

class CoinCounter {
 public:
  explicit CoinCounter(DungeonShared& shared) : shared_(shared) {}
  // Adds the counter to the scene's layer; the shared state shows the balance on it from then on.
  void build(engine::Layer& scene);
  void setShown(bool shown);

 private:
  DungeonShared& shared_;
  engine::Handle<engine::Button> picture_;
};

}  // namespace dungeon
