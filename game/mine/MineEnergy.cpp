/*
 * Keeps the energy in memory and in the store together, and works out regained units from the
 * stored due time and the caller's clock. The constructor fixes capacity and period; catchUp must
 * then load the energy before tick or spend use it. catchUp adds whole periods in one go, while
 * tick adds single units.
 */
#include "game/mine/MineEnergy.h"

#include <algorithm>
#include <climits>

#include "game/rules/Countdown.h"

namespace {

constexpr int kBasePeriod = 300;
constexpr int kPeriodCutPerUpgrade = 15;

int asStoredTime(std::int64_t seconds) {
  return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, INT_MAX));
}

}  // namespace

MineEnergy::MineEnergy(CheckedReads& reads) : reads_(reads) {
  capacity_ = reads_.read(keys::maxEnergy, keys::maxEnergy.fallback, INT_MAX);
  // Upgrades of 0 to 16 give periods of 300 down to 60 seconds, so catchUp never divides by zero.
  period_ = regenerationPeriod(reads_.read(keys::upgradeEnergyTime, 0, kMostUpgrades));
}

int MineEnergy::regenerationPeriod(int upgradeLevel) {
  return kBasePeriod - kPeriodCutPerUpgrade * upgradeLevel;
}

CountdownChange MineEnergy::catchUp(std::int64_t now) {
  energy_ = reads_.read(keys::mineEnergy, 0, INT_MAX);
  if (energy_ >= capacity_) {
    energy_ = capacity_;
    countingDown_ = false;
    return CountdownChange::Hide;
  }
  const std::int64_t due = dueTime(now);
  if (due == 0) {
    // Never timed: the energy starts afresh, shown and spent as it is stored.
    storeEnergy(kStartingEnergy);
    countingDown_ = false;
    return CountdownChange::Hide;
  }
  const std::int64_t passed = now - due;
  if (passed < period_) {
    countingDown_ = true;
    return CountdownChange::Show;
  }
  // With a period of 300, a due time of 1000 and a clock of 1700, 700 seconds have passed: two
  // units are added and the next due time is 1900. Less than one period is left to the tick.
  const std::int64_t periods = passed / period_;
  if (energy_ + periods >= capacity_) {
    storeEnergy(capacity_);
    countingDown_ = false;
    return CountdownChange::Hide;
  }
  storeEnergy(static_cast<int>(energy_ + periods));
  // The countdown goes on to the end of the period under way.
  storeDueTime(due + (periods + 1) * period_);
  countingDown_ = true;
  return CountdownChange::Show;
}

CountdownChange MineEnergy::tick(std::int64_t now) {
  const std::int64_t due = dueTime(now);
  if (minutesAndSecondsLeft(asStoredTime(due), asStoredTime(now)) != std::pair<float, float>{0, 0}) {
    return CountdownChange::None;
  }
  CountdownChange change = CountdownChange::None;
  if (energy_ + 1 < capacity_) {
    storeEnergy(energy_ + 1);
    storeDueTime(now + period_);
    // A unit timed by the tick alone (no due time was ever set) starts a countdown the player sees.
    if (!countingDown_) change = CountdownChange::Show;
    countingDown_ = true;
  } else {
    storeEnergy(capacity_);
    countingDown_ = false;
    change = CountdownChange::Hide;
  }
  return change;
}

CountdownChange MineEnergy::spend(int cost, std::int64_t now) {
  storeEnergy(energy_ - cost);
  // The new due time must be stored before catchUp runs: a due time of 0 would reset the energy to
  // 5, and an old one would credit periods spent at full energy.
  if (!countingDown_) storeDueTime(now + period_);
  return catchUp(now);
}

CountdownChange MineEnergy::refill() {
  storeEnergy(capacity_);
  countingDown_ = false;
  return CountdownChange::Hide;
}

std::pair<float, float> MineEnergy::timeLeft(std::int64_t now) {
  return minutesAndSecondsLeft(asStoredTime(dueTime(now)), asStoredTime(now));
}

std::int64_t MineEnergy::dueTime(std::int64_t now) {
  const std::int64_t due = reads_.read(keys::energyDueTime, 0, INT_MAX);
  // A due time of 0 passes through unchanged, which catchUp relies on to recognise an untimed
  // save.
  if (due - now <= period_) return due;
  storeDueTime(now + period_);
  return now + period_;
}

void MineEnergy::storeEnergy(int energy) {
  energy_ = energy;
  save(keys::mineEnergy, energy);
}

void MineEnergy::storeDueTime(std::int64_t due) {
  save(keys::energyDueTime, asStoredTime(due));
}
