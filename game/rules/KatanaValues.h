// What a katana's next level costs and brings, and what selling it returns: the shelf shows these
// numbers and the records charge and credit them, so both read them from here.
#pragma once

// The coins the next level costs: the whole number "%.0f" prints for the single-precision value of
// 0.3 * power * level + 3 * level; a price past the 32-bit range stops at its largest value.
int levelUpPrice(int power, int level);
// What the next level adds to the damage and to the hit points (0.35 * power + level and
// 1.5 * power + 5 * level).
double levelDamageGain(double power, double level);
double levelHpGain(double power, double level);
// The coins a sale returns before truncation: 0.3 * hit points + 0.55 * damage, doubled on request.
double saleValue(int hp, int damage, bool doubled = false);
