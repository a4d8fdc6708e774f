// The captioned buttons of the dungeon's panels.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

// A button on a panel, centred at a point, of a shown height.
engine::Button& addPanelButton(const DungeonShared& shared, engine::Node& panel, int tag,
                               const std::string& name, engine::Vec2 centre, float height);
// A yellow caption that lies on the button and fits its width.
engine::Label& addButtonText(engine::Button& button, const std::string& text, int size);

}  // namespace dungeon
