/*
 * Works out when the simulated player's sessions come, which extras it takes up, and which
 * purchases are kept from its policy. The session times should pass their own check before they
 * are used for waiting. The purchase filter wraps another policy and narrows the offers before
 * that policy chooses.
 */
#include "game/sim/PlayerSettings.h"

#include <algorithm>

#include "game/rules/RuleConstants.h"

namespace sim {
namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kHoursPerDay = 24;

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The last session of a day waits for whatever is left of the 24 hours. With 3 sessions 4 hours
// apart, sessions 0 and 1 wait 4 hours and session 2 waits 24 - 2 * 4 = 16. At least one session a
// day is required, since the index is divided by that number.
double SessionTimes::secondsAfter(int session) const {
  const bool lastOfDay = (session + 1) % perDay == 0;
  const double hours = lastOfDay ? kHoursPerDay - (perDay - 1) * gapHours : gapHours;
  return hours * kSecondsPerHour;
}

std::string SessionTimes::problem() const {
  if (perDay < 1) return "a day has at least one session";
  if (perDay > 1 && !(gapHours > 0)) return "sessions are some time apart";
  // Exactly 24 hours is refused too: 4 sessions 8 hours apart would leave no time before the next
  // day's first.
  if ((perDay - 1) * gapHours >= kHoursPerDay) return "the sessions of a day do not fit in 24 hours";
  return "";
}

const char* adPlaceName(AdPlace place) {
  switch (place) {
    case AdPlace::Wave:
      return "wave";
    case AdPlace::Energy:
      return "energy";
    case AdPlace::Rocks:
      return "rocks";
  }
  return "";
}

bool PlayHabits::watchesAd(AdPlace place, int watchedThisSession) const {
  return watchedThisSession < adsPerSession &&
         std::find(adPlaces.begin(), adPlaces.end(), place) != adPlaces.end();
}

bool PlayHabits::climbsTower(int session) const {
  // Testing for zero first also guards the remainder. With 3, the tower is climbed in sessions 0,
  // 3, 6 and so on.
  return towerEvery > 0 && session % towerEvery == 0;
}

const std::vector<std::string>& purchaseKinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k = {"rooms", "levels", "upgrades"};
    for (const char* row : rules::kUpgradeNames) k.emplace_back(row);
    return k;
  }();
  return kinds;
}

// An upgrade is left out either with its whole group or by its own row's name. The row is checked
// against the table's range before it is used as an index, so a row outside it can only be left
// out with the group.
bool isLeftOut(const Offer& offer, const std::vector<std::string>& leftOut) {
  switch (offer.kind) {
    case Offer::Kind::Room:
      return listed(leftOut, "rooms");
    case Offer::Kind::KatanaLevel:
      return listed(leftOut, "levels");
    case Offer::Kind::Upgrade:
      return listed(leftOut, "upgrades") ||
             (offer.upgradeRow >= 0 && offer.upgradeRow < rules::kPricedUpgrades &&
              listed(leftOut, rules::kUpgradeNames[static_cast<std::size_t>(offer.upgradeRow)]));
  }
  return false;
}

std::optional<Offer> LeavingOut::nextPurchase(const std::vector<Offer>& offers, int coins) const {
  std::vector<Offer> kept;
  for (const Offer& offer : offers)
    if (!isLeftOut(offer, leftOut_)) kept.push_back(offer);
  // The coins are passed on whole, so the wrapped policy may save or spend them as if the missing
  // offers did not exist.
  return policy_->nextPurchase(kept, coins);
}

}  // namespace sim
