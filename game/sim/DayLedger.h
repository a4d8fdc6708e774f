// What one day of play brought and cost, counted as it happens: coins earned and spent by kind, and
// the katanas forged, sold and levelled, the gems socketed and combined, the advertisements watched
// and the tower's levels climbed.
#pragma once

#include <array>

namespace sim {

enum class Earning { Wave, Login, Quests, Sales, Ads, Tower };
enum class Spending { Upgrades, Levels, Rooms };
inline constexpr int kEarningKinds = 6;
inline constexpr int kSpendingKinds = 3;

struct DayLedger {
  std::array<long long, kEarningKinds> earned{};
  std::array<long long, kSpendingKinds> spent{};
  int forged = 0, sold = 0, levelsBought = 0, gemsSocketed = 0, upgradesBought = 0, roomsBought = 0;
  int rocksBroken = 0;
  int adsWatched = 0, combines = 0, towerLevels = 0;
  // Taps a step meant to make that found nothing to press, or something else in the way.
  int missedTaps = 0;
  // Waves that never ended, so the game was closed and the day fought again.
  int stuckWaves = 0;

  void earn(Earning kind, long long coins) { earned[static_cast<std::size_t>(kind)] += coins; }
  void spend(Spending kind, long long coins) { spent[static_cast<std::size_t>(kind)] += coins; }
  long long totalEarned() const;
  long long totalSpent() const;
  // Adds another ledger's counts to this one (a session that fought no wave books into the next).
  void add(const DayLedger& other);
};

}  // namespace sim
