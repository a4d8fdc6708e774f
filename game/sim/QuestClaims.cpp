/*
 * Collects the quest rewards that are due and books the coins they bring. The quest rules are
 * asked first whether anything can be claimed, and only then is the panel opened. Each round
 * searches the list anew for one button, presses it and records the gain, until none is left or a
 * press fails.
 */
#include "game/sim/QuestClaims.h"

#include "engine/core/node.h"
#include "engine/script/node_inspect.h"
#include "engine/ui/button.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/Quests.h"

namespace sim {
namespace {

// A claim raises the quest's target, so each quest pays a few times at most in a day.
constexpr int kMostClaims = 100;

// The first claim button that takes a touch, top row first.
engine::Node* claimable(TouchDriver& hands) {
  engine::Node* list = hands.find({dungeon::names::kQuestList});
  if (!list) return nullptr;
  engine::Node* best = nullptr;
  // Nodes still to be searched. The stack gives no useful order, so the top row is found by
  // comparing heights instead: the button with the greatest y wins.
  std::vector<const engine::Node*> pending{list};
  while (!pending.empty()) {
    const engine::Node* node = pending.back();
    pending.pop_back();
    for (const auto& child : node->children()) {
      pending.push_back(child.get());
      // A claim button is told from the list's other nodes by being an enabled button whose tag
      // lies in the range of quest ids.
      const bool claim = dynamic_cast<engine::Button*>(child.get()) && child->tag() >= 0 &&
                         child->tag() < Quests::questCount && engine::script::isEnabled(*child);
      if (claim && hands.reachable(*child) &&
          (!best || child->worldBox().center().y > best->worldBox().center().y))
        best = child.get();
    }
  }
  return best;
}

bool anyClaimable() {
  Quests& quests = Quests::current();
  for (int id = 0; id < Quests::questCount; ++id)
    if (quests.isClaimable(id)) return true;
  return false;
}

}  // namespace

void claimQuests(Turn& turn) {
  // Without this a session with nothing due would spend taps on opening and closing the panel.
  if (!anyClaimable()) return;
  if (!turn.press({dungeon::names::kMenuButton, dungeon::kMenuQuest}, "open the quests")) return;
  for (int i = 0; i < kMostClaims; ++i) {
    engine::Node* claim = claimable(turn.hands);
    if (!claim) break;
    const int before = turn.coins();
    // A failed press ends the claiming, but the panel is still closed below.
    if (!turn.press(*claim, "claim a quest", 0.05)) break;
    turn.ledger.earn(Earning::Quests, turn.coins() - before);
  }
  turn.press({dungeon::names::kQuests, dungeon::kTagClose, dungeon::names::kQuests}, "close the quests",
             0.05);
}

}  // namespace sim
