/*
 * Works the forge and the gem bag by tapping the game's own panels. forgeAll, socketGems and
 * combineGems share one shape: read the save afresh, choose one job from it, carry it out with
 * forge, socket or combine, and go round again, because each job changes what the next can choose
 * from. A round with nothing to choose or with a failed step ends the loop. socketOptions only
 * calculates, working out the gain of possible socketings without a tap. Counts of finished work
 * go to the ledger in the shared Turn.
 */
#include "game/sim/Workshop.h"

#include <algorithm>
#include <set>

#include "engine/core/node.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/GemRecord.h"
#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecord.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/sim/KatanaDetail.h"
#include "game/sim/KatanaStrength.h"

namespace sim {
namespace {

// Every forge uses at least one material and every socketing a gem, so these only bound a surprise.
constexpr int kMostForges = 1000;
constexpr int kMostSocketings = 1000;
constexpr int kMostCombines = 1000;
// The combine panel takes five gems at most; the player waits until five are left over.
constexpr int kGemsPerCombine = 5;
// The new gem is shown 2 s after the combine is pressed.
constexpr double kCombineSeconds = 2.1;

// A gem whose record cannot be read ranks as level 0, ahead of gems of higher levels when the
// stacks are sorted.
int gemLevel(const dungeon::GemStack& stack) {
  const std::optional<GemRecord> gem = GemRecord::read(stack.firstId, "choosing gems to combine");
  return gem ? gem->level : 0;
}
// The forged katana is shown 1.5 s after the forge is pressed.
constexpr double kForgeSeconds = 1.6;

}  // namespace

void Workshop::forgeAll() {
  for (int i = 0; i < kMostForges; ++i) {
    const Holdings holdings = readHoldings();
    const std::vector<int> materials = forgeMaterials(holdings.materials, !holdings.katanas.empty());
    // A failed forge ends the loop too; otherwise the same failing taps could be repeated up to
    // kMostForges times.
    if (materials.empty() || !forge(materials)) return;
  }
}

// Each entry is an index into keys::materials and stands for one slot, so a material used twice is
// listed twice: {2, 2, 5} taps material 2 two times and material 5 once.
bool Workshop::forge(const std::vector<int>& materials) {
  if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuCraft}, "open the craft panel")) return false;
  for (int m : materials) {
    // The material's own button comes before the copies the slots take of it.
    const Pick material{keys::materials[static_cast<std::size_t>(m)].name, dungeon::kTagMaterial,
                        dungeon::names::kCraft, 1};
    if (!turn_.press(material, "put a material into a slot", 0)) return false;
  }
  if (!turn_.press({dungeon::names::kForge, dungeon::kTagForge, dungeon::names::kCraft}, "forge",
                   kForgeSeconds))
    return false;
  // Counted as soon as the forge press lands, so a failure to close the new katana's panel does
  // not lose the forge from the ledger.
  ++turn_.ledger.forged;
  const Pick keep{dungeon::names::kForgedKatana, dungeon::kTagClose, dungeon::names::kForgedKatana};
  return turn_.press(keep, "keep the forged katana", 0.05);
}

// Pairs one gem of each kind with each katana that has room: three free gems of two kinds and two
// such katanas give four options.
std::vector<SocketOption> Workshop::socketOptions(const Holdings& holdings) {
  std::vector<std::string> firstOfKind;
  std::set<std::string> kinds;
  for (const std::string& gemId : holdings.freeGems) {
    const std::optional<GemRecord> gem = GemRecord::read(gemId, "choosing a gem");
    // insert is true only for the first gem of a kind, so the order of freeGems decides which id
    // stands for the kind. Gems that cannot be read are passed over.
    if (gem && kinds.insert(gem->image).second) firstOfKind.push_back(gemId);
  }
  std::vector<SocketOption> options;
  GemRecords& gems = GemRecords::current();
  for (const std::string& katanaId : chooseLineup(holdings.katanas, holdings.openSlots())) {
    const KatanaInfo* katana = holdings.katana(katanaId);
    if (!katana || katana->gemCount >= kMostGems) continue;
    const std::optional<KatanaRecord> record = KatanaRecord::read(katanaId, "choosing a gem");
    if (!record) continue;
    for (const std::string& gemId : firstOfKind) {
      const KatanaRecord socketed = gems.bonuses(gemId, *record);
      // The gain is measured on a copy that takes over the four values below from the socketed
      // record: a strength of 100 that becomes 112 gives a gain of 12. The katana in holdings
      // stays as it was.
      KatanaInfo after = *katana;
      after.damage = socketed.damage;
      after.hp = socketed.hp;
      after.critDamage = socketed.critDamage;
      after.critChance = socketed.critChance;
      options.push_back({gemId, katanaId, katanaStrength(after) - katanaStrength(*katana)});
    }
  }
  return options;
}

void Workshop::socketGems() {
  for (int i = 0; i < kMostSocketings; ++i) {
    const auto option = chooseSocketing(socketOptions(readHoldings()));
    if (!option || !socket(*option)) return;
  }
}

bool Workshop::socket(const SocketOption& option) {
  if (!openKatanaDetail(turn_, option.katanaId)) return false;
  // From here on a failure is only noted in done and never returned early, so that the closing
  // steps at the end run in either case.
  bool done =
      turn_.press({nullptr, dungeon::kTagKatanaGems, dungeon::names::kKatanaDetail}, "open the gem bag");
  engine::Node* gem = nullptr;
  if (done) {
    gem = turn_.hands.reveal({dungeon::names::kGemList, -1, dungeon::names::kGemBag},
                             {option.gemId.c_str(), dungeon::kTagGem, dungeon::names::kGemBag});
    if (!gem) turn_.missed("find " + option.gemId + " in the gem bag");
  }
  // The test of gem comes first because reveal may have found nothing, and the press needs a node.
  done = gem && turn_.press(*gem, "open a gem's detail") &&
         turn_.press({option.gemId.c_str(), dungeon::kTagSocket, dungeon::names::kGemDetail}, "socket a gem");
  if (done) ++turn_.ledger.gemsSocketed;
  // A socketing shows the katana's detail again; a step that failed leaves the bag or the gem open.
  if (turn_.hands.find({dungeon::names::kGemDetail}))
    turn_.press({dungeon::names::kGemDetail, dungeon::kTagClose, dungeon::names::kGemDetail},
                "close the gem's detail", 0.05);
  // Finding the bag is not enough here; its close button is pressed only if the bag is on screen.
  if (engine::Node* bag = turn_.hands.find({dungeon::names::kGemBag}); bag && bag->isShownOnScreen())
    turn_.press({dungeon::names::kGemBag, dungeon::kTagHide, dungeon::names::kGemBag}, "close the gem bag",
                0.15);
  closeKatanaDetail(turn_);
  return done;
}

void Workshop::combineGems() {
  for (int i = 0; i < kMostCombines; ++i) {
    std::vector<dungeon::GemStack> stacks = dungeon::stackFreeGems(
        splitList(load(keys::ownedGems)), splitList(load(keys::socketedGems)), "choosing gems to combine");
    // Counts single gems, not stacks: stacks of 3 and 1 make 4, which is too few, and the loop
    // ends.
    int free = 0;
    for (const dungeon::GemStack& stack : stacks) free += stack.count;
    if (free < kGemsPerCombine) return;
    // The stable sort keeps stacks of equal level in the order they came, so the same save leads
    // to the same choice.
    std::stable_sort(
        stacks.begin(), stacks.end(),
        [](const dungeon::GemStack& a, const dungeon::GemStack& b) { return gemLevel(a) < gemLevel(b); });
    if (!combine(stacks)) return;
  }
}

bool Workshop::combine(const std::vector<dungeon::GemStack>& stacks) {
  if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuBag}, "open the gem bag") ||
      !turn_.press({nullptr, dungeon::kTagOpenCombine, dungeon::names::kGemBag}, "open the combine panel"))
    return false;
  const char* panel = dungeon::names::kCombine;
  int slotted = 0;
  for (const dungeon::GemStack& stack : stacks) {
    const std::string name = stack.firstId + "|" + stack.kind();
    // Takes gems from the lowest stack until it or the slots run out: stacks of 3 and 4 give 3 and
    // 2. Later stacks then add nothing, as slotted is already 5. The caller makes sure that five
    // gems are there.
    for (int n = 0; n < stack.count && slotted < kGemsPerCombine; ++n, ++slotted) {
      // Under the list: the copy a slot takes of a stack has the stack's name and tag too.
      engine::Node* button =
          turn_.hands.reveal({dungeon::names::kGemList, -1, panel},
                             {name.c_str(), dungeon::kTagCombineGem, dungeon::names::kGemList});
      if (!button) turn_.missed("find " + name + " in the combine panel");
      if (!button || !turn_.press(*button, "put a gem into a combine slot", 0)) {
        // The panels are closed in the reverse of the order they were opened, the combine panel
        // before the bag that led to it.
        turn_.press({panel, dungeon::kTagClose, panel}, "close the combine panel", 0.05);
        turn_.press({dungeon::names::kGemBag, dungeon::kTagHide, dungeon::names::kGemBag},
                    "close the gem bag", 0.15);
        return false;
      }
    }
  }
  // This button has the same name as the forge button; the tag and the panel tell the two apart.
  if (!turn_.press({dungeon::names::kForge, dungeon::kTagCombine, panel}, "combine the gems",
                   kCombineSeconds))
    return false;

  ++turn_.ledger.combines;
  const Pick confirm{dungeon::names::kNewGem, dungeon::kTagClose, dungeon::names::kNewGem};
  return turn_.press(confirm, "confirm the new gem", 0.05);
}

}  // namespace sim
