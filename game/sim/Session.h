// One session of play, one dungeon day: open the game; claim the quests due; mine, then forge and
// socket; tend the katanas; spend; tend them again for any room bought; fight the wave; and mine
// the energy the wave gave.
#pragma once

#include <optional>

#include "game/sim/DayLedger.h"
#include "game/sim/Holdings.h"
#include "game/sim/PlayerSettings.h"
#include "game/sim/Policy.h"
#include "game/sim/TouchDriver.h"
#include "game/sim/WaveFight.h"

namespace sim {

struct SessionResult {
  bool reachedDungeon = false;
  // Nothing when no wave started.
  std::optional<WaveReport> wave;
  // What stood on the map as the wave began.
  Holdings beforeWave;
  DayLedger ledger;
};

class Session {
 public:
  // The index counts the run's sessions from 0.
  Session(TouchDriver& hands, const Policy& policy, const PlayHabits& habits, int mode, int index)
      : hands_(hands), policy_(policy), habits_(habits), mode_(mode), index_(index) {}
  SessionResult play();

 private:
  void mine(Turn& turn);

  TouchDriver& hands_;
  const Policy& policy_;
  const PlayHabits& habits_;
  int mode_;
  int index_;
};

}  // namespace sim
