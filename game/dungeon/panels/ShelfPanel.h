// The katana shelf: every owned katana in a scrolling list with its picture, numbers, gems and
// effect, and a mark on those that stand on the map; touching one opens its detail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"
#include "game/dungeon/shared/ScrolledRows.h"

namespace dungeon {

class ShelfPanel : public Panel {
 public:
  // The container is the scene's, made after its panels; the panel fills it at each opening.
  ShelfPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container)
      : shared_(shared), container_(container) {}
  // Rebuilds the shelf from the store and shows it. Katanas whose records cannot be read are left
  // out (one log line each); old records with gems get their effect field on the way.
  void open() override;
  // A katana picture: hides the shelf and opens that katana's detail.
  PressResult press(engine::Button& button) override;

  // Rows currently made (the rest are made as they scroll into view).
  int builtRowCount() const { return rows_ ? rows_->builtRowCount() : 0; }

 private:
  void readKatanas();
  void showNoKatana(engine::Layer& container) const;
  void addRow(int index, const ScrolledRows::AddPart& add) const;
  void addGems(const KatanaRecord& katana, const engine::Node& picture,
               const ScrolledRows::AddPart& add) const;

  struct Katana {
    KatanaRecord record;
    // An effect given to an old record at this opening shows from the next one on.
    bool effectShown;
  };

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  // The records shown, in the order of "kListID".
  std::vector<Katana> katanas_;
  float innerHeight_ = 0;
  std::shared_ptr<ScrolledRows> rows_;
};

}  // namespace dungeon
