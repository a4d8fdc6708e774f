#include "game/sim/KatanaDetail.h"

#include "game/dungeon/shared/DungeonTags.h"
#include "game/sim/NodeNames.h"

namespace sim {

bool openKatanaDetail(Turn& turn, const std::string& katanaId) {
  if (!turn.press({dungeon::kMenuButtonName, dungeon::kMenuShelf}, "open the shelf")) return false;
  engine::Node* row =
      turn.hands.reveal({names::kShelfList}, {katanaId.c_str(), dungeon::kTagShelfKatana, names::kShelfList});
  if (!row) {
    turn.missed("find " + katanaId + " on the shelf");
    turn.press({names::kShelf, dungeon::kTagHide, names::kShelf}, "close the shelf");
    return false;
  }
  return turn.press(*row, "open a katana's detail") && turn.hands.find({names::kDetail});
}

void closeKatanaDetail(Turn& turn) {
  if (turn.hands.find({names::kDetail}))
    turn.press({names::kDetail, dungeon::kTagClose, names::kDetail}, "close the detail", 0.05);
}

}  // namespace sim
