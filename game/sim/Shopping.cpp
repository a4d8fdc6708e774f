/*
 * Lists what coins can buy and carries out the policy's choices by pressing the game's own
 * buttons. Each pass reads the holdings afresh, builds the offers, lets the policy pick one and
 * buys it through the panel that sells it. The panel stays open between purchases, and open_ and
 * detailOf_ remember which it is, so each buying method must close or reuse it before pressing
 * anything else. A purchase reaches the ledger only when the coins are seen to fall.
 */
#include "game/sim/Shopping.h"

#include "game/dungeon/panels/UpgradeRows.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaValues.h"
#include "game/sim/KatanaDetail.h"
#include "game/sim/Prompts.h"

namespace sim {
namespace {

// A room's purchase rebuilds the dungeon through a fade of half a second.
constexpr double kRoomFadeSeconds = 1.0;
// Prices grow with every purchase, so this only bounds a surprise.
constexpr int kMostPurchases = 500;

}  // namespace

std::vector<Offer> offersFor(const Holdings& h) {
  std::vector<Offer> offers;
  if (h.extraRooms < kMostBoughtRooms) {
    Offer room;
    room.kind = Offer::Kind::Room;
    room.price = days::roomPrice(h.extraRooms);
    offers.push_back(room);
  }
  for (const KatanaInfo& k : h.katanas) {
    // Katanas that are not placed get no offer.
    if (!k.placed()) continue;
    Offer level;
    level.kind = Offer::Kind::KatanaLevel;
    level.price = levelUpPrice(k.power, k.level);
    level.katanaId = k.id;
    offers.push_back(level);
  }
  for (int row = 0; row < kUpgradeCount; ++row) {
    const int level = h.upgrades[static_cast<std::size_t>(row)];
    // Checked before the price is asked, so upgradePrice is never called here for a capped row.
    if (dungeon::upgradeCapped(row, level)) continue;
    Offer upgrade;
    upgrade.kind = Offer::Kind::Upgrade;
    upgrade.price = dungeon::upgradePrice(row, level);
    upgrade.upgradeRow = row;
    offers.push_back(upgrade);
  }
  return offers;
}

void Shopping::play() {
  // The offers are rebuilt on every pass because a purchase changes levels, rooms and coins, and
  // with them the prices. The loop ends when the policy wants nothing or when a purchase fails, so
  // a button that does not work is not pressed over and over.
  for (int i = 0; i < kMostPurchases; ++i) {
    const Holdings holdings = readHoldings();
    const std::optional<Offer> offer = turn_.policy.nextPurchase(offersFor(holdings), holdings.coins);
    if (!offer || !buy(*offer)) break;
  }
  closePanels();
}

bool Shopping::buy(const Offer& offer) {
  const int before = turn_.coins();
  bool done = false;
  switch (offer.kind) {
    case Offer::Kind::Room:
      done = buyRoom();
      break;
    case Offer::Kind::KatanaLevel:
      done = buyLevel(offer.katanaId);
      break;
    case Offer::Kind::Upgrade:
      done = buyUpgrade(offer.upgradeRow);
      break;
  }
  // Books what really left the purse instead of the offered price: 500 coins before and 380 after
  // make 120. A press that went through but cost nothing counts as a failure and ends the
  // shopping.
  const int paid = before - turn_.coins();
  if (!done || paid <= 0) return false;
  switch (offer.kind) {
    case Offer::Kind::Room:
      turn_.ledger.spend(Spending::Rooms, paid);
      ++turn_.ledger.roomsBought;
      break;
    case Offer::Kind::KatanaLevel:
      turn_.ledger.spend(Spending::Levels, paid);
      ++turn_.ledger.levelsBought;
      break;
    case Offer::Kind::Upgrade:
      turn_.ledger.spend(Spending::Upgrades, paid);
      ++turn_.ledger.upgradesBought;
      break;
  }
  return true;
}

// An open panel could lie over the lock and take the touch, so panels are closed first.
bool Shopping::buyRoom() {
  closePanels();
  if (!turn_.press({dungeon::names::kNextRoomLock, dungeon::kTagRoomLock}, "open the room lock"))
    return false;
  if (!turn_.press({dungeon::names::kBuyRoom, dungeon::kTagRoomLock, dungeon::names::kRoomUnlock},
                   "buy a room", 0))
    return false;
  // The rebuilt scene bears the same name as the one it replaces. Asking for "dungeon" right after
  // the press could be answered by the old scene, so the fade gets its time first.
  turn_.hands.wait(kRoomFadeSeconds);
  if (!turn_.hands.waitForScene("dungeon")) return false;
  turn_.hands.wait(Turn::kSettleSeconds);
  answerPrompts(turn_, mode_);
  return true;
}

bool Shopping::buyLevel(const std::string& katanaId) {
  // Further levels of the same katana reuse its open detail; another katana needs its own. The
  // state is set only after the detail has opened, so a failed opening leaves it at Nothing.
  if (open_ != Open::Detail || detailOf_ != katanaId) {
    closePanels();
    if (!openKatanaDetail(turn_, katanaId)) return false;
    open_ = Open::Detail;
    detailOf_ = katanaId;
  }
  return turn_.press({katanaId.c_str(), dungeon::kTagLevelUp, dungeon::names::kKatanaDetail},
                     "buy a katana level", 0.05);
}

bool Shopping::buyUpgrade(int row) {
  if (open_ != Open::Shop) {
    closePanels();
    if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuShop}, "open the shop")) return false;
    open_ = Open::Shop;
  }
  const dungeon::UpgradeRow& upgrade = dungeon::upgradeRows()[static_cast<std::size_t>(row)];
  // The row may be scrolled out of sight, so the list is moved until its button can take a touch,
  // and that very node is pressed.
  engine::Node* button = turn_.hands.reveal({dungeon::names::kShopList},
                                            {upgrade.buttonName, upgrade.tag, dungeon::names::kShopList});
  if (!button) {
    turn_.missed(std::string("find ") + upgrade.buttonName + " in the shop");
    return false;
  }
  return turn_.press(*button, "buy an upgrade", 0.05);
}

// Forgets the panel whether or not the press closed it, and does nothing when none is open, so it
// can be called at any time.
void Shopping::closePanels() {
  if (open_ == Open::Shop)
    turn_.press({dungeon::names::kShop, dungeon::kTagHide, dungeon::names::kShop}, "close the shop", 0.15);
  if (open_ == Open::Detail) closeKatanaDetail(turn_);
  open_ = Open::Nothing;
  detailOf_.clear();
}

}  // namespace sim
