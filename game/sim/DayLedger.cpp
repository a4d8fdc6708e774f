/*
 * Sums a ledger's coins over their kinds and merges ledgers field by field, so a counter new to
 * the struct needs its own line in the merge.
 */
#include "game/sim/DayLedger.h"

#include <numeric>

namespace sim {

long long DayLedger::totalEarned() const {
  // Starting from 0LL keeps the sum in long long; a plain 0 would add in int.
  return std::accumulate(earned.begin(), earned.end(), 0LL);
}
long long DayLedger::totalSpent() const {
  return std::accumulate(spent.begin(), spent.end(), 0LL);
}

void DayLedger::add(const DayLedger& o) {
  for (std::size_t k = 0; k < earned.size(); ++k) earned[k] += o.earned[k];
  for (std::size_t k = 0; k < spent.size(); ++k) spent[k] += o.spent[k];
  forged += o.forged;
  sold += o.sold;
  levelsBought += o.levelsBought;
  gemsSocketed += o.gemsSocketed;
  upgradesBought += o.upgradesBought;
  roomsBought += o.roomsBought;
  rocksBroken += o.rocksBroken;
  adsWatched += o.adsWatched;
  combines += o.combines;
  towerLevels += o.towerLevels;
  missedTaps += o.missedTaps;
  stuckWaves += o.stuckWaves;
}

}  // namespace sim
