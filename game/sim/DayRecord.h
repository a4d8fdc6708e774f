// One row of the simulator's table: what a day of play showed, from the wave to the coins, the
// katanas, the materials and the upgrades.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/sim/DayLedger.h"
#include "game/sim/Holdings.h"
#include "game/sim/Session.h"

namespace sim {

struct DayRecord {
  int day = 0;
  int mode = 0;
  bool won = false;
  int creeps = 0, creepsSpawned = 0;
  double creepHp = 0, creepDamage = 0;
  // The katanas as the wave began.
  int katanasOwned = 0, katanasPlaced = 0;
  long long placedDamage = 0, placedHp = 0, ownedDamage = 0, ownedHp = 0;
  int katanasLost = 0;
  DayLedger ledger;
  // What the day ended with.
  int balance = 0;
  int bestDay = 0;
  int materials = 0, materialWeight = 0, gems = 0;
  std::array<int, kUpgradeCount> upgrades{};
  int mineLevel = 1, mineEnergy = 0, rooms = 1;
  double waveSeconds = 0, wallSeconds = 0;
};

// The row of a session whose wave was fought, with the holdings it ended with.
DayRecord makeDayRecord(const SessionResult& session, const Holdings& after, double wallSeconds);

// The table's header and rows (comma-separated, one line each, no line break).
std::string dayTableHeader();
std::string dayTableRow(const DayRecord& record);

}  // namespace sim
