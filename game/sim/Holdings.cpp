#include "game/sim/Holdings.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "game/dungeon/panels/UpgradeRows.h"
#include "game/rules/KatanaRecord.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"

namespace sim {

int Holdings::placedCount() const {
  return static_cast<int>(
      std::count_if(katanas.begin(), katanas.end(), [](const KatanaInfo& k) { return k.placed(); }));
}

// The pointer leads into this object's vector, so it is valid only while these holdings live and
// katanas is not changed. Null for an unknown id.
const KatanaInfo* Holdings::katana(const std::string& id) const {
  for (const KatanaInfo& k : katanas)
    if (k.id == id) return &k;
  return nullptr;
}

namespace {

// The holdings are read after nearly every step of a day, and most of what they are read from has
// not changed since the last reading: what was made of it is kept for the run with the text it was
// made from.
struct EarlierReadings {
  struct Katana {
    std::string record;
    KatanaInfo katana;
  };
  std::unordered_map<std::string, Katana> katanas;  // by id
  // The owned and the socketed gems' lists, and the free gems they gave: a player's gems grow
  // into the hundreds.
  std::string ownedGems, socketedGems;
  std::vector<std::string> freeGems;
};

EarlierReadings& earlierReadings() {
  return engine::Context::object<EarlierReadings>();
}

const std::vector<std::string>& freeGems() {
  EarlierReadings& known = earlierReadings();
  std::string owned = load(keys::ownedGems), socketed = load(keys::socketedGems);
  if (owned == known.ownedGems && socketed == known.socketedGems) return known.freeGems;
  const std::vector<std::string> socketedIds = splitList(socketed);
  const std::set<std::string> taken(socketedIds.begin(), socketedIds.end());
  known.freeGems.clear();
  for (const std::string& id : splitList(owned))
    if (!taken.count(id)) known.freeGems.push_back(id);
  known.ownedGems = std::move(owned);
  known.socketedGems = std::move(socketed);
  return known.freeGems;
}

}  // namespace

std::optional<KatanaInfo> readKatana(const std::string& id) {
  EarlierReadings::Katana& known = earlierReadings().katanas[id];
  std::string record = currentSaveStore().getString(id, "");
  if (!record.empty() && record == known.record) return known.katana;
  const std::optional<KatanaRecord> katana = KatanaRecord::read(id, "reading the holdings");
  if (!katana) return std::nullopt;
  KatanaInfo k;
  k.id = id;
  k.damage = katana->damage;
  k.hp = katana->hp;
  k.level = katana->level;
  k.power = katana->power;
  k.critDamage = katana->critDamage;
  k.critChance = katana->critChance;
  k.gemCount = static_cast<int>(katana->gems.size());
  known = {std::move(record), k};
  return k;
}

Holdings readHoldings() {
  Holdings h;
  h.coins = load(keys::coins);
  h.day = load(keys::day);
  h.mode = load(keys::gameMode);
  // Easy and Hard keep their own best day; any other mode counts as Hell, as the wave's end does.
  h.bestDay = load(h.mode == 1 ? keys::bestDayEasy : h.mode == 3 ? keys::bestDayHard : keys::bestDayHell);
  h.extraRooms = std::clamp(load(keys::extraRooms), 0, 5);

  // A katana listed twice stands where its last placement says.
  std::unordered_map<std::string, int> placements;
  for (const std::string& item : splitList(load(keys::placements))) {
    const std::vector<std::string> parts = splitList(item, '-');
    const auto slot = parts.size() >= 2 ? parseLeadingInt(parts[1]) : std::nullopt;
    if (slot) placements.insert_or_assign(parts[0], *slot);
  }
  for (const std::string& id : splitList(load(keys::ownedKatanas))) {
    std::optional<KatanaInfo> k = readKatana(id);
    if (!k) continue;
    if (const auto placed = placements.find(id); placed != placements.end()) k->slot = placed->second;
    h.katanas.push_back(std::move(*k));
  }

  for (int i = 0; i < kMaterialCount; ++i)
    h.materials[static_cast<std::size_t>(i)] = load(keys::materials[i]);
  h.freeGems = freeGems();
  for (int row = 0; row < kUpgradeCount; ++row)
    h.upgrades[static_cast<std::size_t>(row)] =
        load(dungeon::upgradeRows()[static_cast<std::size_t>(row)].level);

  h.mineLevel = load(keys::mineLevel);
  h.energy = load(keys::mineEnergy);
  h.maxEnergy = load(keys::maxEnergy);
  return h;
}

}  // namespace sim
