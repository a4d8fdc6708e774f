/*
 * Lays out the library by walking every possible picture in tier order and looking each one up
 * among the unlocked items.
 */
#include "game/rules/LibraryOrder.h"

#include <algorithm>
#include <map>

#include "game/save/RecordFields.h"

namespace {

struct Tier {
  const char* pattern;
  int count;
};
// The counts match the highest numbers the forging ladders can give, so both must change together.
constexpr Tier kTiers[] = {
    {"img/kata/best/%d.png", 35}, {"img/kata/normal/%d.png", 115}, {"img/kata/wood/%d.png", 30}};

}  // namespace

int libraryPictureCount() {
  int total = 0;
  for (const Tier& tier : kTiers) total += tier.count;
  return total;
}

std::vector<std::string> libraryCells(const std::vector<std::string>& unlocked, int minimumCells) {
  std::map<std::string, int> listed;
  for (const std::string& item : unlocked) ++listed[item];
  std::vector<std::string> cells;
  for (const Tier& tier : kTiers) {
    for (int n = 1; n <= tier.count; ++n) {
      const auto found = listed.find(formatText(tier.pattern, n));
      if (found != listed.end()) cells.insert(cells.end(), found->second, found->first);
    }
  }
  // Never cuts pictures off, since their number is among the candidates. Two pictures, one unknown
  // item and a minimum of 4 give two pictures and two blanks.
  cells.resize(std::max<std::size_t>(
      {cells.size(), unlocked.size(), static_cast<std::size_t>(std::max(minimumCells, 0))}));
  return cells;
}
