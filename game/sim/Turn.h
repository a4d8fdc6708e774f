// One day's play as the steps of a session share it: the hands on the game, the player's policy and
// habits, the day's ledger, and taps that must land.
#pragma once

#include <string>

#include "game/sim/DayLedger.h"
#include "game/sim/PlayerSettings.h"
#include "game/sim/Policy.h"
#include "game/sim/TouchDriver.h"

namespace sim {

struct Turn {
  TouchDriver& hands;
  const Policy& policy;
  DayLedger& ledger;
  const PlayHabits& habits;

  // Taps what the pick finds and lets the game settle for a moment; a tap that cannot land is
  // counted and logged with what it was for.
  bool press(const Pick& pick, const char* what, double settleSeconds = kSettleSeconds);
  bool press(engine::Node& node, const char* what, double settleSeconds = kSettleSeconds);
  void missed(const std::string& what);
  // Whether the player watches the advertisement offered here now.
  bool watchesAd(AdPlace place) const { return habits.watchesAd(place, ledger.adsWatched); }
  // The coin balance the dungeon shows.
  int coins() const;

  // Long enough for a panel to grow into place before its buttons are pressed.
  static constexpr double kSettleSeconds = 0.35;
};

}  // namespace sim
