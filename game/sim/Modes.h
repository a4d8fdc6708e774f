// The difficulty modes as the game stores them and as the simulator's command line and tables
// name them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

inline constexpr int kEasy = 1, kHard = 3, kHell = 5;

// "easy", "hard" or "hell"; empty for a number that is no mode.
std::string modeName(int mode);
std::optional<int> modeNamed(const std::string& name);
const std::vector<int>& allModes();

}  // namespace sim
