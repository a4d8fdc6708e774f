/*
 * Brings the rooms in line with the chosen lineup by pressing through the shelf and the detail
 * panel. One call makes three passes in a fixed order: katanas outside the lineup leave the map,
 * the surplus is sold, then the lineup fills the slots that are free. The holdings are a copy of
 * the save, so each pass reads them again to see what the presses before it really changed.
 */
#include "game/sim/KatanaCare.h"

#include <algorithm>
#include <set>

#include "game/dungeon/shared/DungeonNames.h"
#include "game/sim/KatanaDetail.h"
#include "game/sim/PlayerChoices.h"

namespace sim {
namespace {

// A sold katana's detail fades out in half a second.
constexpr double kSaleFadeSeconds = 0.6;

}  // namespace

void KatanaCare::play() {
  Holdings holdings = readHoldings();
  const std::vector<std::string> lineup = chooseLineup(holdings.katanas, holdings.openSlots());
  auto inLineup = [&lineup](const std::string& id) {
    return std::find(lineup.begin(), lineup.end(), id) != lineup.end();
  };
  for (const KatanaInfo& k : holdings.katanas)
    if (k.placed() && !inLineup(k.id)) takeOffMap(k.id);

  // A katana that could not be taken down still reads as placed here, and the sale below passes
  // over it.
  holdings = readHoldings();
  for (const std::string& id : chooseSales(holdings.katanas, lineup)) {
    const KatanaInfo* k = holdings.katana(id);
    if (k && !k->placed()) sell(id);
  }

  holdings = readHoldings();
  std::set<int> taken;
  for (const KatanaInfo& k : holdings.katanas)
    if (k.placed()) taken.insert(k.slot);
  // The slot only moves forward. With 3 open slots and 0 and 2 taken, the first unplaced katana
  // gets 1; for the next one the search runs on to 3, which is not open, and the loop ends.
  int slot = 0;
  for (const std::string& id : lineup) {
    const KatanaInfo* k = holdings.katana(id);
    if (!k || k->placed()) continue;
    while (taken.count(slot)) ++slot;
    if (slot >= holdings.openSlots()) break;
    deploy(id, slot);
    // Marked even if the deployment failed, so the next katana tries another slot.
    taken.insert(slot);
  }
}

void KatanaCare::takeOffMap(const std::string& id) {
  if (!openKatanaDetail(turn_, id)) return;
  turn_.press({nullptr, dungeon::kTagReturnKatana, dungeon::names::kKatanaDetail},
              "take a katana off the map");
  closeKatanaDetail(turn_);
}

void KatanaCare::sell(const std::string& id) {
  if (!openKatanaDetail(turn_, id)) return;
  // The price is taken as the difference in coins across the press.
  const int before = turn_.coins();
  if (turn_.press({id.c_str(), dungeon::kTagSellKatana, dungeon::names::kKatanaDetail}, "sell a katana",
                  kSaleFadeSeconds)) {
    turn_.ledger.earn(Earning::Sales, turn_.coins() - before);
    ++turn_.ledger.sold;
  }
  closeKatanaDetail(turn_);
}

void KatanaCare::deploy(const std::string& id, int slot) {
  if (!openKatanaDetail(turn_, id)) return;
  if (!turn_.press({dungeon::names::kOpenPositions, dungeon::kTagDeploy, dungeon::names::kKatanaDetail},
                   "open the positions"))
    return;
  const std::string name = std::to_string(slot);
  turn_.press({name.c_str(), dungeon::kTagDeploy, dungeon::names::kPositions}, "deploy a katana", 0.05);
}

}  // namespace sim
