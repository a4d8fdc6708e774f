// The library: every katana picture ever forged, two to a row on shelf boards, with the count out of
// all there are; touching a picture shows it enlarged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"
#include "game/dungeon/shared/ScrolledRows.h"

namespace dungeon {

class LibraryPanel : public Panel {
 public:
  // The container is the scene's, made after its panels; the panel fills it at each opening.
  LibraryPanel(DungeonShared& shared, const engine::Handle<engine::Layer>& container)
      : shared_(shared), container_(container) {}
  // Rebuilds the library from "kListUnlock" and shows it.
  void open() override;
  // The library's pictures report to the picture view; nothing is routed here.
  PressResult press(engine::Button&) override { return PressResult::Plain; }

  int builtRowCount() const { return rows_ ? rows_->builtRowCount() : 0; }

 private:
  void addRow(int row, const ScrolledRows::AddPart& add) const;

  DungeonShared& shared_;
  const engine::Handle<engine::Layer>& container_;
  std::vector<std::string> cells_;
  float cellWidth_ = 0, rowHeight_ = 0;
  engine::Size inner_;
  std::shared_ptr<ScrolledRows> rows_;
};

}  // namespace dungeon
