// How the simulated player plays beside its policy's spending: when its sessions come, what it does
// beyond the day's round (advertisements, gem combining, the tower), and the purchases it never
// makes, so that what a purchase or a habit is worth shows in a run without it.
#pragma once

#include <string>
#include <vector>

#include "game/sim/Policy.h"

namespace sim {

struct SessionTimes {
  double gapHours = 8;  // between two sessions of one day
  int perDay = 3;       // the last of a day waits for the first of the next, at the same hour
  // Seconds from the session with this index (0 for the run's first) to the next.
  double secondsAfter(int session) const;
  // Empty when the sessions of a day fit in it, else why not.
  std::string problem() const;
};

// Where the game offers an advertisement: the won wave's coin reward, the mine's energy refill and
// its new set of rocks.
enum class AdPlace { Wave, Energy, Rocks };
inline constexpr int kAdPlaces = 3;
const char* adPlaceName(AdPlace place);

// What the player does beyond the day's round. The defaults are a player who never watches an
// advertisement, never combines gems and never climbs the tower.
struct PlayHabits {
  // Advertisements watched a session at most, at these places, as the session meets their offers.
  int adsPerSession = 0;
  std::vector<AdPlace> adPlaces = {AdPlace::Wave, AdPlace::Energy, AdPlace::Rocks};
  bool combinesGems = false;
  // The tower is climbed every this many sessions (the run's first session among them); 0 for never.
  int towerEvery = 0;

  bool watchesAd(AdPlace place, int watchedThisSession) const;
  bool climbsTower(int session) const;
};

// What can be left out: "rooms", "levels", "upgrades", or one upgrade by its row's name.
const std::vector<std::string>& purchaseKinds();
bool isLeftOut(const Offer& offer, const std::vector<std::string>& leftOut);

// Chooses as the policy it wraps from the offers that are not left out.
class LeavingOut final : public Policy {
 public:
  LeavingOut(std::unique_ptr<Policy> policy, std::vector<std::string> leftOut)
      : policy_(std::move(policy)), leftOut_(std::move(leftOut)) {}
  std::string name() const override { return policy_->name(); }
  std::optional<Offer> nextPurchase(const std::vector<Offer>& offers, int coins) const override;

 private:
  std::unique_ptr<Policy> policy_;
  std::vector<std::string> leftOut_;
};

}  // namespace sim
