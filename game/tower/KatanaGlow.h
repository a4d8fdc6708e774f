// The glow a katana's first gem gave it, on the katana's picture wherever the tower shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/rules/KatanaRecord.h"

namespace tower {

// Adds the record's effect to the picture, if it has one; sizes and spread follow the screen width.
void addKatanaGlow(engine::Node& picture, const KatanaRecord& katana, float W);

}  // namespace tower
