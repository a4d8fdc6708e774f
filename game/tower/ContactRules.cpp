#include "game/tower/ContactRules.h"

#include "game/save/Saturating.h"

namespace tower {

namespace {

constexpr float kHiltShare = 0.1f;  // of the katana's shown width

// A blow as a whole percent of a value, truncated and kept within a stored count. Whole numbers keep
// 35 % of 180 at 63, which 0.35 in floating point makes 62.
int blow(long long value, long long percent) {
  return saturated(value * percent / 100);
}

}  // namespace

ContactZone contactZone(float distanceFromAnchor, float katanaWidth) {
  return distanceFromAnchor < kHiltShare * katanaWidth ? ContactZone::Hilt : ContactZone::Blade;
}

Blows exchangeBlows(int katanaDamage, int enemyPower, bool attacking, ContactZone zone) {
  Blows blows = attacking ? Blows{blow(katanaDamage, 200), blow(enemyPower, 35)}
                          : Blows{blow(katanaDamage, 50), blow(enemyPower, 200)};
  if (zone == ContactZone::Hilt) {
    blows.dealt = blow(blows.dealt, 50);
    blows.taken = blow(blows.taken, 200);
  }
  return blows;
}

}  // namespace tower
