/*
 * Gets the simulated player from launch to a dungeon map with no prompt in the way. Each prompt is
 * looked for first and answered only if it is there, so the same routine serves a new game, a
 * later launch and a return from another scene.
 */
#include "game/sim/Prompts.h"

#include <string>

#include "game/dungeon/shared/DungeonNames.h"

namespace sim {
namespace {

constexpr int kTitleStartTag = 0;
constexpr int kHelpPageCount = 4;
constexpr double kMenuWaitSeconds = 5;

}  // namespace

void answerPrompts(Turn& turn, int mode) {
  TouchDriver& hands = turn.hands;
  if (hands.find({dungeon::names::kModes})) {
    const std::string name = std::to_string(mode);
    turn.press({name.c_str(), dungeon::kTagMode, dungeon::names::kModes}, "choose the mode");
  }
  // One touch a page, and one more closes the help.
  for (int page = 0; page <= kHelpPageCount && hands.find({dungeon::names::kHelp}); ++page)
    turn.press({nullptr, dungeon::kTagHelpPage, dungeon::names::kHelp}, "turn a help page", 0.05);
  if (hands.find({dungeon::names::kLoginBonus})) {
    // The bonus is measured as the change in coins and booked only when the press succeeded.
    const int before = turn.coins();
    if (turn.press({dungeon::names::kLoginBonus, dungeon::kTagClose, dungeon::names::kLoginBonus},
                   "take the login bonus"))
      turn.ledger.earn(Earning::Login, turn.coins() - before);
  }
  if (hands.find({dungeon::names::kRate}))
    turn.press({dungeon::names::kRate, dungeon::kTagClose, dungeon::names::kRate}, "decline the rating");
}

bool openGame(Turn& turn, int mode) {
  TouchDriver& hands = turn.hands;
  hands.services().launch();
  if (!hands.waitForScene("title")) return false;
  // The title shows its menu after a moment.
  hands.waitUntil(
      [&hands] {
        // Finding the start button is not enough; it must also be reachable by a touch. The result
        // of the wait is not used, as the press below fails by itself if the button never came.
        engine::Node* start = hands.find({nullptr, kTitleStartTag});
        return start && hands.reachable(*start);
      },
      kMenuWaitSeconds);
  if (!turn.press({nullptr, kTitleStartTag}, "start from the title", 0)) return false;
  if (!hands.waitForScene("dungeon")) return false;
  // The dungeon gets time to settle before its prompts are looked for.
  hands.wait(Turn::kSettleSeconds);
  answerPrompts(turn, mode);
  return true;
}

}  // namespace sim
