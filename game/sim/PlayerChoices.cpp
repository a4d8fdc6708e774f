/*
 * Makes the choices from the figures passed in, without touching the game. The lineup and the
 * sales rest on the same strength order, so chooseSales, given the lineup, skips it and keeps the
 * next strongest as spares. Forging and socketing are chosen on their own.
 */
#include "game/sim/PlayerChoices.h"

#include <algorithm>
#include <numeric>

#include "game/sim/KatanaStrength.h"

namespace sim {

std::vector<int> forgeMaterials(const std::array<int, kMaterialCount>& counts, bool ownsKatana) {
  std::vector<int> chosen;
  // Higher indexes fill the slots first: 3 units of the last material and 4 of the one before give
  // three and two.
  for (int m = kMaterialCount - 1; m >= 0 && static_cast<int>(chosen.size()) < kForgeSlots; --m)
    for (int unit = 0;
         unit < counts[static_cast<std::size_t>(m)] && static_cast<int>(chosen.size()) < kForgeSlots; ++unit)
      chosen.push_back(m);
  // A short set is dropped once a katana is owned, so the materials add up until five are there.
  if (static_cast<int>(chosen.size()) < kForgeSlots && ownsKatana) chosen.clear();
  return chosen;
}

namespace {

// The katanas' indexes, strongest first; equal ones in forging order.
std::vector<std::size_t> byStrength(const std::vector<KatanaInfo>& katanas) {
  std::vector<std::size_t> order(katanas.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&katanas](std::size_t a, std::size_t b) {
    return katanaStrength(katanas[a]) > katanaStrength(katanas[b]);
  });
  return order;
}

}  // namespace

std::vector<std::string> chooseLineup(const std::vector<KatanaInfo>& katanas, int slots) {
  std::vector<std::string> lineup;
  for (std::size_t i : byStrength(katanas)) {
    if (static_cast<int>(lineup.size()) >= slots) break;
    // A katana without damage or hit points takes no slot, so the lineup can be shorter than the
    // slots.
    if (katanas[i].damage > 0 && katanas[i].hp > 0) lineup.push_back(katanas[i].id);
  }
  return lineup;
}

std::vector<std::string> chooseSales(const std::vector<KatanaInfo>& katanas,
                                     const std::vector<std::string>& lineup, int spares) {
  std::vector<std::string> sales;
  int kept = 0;
  for (std::size_t i : byStrength(katanas)) {
    const std::string& id = katanas[i].id;
    if (std::find(lineup.begin(), lineup.end(), id) != lineup.end()) continue;
    // With A to E from strongest to weakest, A and B in the lineup and two spares, C and D stay
    // and E is sold.
    if (kept < spares) {
      ++kept;
      continue;
    }
    sales.push_back(id);
  }
  return sales;
}

std::optional<SocketOption> chooseSocketing(const std::vector<SocketOption>& options) {
  std::optional<SocketOption> best;
  // The comparison is strict, so of equal gains the earlier option stays.
  for (const SocketOption& option : options)
    if (option.gain > 0 && (!best || option.gain > best->gain)) best = option;
  return best;
}

}  // namespace sim
