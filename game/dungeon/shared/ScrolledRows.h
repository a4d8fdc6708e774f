// Keeps only the rows of a long list that its scroll view shows: a row's parts are made when the row
// scrolls into view and removed when it leaves, so a list of any length opens and scrolls at the
// cost of the rows on the screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace dungeon {

// The rows, counted from the top of the inner container, that meet the part a view of viewHeight
// shows when scrolled by offset: first up to, not including, last.
struct RowSpan {
  int first = 0, last = 0;
};
RowSpan rowsInView(float offset, float viewHeight, float rowHeight, int rowCount);

class ScrolledRows {
 public:
  // Puts one part of a row into the scroll view at z.
  using AddPart = std::function<void(engine::NodePtr part, int z)>;
  using BuildRow = std::function<void(int row, const AddPart& add)>;

  // Builds the rows shown now and follows the view's scrolling for as long as the result is kept.
  static std::shared_ptr<ScrolledRows> follow(engine::ScrollView& view, float rowHeight, int rowCount,
                                              BuildRow build);

  ScrolledRows(engine::ScrollView& view, float rowHeight, int rowCount, BuildRow build);
  // Builds the rows that came into view and removes those that left it.
  void update();
  int builtRowCount() const { return static_cast<int>(built_.size()); }

 private:
  engine::Handle<engine::ScrollView> view_;
  float rowHeight_;
  int rowCount_;
  BuildRow build_;
  std::map<int, std::vector<engine::Handle<engine::Node>>> built_;
};

}  // namespace dungeon
