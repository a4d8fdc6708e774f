// The ten materials that the mine yields and the forge melts: each one's store key, picture and
// forge weight, and the forging power of a set of them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/StoreKeys.h"

namespace materials {

inline constexpr int kCount = static_cast<int>(keys::materials.size());
// Fibonacci numbers, from copper to Plutonium.
inline constexpr std::array<int, kCount> kForgeWeights = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};

// The material's place in the table, or nothing for a name that is no material.
std::optional<int> indexOf(std::string_view name);
// "img/mate/<name>.png".
std::string picture(int index);
// The sum of the forge weights of the named materials, one per name; a name that is no material
// weighs nothing.
int forgePower(const std::vector<std::string>& names);

}  // namespace materials
