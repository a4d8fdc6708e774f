// Reaching a katana's detail the way a player does: the shelf from the menu, the katana's row
// scrolled into view and touched.
#pragma once

#include <string>

#include "game/sim/Turn.h"

namespace sim {

// False (a missed tap counted) when the detail did not open.
bool openKatanaDetail(Turn& turn, const std::string& katanaId);
void closeKatanaDetail(Turn& turn);

}  // namespace sim
