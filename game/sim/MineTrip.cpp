/*
 * Plays one visit to the mine through the same buttons a player touches. The caller enters, breaks
 * rocks and leaves, in that order, and the first and last steps wait for the scene they lead to.
 * Breaking is a loop that looks at the scene afresh each time round and picks one action: break a
 * rock, refresh the rocks or watch an advertisement. It ends when no action is open or a press
 * changes nothing.
 */
#include "game/sim/MineTrip.h"

#include "engine/core/node.h"
#include "engine/script/node_inspect.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/mine/MineScene.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/sim/Prompts.h"

namespace sim {
namespace {

// A rock's name: index, mine level, index, cost.
constexpr std::size_t kCostField = 3;
// A double drop lands this long after its rock; leaving earlier would lose it.
constexpr double kDoubleDropSeconds = 0.8;
constexpr double kBreakSeconds = 0.05;
// Each refresh starts a cooldown, so a trip sees a few at most; this only bounds a surprise.
constexpr int kMostRocksPerTrip = 200;

// Walks the whole tree below the node, parents before their children, and appends to the list. A
// hidden rock is left out, though its children are still searched.
void collectRocks(engine::Node& node, std::vector<engine::Node*>& rocks) {
  for (const auto& child : node.children()) {
    if (child->tag() == MineScene::kTagRock && child->isVisible()) rocks.push_back(child.get());
    collectRocks(*child, rocks);
  }
}

}  // namespace

bool MineTrip::enter() {
  TouchDriver& hands = turn_.hands;
  // No settling time is asked of the press, because the scene is waited for right after it.
  if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuMine}, "open the mine", 0)) return false;
  if (!hands.waitForScene("mine")) return false;
  hands.wait(Turn::kSettleSeconds);
  return true;
}

bool MineTrip::leave() {
  TouchDriver& hands = turn_.hands;
  hands.wait(kDoubleDropSeconds);
  if (!turn_.press({nullptr, MineScene::kTagBack}, "leave the mine", 0)) return false;
  if (!hands.waitForScene("dungeon")) return false;
  hands.wait(Turn::kSettleSeconds);
  // The dungeon may open its own panels on return, and they are answered before anything else is
  // pressed there.
  answerPrompts(turn_, mode_);
  return true;
}

void MineTrip::breakRocks() {
  TouchDriver& hands = turn_.hands;
  // Refreshes and advertisements use up a turn of this loop too, not only broken rocks.
  for (int broken = 0; broken < kMostRocksPerTrip; ++broken) {
    engine::Node* rock = affordableRock();
    if (!rock) {
      // Rocks are left but none is within the energy, so only an energy advertisement can help; a
      // refresh is considered only once no rock is left.
      if (rockCount() > 0) {
        if (watchAd(AdPlace::Energy)) continue;
        return;
      }
      engine::Node* refresh = hands.find({nullptr, MineScene::kTagRefresh});
      if (refresh && engine::script::isEnabled(*refresh) && hands.reachable(*refresh)) {
        if (!turn_.press(*refresh, "refresh the rocks", kBreakSeconds)) return;
        continue;
      }
      if (watchAd(AdPlace::Rocks)) continue;
      return;
    }
    const int before = rockCount();
    // An unchanged count means the rock did not break. Stopping here keeps the loop from tapping
    // the same rock over and over, and keeps it out of the ledger.
    if (!turn_.press(*rock, "break a rock", kBreakSeconds) || rockCount() == before) return;
    ++turn_.ledger.rocksBroken;
  }
}

// Takes the first rock in tree order that the energy covers, not the cheapest. With 2 energy, a
// rock whose name holds the fields 4, 2, 4, 3 costs 3 and is passed over; with 3 energy it is
// returned. A name with too few fields or no readable cost is skipped.
engine::Node* MineTrip::affordableRock() const {
  std::vector<engine::Node*> rocks;
  if (engine::Node* scene = turn_.hands.scene()) collectRocks(*scene, rocks);
  const int energy = load(keys::mineEnergy);
  for (engine::Node* rock : rocks) {
    const std::vector<std::string> fields = splitList(rock->name());
    const auto cost = fields.size() > kCostField ? parseLeadingInt(fields[kCostField]) : std::nullopt;
    if (cost && *cost <= energy) return rock;
  }
  return nullptr;
}

// The habits are asked first, so a player who would not watch touches nothing.
bool MineTrip::watchAd(AdPlace place) {
  if (!turn_.watchesAd(place)) return false;
  const bool energy = place == AdPlace::Energy;
  // The offer's button shows only while the energy or the free refresh counts down.
  engine::Node* offer = turn_.hands.find(
      {energy ? AdDialog::kEnergyOfferName : AdDialog::kRefreshOfferName, AdDialog::kTagOpen});
  if (!offer || !offer->isShownOnScreen() || !turn_.hands.reachable(*offer)) return false;
  if (!turn_.press(*offer, "open the advertisement's offer")) return false;
  const Pick confirm{AdDialog::kName, energy ? AdDialog::kTagRefillEnergy : AdDialog::kTagRefreshRocks,
                     AdDialog::kName};
  if (!turn_.press(confirm, energy ? "watch an advertisement for energy" : "watch an advertisement for rocks",
                   kBreakSeconds))
    return false;
  // Counted only after the confirming press went through; opening the offer alone does not count.
  ++turn_.ledger.adsWatched;
  return true;
}

// Counts visible rocks whatever they cost, which lets the loop tell an empty mine from one that is
// too dear.
int MineTrip::rockCount() const {
  std::vector<engine::Node*> rocks;
  if (engine::Node* scene = turn_.hands.scene()) collectRocks(*scene, rocks);
  return static_cast<int>(rocks.size());
}

}  // namespace sim
