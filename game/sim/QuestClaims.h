// Claiming every quest reward that is due: the quest panel lists the claimable quests first, and
// each claim builds the list again.
#pragma once

#include "game/sim/Turn.h"

namespace sim {

void claimQuests(Turn& turn);

}  // namespace sim
