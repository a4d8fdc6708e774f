#include "game/sim/Simulation.h"

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "game/save/StoreKeys.h"
#include "game/sim/Session.h"

namespace sim {

RunEnd Simulation::run(int days, const std::function<void(const DayRecord&)>& onDay) {
  engine::ManualClock& clock = *hands_.services().clock;
  clock.setZone("UTC");
  // A save played before starts just after its last login bonus.
  clock.set(std::max<std::int64_t>(kFirstSession, static_cast<std::int64_t>(load(keys::lastLogin))));
  int fought = 0, idle = 0, stuck = 0, sessions = 0;
  // What sessions without a row of their own brought and cost goes into the next row.
  DayLedger carried;
  for (; fought < days; clock.advance(times_.secondsAfter(sessions++))) {
    const auto start = std::chrono::steady_clock::now();
    SessionResult session = Session(hands_, policy_, habits_, mode_, sessions).play();
    if (!session.reachedDungeon) return RunEnd::NoDungeon;
    if (!session.wave || session.wave->stuck) {
      if (session.wave) ++session.ledger.stuckWaves;
      carried.add(session.ledger);
      if (session.wave ? ++stuck >= kMostStuckSessions : ++idle >= kMostIdleSessions)
        return session.wave ? RunEnd::StuckWave : RunEnd::NoWave;
      continue;
    }
    idle = stuck = 0;
    ++fought;
    session.ledger.add(carried);
    carried = DayLedger();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    onDay(makeDayRecord(session, readHoldings(), wall.count()));
    if (session.wave->gameOver) return RunEnd::GameOver;
  }
  return RunEnd::DaysPlayed;
}

}  // namespace sim
