/*
 * Turns mode numbers into names and back; modeNamed searches allModes through modeName, so a new
 * mode needs an entry in both.
 */
#include "game/sim/Modes.h"

namespace sim {

std::string modeName(int mode) {
  switch (mode) {
    case kEasy:
      return "easy";
    case kHard:
      return "hard";
    case kHell:
      return "hell";
    default:
      return "";
  }
}

std::optional<int> modeNamed(const std::string& name) {
  for (int mode : allModes())
    if (modeName(mode) == name) return mode;
  return std::nullopt;
}

const std::vector<int>& allModes() {
  static const std::vector<int> modes = {kEasy, kHard, kHell};
  return modes;
}

}  // namespace sim
