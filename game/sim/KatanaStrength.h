// How much a katana is worth in a fight. A katana wears by a creep's attack at every exchange and
// takes a creep's hit points by its damage, so the creeps it can kill before it breaks grow with
// its hit points times its damage per exchange, criticals counted at their chance.
#pragma once

#include "game/sim/Holdings.h"

namespace sim {

// The damage of an exchange on average.
double expectedHit(const KatanaInfo& katana);
double katanaStrength(const KatanaInfo& katana);

}  // namespace sim
