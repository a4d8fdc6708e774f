// Parts that many dungeon panels are made of: the close arrow in the top-left corner and a caption
// written on a button.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

inline constexpr engine::Color kCaptionYellow{255, 255, 0};

// The arrow "img/icon/btArrB.png", 0.12 H high, its top-left corner 5 units in from the screen's;
// tag 41 removes the panel of that name, tag 42 hides the container the button is in.
std::shared_ptr<engine::Button> makeCloseButton(const DungeonShared& shared, int tag,
                                                const std::string& name);

// A label centred on the button's face, fitted to most of its width.
engine::Label& addCaption(engine::Button& button, const std::string& text, int size,
                          engine::Color colour = kCaptionYellow);

}  // namespace dungeon
