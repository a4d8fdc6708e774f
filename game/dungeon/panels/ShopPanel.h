// The upgrade shop: nine upgrades bought with coins, rebuilt from the store at every opening.
#pragma once

#include "engine/core/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class ShopPanel : public Panel {
 public:
  // container is the scene's shop container ("laUpdate"), kept for the scene's whole life.
  ShopPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container)
      : shared_(shared), container_(container) {}
  // Builds the rows in the container from the stored levels and shows it.
  void open() override;
  // A buy button (tags 23 to 31).
  PressResult press(engine::Button& button) override;

 private:
  void addRow(int row);
  PressResult buy(int row);
  // The row's labels for a level: its value, and the next level's step and price.
  void showLevel(int row, int level);
  // A level bought answers: the row's text pops in gold, its button flashes, with a sound.
  void showBought(int row);
  // A row at its cap: the cap text fitted to a width, no buy button, step or price.
  void showCapped(int row, float textWidth);

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  engine::Handle<engine::ScrollView> rows_;
  float rowWidth_ = 0, rowHeight_ = 0;
};

}  // namespace dungeon
