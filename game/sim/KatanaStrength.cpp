/*
 * Reduces a katana to one number for ranking; hit points below zero count as zero.
 */
#include "game/sim/KatanaStrength.h"

#include <algorithm>

namespace sim {

double expectedHit(const KatanaInfo& k) {
  const double chance = std::clamp(k.critChance, 0, 100) / 100.0;
  // Damage 100, chance 20 and critical damage 150 give 100 * (1 + 0.2 * 0.5) = 110.
  return k.damage * (1 + chance * (k.critDamage / 100.0 - 1));
}

double katanaStrength(const KatanaInfo& k) {
  return expectedHit(k) * std::max(k.hp, 0);
}

}  // namespace sim
