#include "game/sim/GreedyPolicy.h"

namespace sim {

std::optional<Offer> GreedyPolicy::nextPurchase(const std::vector<Offer>& offers, int coins) const {
  std::optional<Offer> cheapest;
  // Offers come rooms first, then levels, then upgrades, so an equal price keeps that order.
  for (const Offer& offer : offers)
    if (offer.price <= coins && (!cheapest || offer.price < cheapest->price)) cheapest = offer;
  return cheapest;
}

}  // namespace sim
