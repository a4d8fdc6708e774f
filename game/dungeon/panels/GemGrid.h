// The grid that the gem bag and the combine panel lay their gem stacks in: one button per stack with
// its count at the button's top-right corner, in a scroll view that makes only the rows in sight.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/panels/GemStacks.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/ScrolledRows.h"

namespace dungeon {

struct GemGridShape {
  int columns = 1;
  float cellWidth = 0;  // a gem picture's shown width
  float firstX = 0, stepX = 0, stepY = 0;
  float innerHeight = 0;

  int rowCount(int stacks) const { return (stacks + columns - 1) / columns; }
  // A button's centre in the inner container. Each row keeps a step of its own, so the top row lies
  // whole below the container's top.
  engine::Vec2 centreOf(int index) const;
};

// The bag: five columns, for `listed` gems in the owned list and `stacks` stacks of free gems. Its
// inner height grows with the owned list, and further when the rows need more.
GemGridShape bagGridShape(float W, float H, int listed, int stacks);
// The combine panel: four columns in a view half the screen wide.
GemGridShape combineGridShape(float W, float H, int listed, int stacks);

class GemGrid {
 public:
  using NameOf = std::function<std::string(const GemStack&)>;

  // Lays the stacks into the view, whose inner size it sets; their buttons carry the tag and the
  // names that nameOf gives.
  GemGrid(const DungeonShared& shared, engine::ScrollView& view, GemGridShape shape,
          std::vector<GemStack> stacks, int tag, NameOf nameOf);

  // The stack of a kind ("lb" and the picture), or nothing.
  const GemStack* stackOf(const std::string& kind) const;
  // Takes one gem of the kind: its count shows one less and its button is disabled once none is
  // left. False, and nothing changed, when none is left.
  bool takeOne(const std::string& kind);
  int builtRowCount() const { return rows_ ? rows_->builtRowCount() : 0; }

 private:
  void addRow(int row, const ScrolledRows::AddPart& add) const;

  const DungeonShared& shared_;
  engine::Handle<engine::ScrollView> view_;
  GemGridShape shape_;
  std::vector<GemStack> stacks_;
  // How many gems of each stack are left to take.
  std::vector<int> left_;
  int tag_;
  NameOf nameOf_;
  std::shared_ptr<ScrolledRows> rows_;
};

}  // namespace dungeon
