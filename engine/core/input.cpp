/*
 * Checks key, gamepad button and axis names for an exact, case-sensitive match, and lists the
 * button names for messages. The button check and the message read one table, so they cannot
 * disagree.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool isKeyName(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kWords = {"space", "enter", "escape", "tab",
                                                             "left",  "right", "up",     "down"};
  // The casts below matter: islower and isdigit are undefined for a negative char, which a
  // non-ASCII byte can be.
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
  // A leading zero is refused, so "f1" passes and "f01" does not; "f13" fails on the range.
  return name[1] != '0' && number >= 1 && number <= 12;
}

namespace {

constexpr std::array<std::string_view, 12> kPadButtons = {
    "a", "b", "x", "y", "start", "back", "up", "down", "left", "right", "leftshoulder", "rightshoulder"};

}  // namespace

bool isPadButtonName(std::string_view name) {
  return std::find(kPadButtons.begin(), kPadButtons.end(), name) != kPadButtons.end();
}

bool isPadAxisName(std::string_view name) {
  return name == "leftx" || name == "lefty";
}

std::string padButtonNames() {
  std::string names;
  for (std::string_view name : kPadButtons) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace engine
