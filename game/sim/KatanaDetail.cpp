/*
 * Opens a katana's detail through the menu and the shelf, and closes it again. Callers press
 * inside the detail only after the opening returned true.
 */
#include "game/sim/KatanaDetail.h"

#include "game/dungeon/shared/DungeonNames.h"

namespace sim {

bool openKatanaDetail(Turn& turn, const std::string& katanaId) {
  if (!turn.press({dungeon::names::kMenuButton, dungeon::kMenuShelf}, "open the shelf")) return false;
  engine::Node* row = turn.hands.reveal(
      {dungeon::names::kShelfList}, {katanaId.c_str(), dungeon::kTagShelfKatana, dungeon::names::kShelfList});
  // A katana without a row counts as a missed tap, and the shelf is closed before giving up.
  if (!row) {
    turn.missed("find " + katanaId + " on the shelf");
    turn.press({dungeon::names::kShelf, dungeon::kTagHide, dungeon::names::kShelf}, "close the shelf");
    return false;
  }
  // A press that lands is not enough: the detail must also be found afterwards.
  return turn.press(*row, "open a katana's detail") && turn.hands.find({dungeon::names::kKatanaDetail});
}

// Does nothing when no detail is found, as may be the case once a sale has faded it out.
void closeKatanaDetail(Turn& turn) {
  if (turn.hands.find({dungeon::names::kKatanaDetail}))
    turn.press({dungeon::names::kKatanaDetail, dungeon::kTagClose, dungeon::names::kKatanaDetail},
               "close the detail", 0.05);
}

}  // namespace sim
