// Saves for upgrades first: buys the cheapest upgrade it values once it can, and spends on anything
// else only what is a bargain beside it: a room that costs less than that upgrade, a katana level
// that costs less than a tenth of it. It never buys the energy-time row, which sessions hours
// apart make useless.
#pragma once

#include "game/sim/Policy.h"

namespace sim {

class SaverPolicy final : public Policy {
 public:
  std::string name() const override { return "saver"; }
  std::optional<Offer> nextPurchase(const std::vector<Offer>& offers, int coins) const override;

  static bool valued(int upgradeRow);
};

}  // namespace sim
