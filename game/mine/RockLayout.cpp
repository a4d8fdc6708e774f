#include "game/mine/RockLayout.h"

#include <cmath>

#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"

namespace {

// The rocks fill the screen up to two thirds of its height.
constexpr float kRockAreaHeight = 0.666666f;

}  // namespace

engine::Size RockLayout::cellSize(float width, float height) {
  return {width / kColumns, kRockAreaHeight * height / kRows};
}

std::vector<engine::Vec2> RockLayout::positions(float width, float height) {
  const engine::Size cell = cellSize(width, height);
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kRockCount; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    points.push_back({cell.width / 2 + cell.width * column,
                      kRockAreaHeight * height - cell.height / 2 - cell.height * row});
  }
  return points;
}

int RockLayout::costAtLevel(int level) {
  return static_cast<int>(std::trunc(rules::constants().rockCostPerLevel * level + 1));
}

std::set<int> RockLayout::brokenRocks(const std::string& list) {
  std::set<int> broken;
  for (const std::string& item : splitList(list)) {
    const auto index = parseLeadingInt(item);
    // The game writes each index as bare decimal text; anything else matches no rock.
    if (index && *index >= 0 && *index < kRockCount && formatText("%d", *index) == item)
      broken.insert(*index);
  }
  return broken;
}
