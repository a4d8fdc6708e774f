// The gem bag: the free gems stacked by kind. From the main menu it only shows them; from a katana's
// detail it is in socket mode, and a gem's detail offers to socket the gem into that katana.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "game/dungeon/panels/GemDetailPanel.h"
#include "game/dungeon/panels/GemGrid.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class GemBagPanel : public Panel {
 public:
  // The container is the scene's bag container, which the panel fills at each opening.
  GemBagPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container, GemDetailPanel& detail)
      : shared_(shared), container_(container), detail_(detail) {}
  // From the main menu: no katana is selected.
  void open() override;
  // From a katana's detail: the bag in socket mode for that katana.
  void openToSocket(const std::string& katanaId);
  // A gem stack: opens the detail of its first gem.
  PressResult press(engine::Button& button) override;

  // Rows currently made (the rest are made as they scroll into view).
  int builtRowCount() const { return grid_ ? grid_->builtRowCount() : 0; }

 private:
  void build();
  void showNoFreeGem(engine::Layer& panel, engine::Node& combine) const;

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  GemDetailPanel& detail_;
  std::unique_ptr<GemGrid> grid_;
};

}  // namespace dungeon
