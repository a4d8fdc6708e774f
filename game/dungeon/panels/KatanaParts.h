// What the katana shelf and the katana detail both show of a katana: the glow of its gem effect on
// its picture.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace dungeon {

// How an effect is fitted to the katana picture it glows on: the shelf's small pictures or the
// detail's large one.
enum class EffectFit { Shelf, Detail };
// Attaches the particle file to the picture, spread along the blade. W is the visible width.
void attachEffect(engine::Node& picture, const std::string& file, EffectFit fit, float W);

}  // namespace dungeon
