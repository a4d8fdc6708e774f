// The mine's energy: one unit regained per period of real time, also while the game is closed, spent on
// rocks and refilled by an advertisement. It keeps "mineEnergy" and the due time of the next unit in
// the store; the scene shows what it says.
#pragma once

#include <cstdint>
#include <utility>

#include "game/mine/CheckedReads.h"

// What an energy operation asks of the regeneration countdown on the screen.
enum class CountdownChange { None, Show, Hide };

class MineEnergy {
 public:
  // The energy a save that never timed a unit starts from.
  static constexpr int kStartingEnergy = 5;
  // The regeneration upgrade levels the shop sells.
  static constexpr int kMostUpgrades = 16;

  // Reads the capacity and the regeneration period; the energy itself comes with catchUp.
  explicit MineEnergy(CheckedReads& reads);

  // Seconds per unit: 5 minutes, 15 s less per upgrade level.
  static int regenerationPeriod(int upgradeLevel);

  // Brings the energy up to date with the whole periods passed since the due time (on entry, and after
  // spending).
  CountdownChange catchUp(std::int64_t now);
  // The one-second tick: one more unit once the due time has passed.
  CountdownChange tick(std::int64_t now);
  // Lowers the energy by cost (the caller made sure there is enough), times the next unit when no
  // countdown runs, and brings the energy up to date.
  CountdownChange spend(int cost, std::int64_t now);
  // Fills the energy to the capacity; the countdown stops.
  CountdownChange refill();

  int energy() const { return energy_; }
  int capacity() const { return capacity_; }
  int period() const { return period_; }
  bool countingDown() const { return countingDown_; }
  // Whole minutes and seconds until the next unit, {0, 0} once it is due.
  std::pair<float, float> timeLeft(std::int64_t now);

 private:
  // The stored due time; one a clock set backwards pushed more than a period away is brought back.
  std::int64_t dueTime(std::int64_t now);
  void storeEnergy(int energy);
  static void storeDueTime(std::int64_t due);

  CheckedReads& reads_;
  int capacity_ = kStartingEnergy;
  int period_ = 0;
  int energy_ = 0;
  bool countingDown_ = false;
};
