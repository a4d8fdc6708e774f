// The blows a contact between the tower's katana and an enemy exchanges: how much each side takes,
// by whether the katana attacks and where on it the contact lies.
#pragma once

namespace tower {

// The hilt is the tenth of the katana's width around its anchor; everywhere else is the blade,
// also a contact farther off than the katana's whole width (its body hardly reaches there).
enum class ContactZone { Hilt, Blade };

struct Blows {
  int dealt = 0;  // to the enemy
  int taken = 0;  // by the katana
  bool operator==(const Blows&) const = default;
};

ContactZone contactZone(float distanceFromAnchor, float katanaWidth);
// Attacking: twice the damage dealt and 35 % of the power taken; otherwise half the damage
// dealt and twice the power taken. At the hilt the katana deals half and takes double.
Blows exchangeBlows(int katanaDamage, int enemyPower, bool attacking, ContactZone zone);

}  // namespace tower
