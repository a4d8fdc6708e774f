/*
 * Answers with one offer at a time, trying the cheapest valued upgrade, then a room, then a katana
 * level. An upgrade the coins cannot cover still counts, since its price is what the other two are
 * measured against. With no valued upgrade on offer, the cheapest room or level within the coins
 * is taken.
 */
#include "game/sim/SaverPolicy.h"

namespace sim {
namespace {

constexpr int kEnergyTimeRow = 5;
constexpr int kLevelBargainShare = 10;  // a level is a bargain below this share of the upgrade

const Offer* cheapestOf(const std::vector<Offer>& offers, Offer::Kind kind, bool onlyValued) {
  const Offer* cheapest = nullptr;
  for (const Offer& offer : offers) {
    if (offer.kind != kind || (onlyValued && !SaverPolicy::valued(offer.upgradeRow))) continue;
    // Points into the caller's list, so the result holds only as long as that list does; of equal
    // prices the first stays.
    if (!cheapest || offer.price < cheapest->price) cheapest = &offer;
  }
  return cheapest;
}

}  // namespace

bool SaverPolicy::valued(int upgradeRow) {
  return upgradeRow != kEnergyTimeRow;
}

std::optional<Offer> SaverPolicy::nextPurchase(const std::vector<Offer>& offers, int coins) const {
  const Offer* upgrade = cheapestOf(offers, Offer::Kind::Upgrade, true);
  if (upgrade && upgrade->price <= coins) return *upgrade;
  const Offer* room = cheapestOf(offers, Offer::Kind::Room, false);
  if (room && room->price <= coins && (!upgrade || room->price < upgrade->price)) return *room;
  const Offer* level = cheapestOf(offers, Offer::Kind::KatanaLevel, false);
  // Against an upgrade of 500, a level at 49 passes (490 < 500) and one at 50 does not.
  if (level && level->price <= coins && (!upgrade || kLevelBargainShare * level->price < upgrade->price))
    return *level;
  return std::nullopt;
}

}  // namespace sim
