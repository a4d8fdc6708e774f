// The fifteen rocks: where they lie (three rows of five under the top third of the screen, which holds
// the labels and buttons; top row first), what breaking one costs, and the stored list of the broken ones.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

class RockLayout {
 public:
  static constexpr int kRockCount = 15;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 3;

  // The size of one rock's cell on a visible area of width x height.
  static engine::Size cellSize(float width, float height);
  // The centres of rocks 0..14.
  static std::vector<engine::Vec2> positions(float width, float height);
  // The energy a rock costs at a refresh on this level, before the day's bonus.
  static int costAtLevel(int level);
  // The indexes of the broken rocks in the stored list; items that name no rock are left out.
  static std::set<int> brokenRocks(const std::string& list);
};
