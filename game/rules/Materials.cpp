/*
 * Looks materials up by store key name; the position found also selects the forge weight.
 */
#include "game/rules/Materials.h"

#include "game/save/RecordFields.h"

namespace materials {

std::optional<int> indexOf(std::string_view name) {
  for (int i = 0; i < kCount; ++i) {
    if (name == keys::materials[i].name) return i;
  }
  return std::nullopt;
}

// The index is used unchecked and must lie in 0..kCount - 1.
std::string picture(int index) {
  return formatText("img/mate/%s.png", keys::materials[index].name);
}

// Repeated names count each time: index 0 twice and index 4 once give 1 + 1 + 8 = 10.
int forgePower(const std::vector<std::string>& names) {
  int power = 0;
  for (const std::string& name : names) {
    if (const std::optional<int> index = indexOf(name)) power += kForgeWeights[*index];
  }
  return power;
}

}  // namespace materials
