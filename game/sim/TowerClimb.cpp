#include "game/sim/TowerClimb.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/stage.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/StoreKeys.h"
#include "game/sim/Holdings.h"
#include "game/sim/KatanaStrength.h"
#include "game/sim/Prompts.h"
#include "game/tower/KatanaChoicePanel.h"
#include "game/tower/TowerEndPanel.h"
#include "game/tower/TowerRun.h"

namespace sim {
namespace {

// The five lunges come from a hold of 1.75 s or more.
constexpr double kChargeSeconds = 1.8;
// The attack lasts at most 1.4 s and the cooldown 1 s after it.
constexpr double kMostAttackSeconds = 3;
constexpr double kNoBossSeconds = 0.1;
// The katana's blade reaches about 0.19 W to the right of its anchor and a lunge 0.085 W further;
// a boss's body reaches about 0.045 W to its left. Standing this far left of the boss, the blade
// stays clear and the lunges land.
constexpr float kStandOff = 0.28f;     // of W
constexpr float kCloseEnough = 0.01f;  // of W
// The katana moves 0.35 W a second the way the finger drags.
constexpr float kMoveSpeed = 0.35f;  // of W per second
// Where a drag begins: open ground, below the katana's field and left of the hit button.
constexpr engine::Vec2 kDragStart{0.4f, 0.05f};  // of W and H
constexpr float kDragLength = 0.1f;              // of W

engine::Node* firstTagged(engine::Node& layer, int tag) {
  for (const auto& child : layer.children())
    if (child->tag() == tag && child->isVisible()) return child.get();
  return nullptr;
}

}  // namespace

bool TowerClimb::play() {
  const int coinsBefore = turn_.coins();
  const int levelsBefore = load(keys::questDaysWon);
  if (!enter()) return false;
  if (choose()) fight();
  const bool back = leave();
  turn_.ledger.towerLevels += load(keys::questDaysWon) - levelsBefore;
  turn_.ledger.earn(Earning::Tower, turn_.coins() - coinsBefore);
  return back;
}

bool TowerClimb::enter() {
  if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuTower}, "open the tower", 0)) return false;
  if (!turn_.hands.waitForScene("tower")) return false;
  turn_.hands.wait(Turn::kSettleSeconds);
  return true;
}

bool TowerClimb::choose() {
  const Holdings holdings = readHoldings();
  const KatanaInfo* strongest = nullptr;
  for (const KatanaInfo& katana : holdings.katanas)
    if (!strongest || katanaStrength(katana) > katanaStrength(*strongest)) strongest = &katana;
  if (!strongest) return false;
  const char* list = tower::KatanaChoicePanel::kListName;
  engine::Node* row = turn_.hands.reveal({list}, {strongest->id.c_str(), tower::kChooseKatana, list});
  if (!row) {
    turn_.missed("find " + strongest->id + " in the tower's choice");
    return false;
  }
  return turn_.press(*row, "choose the tower's katana", 0) &&
         turn_.press({nullptr, tower::kStartRun}, "start the tower's run");
}

bool TowerClimb::ended() const {
  const engine::Node* end = turn_.hands.find({tower::kEndLayerName});
  return end && end->isVisible();
}

void TowerClimb::fight() {
  TouchDriver& hands = turn_.hands;
  const engine::Stage& stage = *hands.services().stage;
  const std::uint64_t startTick = stage.tickCount();
  const auto mostTicks = static_cast<std::uint64_t>(kMostRunSeconds / engine::Stage::kTickSeconds);
  while (!ended()) {
    if (stage.tickCount() - startTick > mostTicks) return;
    engine::Node* katana = hands.find({tower::kKatanaName, tower::kKatanaTag});
    engine::Node* field = katana ? katana->parent() : nullptr;
    engine::Node* boss = field ? firstTagged(*field, tower::kBossTag) : nullptr;
    engine::Node* hit = hands.find({tower::kHitButtonName});
    if (!katana || !boss || !hit || hit->tag() != tower::kHitReady) {
      hands.wait(kNoBossSeconds);
      continue;
    }
    standOff(*katana, *boss);
    if (ended()) return;
    if (!hands.hold(*hit, kChargeSeconds)) {
      turn_.missed("hold the tower's hit button: something else takes the touch");
      return;
    }
    hands.waitUntil(
        [&] {
          return ended() || (hit = hands.find({tower::kHitButtonName})) == nullptr ||
                 hit->tag() == tower::kHitReady;
        },
        kMostAttackSeconds);
  }
}

void TowerClimb::standOff(engine::Node& katana, const engine::Node& boss) {
  const float W = static_cast<float>(turn_.hands.services().stage->visibleSize().width);
  const float H = static_cast<float>(turn_.hands.services().stage->visibleSize().height);
  const engine::Vec2 goal{boss.position().x - kStandOff * W, 0.5f * H};
  const engine::Vec2 way = goal - katana.position();
  const float distance = std::hypot(way.x, way.y);
  if (distance < kCloseEnough * W) return;
  const engine::Vec2 by{way.x / distance * kDragLength * W, way.y / distance * kDragLength * W};
  turn_.hands.drag({kDragStart.x * W, kDragStart.y * H}, by, distance / (kMoveSpeed * W));
}

bool TowerClimb::leave() {
  TouchDriver& hands = turn_.hands;
  // The back arrow pauses a run, whose panel then leaves with the coins; before a run it leaves.
  const bool running = hands.find({tower::kKatanaName, tower::kKatanaTag}) != nullptr;
  if (running && !ended()) turn_.press({nullptr, tower::kBackArrow}, "pause the tower's run");
  // The end panel's buttons fade in before they take a tap.
  else if (running)
    hands.wait(tower::TowerEndPanel::kArmingSeconds + Turn::kSettleSeconds);
  const bool left =
      running ? turn_.press({nullptr, tower::kBackWithCoins, tower::kEndLayerName}, "leave the tower", 0)
              : turn_.press({nullptr, tower::kBackArrow}, "leave the tower's choice", 0);
  if (!left || !hands.waitForScene("dungeon")) return false;
  hands.wait(Turn::kSettleSeconds);
  answerPrompts(turn_, mode_);
  return true;
}

}  // namespace sim
