// What the dungeon opens by itself over the map, answered as the player would: the difficulty of a
// new game, the help pages of a first visit, the login bonus (taken), the rating request
// (declined).
#pragma once

#include "game/sim/Turn.h"

namespace sim {

// The mode is the one to choose if the game asks (see Modes.h).
void answerPrompts(Turn& turn, int mode);
// Starts the game as the platform does and goes from the title into the dungeon; false when the
// dungeon never came.
bool openGame(Turn& turn, int mode);

}  // namespace sim
