// The wide button of the tower's panels, with its caption in yellow fitted to it.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "game/tower/TowerRun.h"

namespace tower {

// 0.2 H high, centred on a point given as fractions of W and H; it reports to the scene's handler.
engine::Button& addPanelButton(engine::Node& panel, const TowerRun& run, int tag, const std::string& caption,
                               int textSize, engine::Vec2 centre);

}  // namespace tower
