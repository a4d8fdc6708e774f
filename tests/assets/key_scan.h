// Finds the language keys that the game sources look up with a string literal, either straight through
// text or through a helper of theirs that passes one of its parameters on to a lookup.
#pragma once

#include <string>
#include <vector>

namespace keyscan {

struct Source {
  std::string name;  // how failures name the file, e.g. game/TitleScene.cpp
  std::string text;
};

struct KeyUse {
  std::string key;
  std::string where;  // file:line
};

// Keys looked up anywhere in the sources; helpers may be defined in one file and called in another.
std::vector<KeyUse> keysLookedUp(const std::vector<Source>& sources);

}  // namespace keyscan
