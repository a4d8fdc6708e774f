// A whole run: sessions one after another from the first morning, the clock moved on between
// them as a player's days go, until the days asked are fought or the game cannot go on.
#pragma once

#include <cstdint>
#include <functional>

#include "game/sim/DayRecord.h"
#include "game/sim/PlayerSettings.h"
#include "game/sim/Policy.h"
#include "game/sim/RunSummary.h"
#include "game/sim/TouchDriver.h"

namespace sim {

class Simulation {
 public:
  // Monday 3 June 2024, 09:00 in UTC: a fixed first morning keeps the day-of-week effects of a run
  // the same every time.
  static constexpr std::int64_t kFirstSession = 1717405200;
  // Sessions in a row that fight no wave, or whose wave never ends, before the run gives up.
  static constexpr int kMostIdleSessions = 20;
  static constexpr int kMostStuckSessions = 5;

  // By default a keen player: a session every eight hours, each fighting one day's wave.
  Simulation(SimServices services, const Policy& policy, int mode, SessionTimes times = {},
             PlayHabits habits = {})
      : hands_(std::move(services)),
        policy_(policy),
        mode_(mode),
        times_(times),
        habits_(std::move(habits)) {}
  RunEnd run(int days, const std::function<void(const DayRecord&)>& onDay);

 private:
  TouchDriver hands_;
  const Policy& policy_;
  int mode_;
  SessionTimes times_;
  PlayHabits habits_;
};

}  // namespace sim
