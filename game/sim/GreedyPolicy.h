// Spends as soon as it can: the cheapest thing it can afford, again and again, until nothing fits.
#pragma once

#include "game/sim/Policy.h"

namespace sim {

class GreedyPolicy final : public Policy {
 public:
  std::string name() const override { return "greedy"; }
  std::optional<Offer> nextPurchase(const std::vector<Offer>& offers, int coins) const override;
};

}  // namespace sim
