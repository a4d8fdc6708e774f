/*
 * Works out which rows a scroll view shows and keeps nodes for just those. The scroll handler
 * calls update, which compares the visible span with the rows already built, removes those outside
 * it and builds the missing ones. Rows that stay in view keep their nodes.
 */
#include "game/dungeon/shared/ScrolledRows.h"

#include <algorithm>
#include <cmath>

namespace dungeon {

RowSpan rowsInView(float offset, float viewHeight, float rowHeight, int rowCount) {
  // The negated test also turns away a NaN height, and a zero height never reaches the division.
  if (rowCount <= 0 || !(rowHeight > 0)) return {};
  // Measured down from the container's top, the view shows [offset, offset + viewHeight].
  const double first = std::floor(offset / rowHeight);
  // With offset 250, view height 300 and row height 100, first is 2 and last is 6, so rows 2 to 5
  // are built, the partly visible ones included. Clamping happens before the cast, so scrolling
  // past either end still gives valid rows.
  const double last = std::ceil((offset + viewHeight) / rowHeight);
  const auto clampRow = [rowCount](double row) {
    return static_cast<int>(std::clamp(row, 0.0, double(rowCount)));
  };
  return {clampRow(first), clampRow(last)};
}

std::shared_ptr<ScrolledRows> ScrolledRows::follow(engine::ScrollView& view, float rowHeight, int rowCount,
                                                   BuildRow build) {
  auto rows = std::make_shared<ScrolledRows>(view, rowHeight, rowCount, std::move(build));
  // The handler holds a weak pointer, so it doesn't keep the rows alive; once the caller drops the
  // result, scrolling does nothing here.
  view.setScrollHandler([weak = std::weak_ptr<ScrolledRows>(rows)] {
    if (auto kept = weak.lock()) kept->update();
  });
  rows->update();
  return rows;
}

// The view must already be owned by a shared_ptr, as shared_from_this requires.
ScrolledRows::ScrolledRows(engine::ScrollView& view, float rowHeight, int rowCount, BuildRow build)
    : view_(std::static_pointer_cast<engine::ScrollView>(view.shared_from_this())),
      rowHeight_(rowHeight),
      rowCount_(rowCount),
      build_(std::move(build)) {}

void ScrolledRows::update() {
  engine::ScrollView* view = view_.get();
  if (!view) return;
  const RowSpan shown = rowsInView(view->scrollOffset(), view->viewSize().height, rowHeight_, rowCount_);

  for (auto it = built_.begin(); it != built_.end();) {
    if (it->first >= shown.first && it->first < shown.last) {
      ++it;
      continue;
    }
    for (const auto& part : it->second) {
      if (engine::Node* node = part.get()) node->removeFromParent();
    }
    it = built_.erase(it);
  }
  for (int row = shown.first; row < shown.last; ++row) {
    if (built_.count(row)) continue;
    // The entry is made before the row is built, so even a row that adds no parts counts as built.
    // The add callback refers to this entry and must not be kept beyond the build call.
    std::vector<engine::Handle<engine::Node>>& parts = built_[row];
    build_(row, [view, &parts](engine::NodePtr part, int z) {
      parts.emplace_back(part);
      view->addChild(std::move(part), z);
    });
  }
}

}  // namespace dungeon
