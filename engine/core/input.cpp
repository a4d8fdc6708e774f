/*
 * Accepts a key name if it is one lower-case letter or digit, a listed word, or f1 to f12.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool isKeyName(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kWords = {"space", "enter", "escape", "tab",
                                                             "left",  "right", "up",     "down"};
  // The casts matter because the character tests are undefined for negative char values.
  if (name.size() == 1)
    return std::islower(static_cast<unsigned char>(name[0])) ||
           std::isdigit(static_cast<unsigned char>(name[0]));
  if (std::find(kWords.begin(), kWords.end(), name) != kWords.end()) return true;
  // f1 .. f12
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return false;
  int number = 0;
  for (char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = number * 10 + (c - '0');
  }
  // Rejects a leading zero as well as the range: "f05", "f0" and "f13" all fail.
  return name[1] != '0' && number >= 1 && number <= 12;
}

}  // namespace engine
