// The craft panel: the ten materials with the counts the player owns, five slots to put them in,
// and the forge that melts the slotted materials into a new katana.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/panels/ForgeSlots.h"
#include "game/dungeon/panels/ForgedKatanaPanel.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class CraftPanel : public Panel {
 public:
  // The container is the scene's craft container, which the panel fills at each opening; the forged
  // katana is shown by the scene's forged-katana panel.
  CraftPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container, ForgedKatanaPanel& forged)
      : shared_(shared), container_(container), forged_(forged) {}
  // Rebuilds the panel from the stored counts, with empty slots, and shows it. The counts only change
  // at the forge, so closing the panel with full slots loses nothing.
  void open() override;
  // A material (into the next slot) or the forge.
  PressResult press(engine::Button& button) override;

 private:
  void addMaterial(engine::Layer& panel, int index, int count);
  void putInSlot(engine::Button& material);
  void forge(engine::Button& forgeButton);

  struct Material {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Label> count;
    int left = 0;  // the stored count less what lies in the slots
  };

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  ForgedKatanaPanel& forged_;
  std::vector<Material> materials_;
  ForgeSlots slots_;
  engine::Handle<engine::Button> forgeButton_;
};

}  // namespace dungeon
