// The combine panel: the free gems stacked by kind beside five slots; two to five gems in the slots
// combine into one new gem, which the new-gem panel then shows.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/dungeon/panels/ForgeSlots.h"
#include "game/dungeon/panels/GemGrid.h"
#include "game/dungeon/panels/NewGemPanel.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class CombinePanel : public Panel {
 public:
  // The bag container is hidden once a combine is done.
  CombinePanel(DungeonShared& shared, const engine::Handle<engine::Layer>& bagContainer)
      : shared_(shared), bagContainer_(bagContainer), newGem_(shared) {}
  // The bag's combine button (opens the panel with empty slots), a gem stack (into the next slot) and
  // the combine button.
  PressResult press(engine::Button& button) override;

  int builtRowCount() const { return grid_ ? grid_->builtRowCount() : 0; }

 private:
  void show();
  void putInSlot(engine::Button& stack);
  void combine(engine::Button& combineButton);

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& bagContainer_;
  NewGemPanel newGem_;
  engine::Handle<engine::Layer> panel_;
  engine::Handle<engine::Button> combineButton_;
  std::unique_ptr<GemGrid> grid_;
  ForgeSlots slots_;
};

}  // namespace dungeon
