/*
 * Plays one day from opening the game to the mining after the wave, passing one Turn through every
 * step. The order matters: mined and climbed gains come before the spending, and the holdings are
 * read after it, just before the fight. Without the dungeon the result comes back with no wave.
 */
#include "game/sim/Session.h"

#include "game/sim/KatanaCare.h"
#include "game/sim/MineTrip.h"
#include "game/sim/Prompts.h"
#include "game/sim/QuestClaims.h"
#include "game/sim/Shopping.h"
#include "game/sim/TowerClimb.h"
#include "game/sim/Workshop.h"

namespace sim {

SessionResult Session::play() {
  SessionResult result;
  Turn turn{hands_, policy_, result.ledger, habits_};
  result.reachedDungeon = openGame(turn, mode_);
  if (!result.reachedDungeon) return result;
  claimQuests(turn);
  mine(turn);
  // The tower's coins are spent and its gems socketed the same day.
  if (habits_.climbsTower(index_) && TowerClimb(turn, mode_).play()) Workshop(turn).socketGems();
  KatanaCare(turn).play();
  Shopping(turn, mode_).play();
  KatanaCare(turn).play();
  result.beforeWave = readHoldings();
  result.wave = WaveFight(turn, mode_).play();
  if (result.wave && !result.wave->gameOver && !result.wave->stuck) mine(turn);
  return result;
}

// Failing to enter or leave the mine skips the workshop. Gems are socketed again after combining,
// so that the combined ones find a place too.
void Session::mine(Turn& turn) {
  MineTrip trip(turn, mode_);
  if (!trip.enter()) return;
  trip.breakRocks();
  if (!trip.leave()) return;
  Workshop workshop(turn);
  workshop.forgeAll();
  workshop.socketGems();
  if (!habits_.combinesGems) return;
  workshop.combineGems();
  workshop.socketGems();
}

}  // namespace sim
