#include "game/sim/Workshop.h"

#include "game/rules/GemRecords.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/sim/KatanaStrength.h"

namespace sim {
namespace {

// Every forge uses at least one material, so this only bounds a surprise.
constexpr int kMostForges = 1000;

}  // namespace

void Workshop::forgeAll() {
  for (int i = 0; i < kMostForges; ++i) {
    const Holdings holdings = readHoldings();
    const std::vector<int> materials = forgeMaterials(holdings.materials, !holdings.katanas.empty());
    if (materials.empty()) return;
    forge(materials);
  }
}

void Workshop::forge(const std::vector<int>& materials) {
  SaveStore::Transaction forging(currentSaveStore());
  int power = 0;
  for (int m : materials) {
    power += kMaterialWeights[static_cast<std::size_t>(m)];
    addToCount(keys::materials[static_cast<std::size_t>(m)], -1);
  }
  KatanaRecords& katanas = KatanaRecords::current();
  katanas.addKatana(power, katanas.rollPicture(static_cast<float>(power)));
  ++turn_.ledger.forged;
}

std::vector<SocketOption> Workshop::socketOptions(const Holdings& holdings) {
  std::vector<SocketOption> options;
  GemRecords& gems = GemRecords::current();
  for (const std::string& katanaId : chooseLineup(holdings.katanas, holdings.openSlots())) {
    const KatanaInfo* katana = holdings.katana(katanaId);
    if (!katana || katana->gemCount >= kMostGems) continue;
    const std::vector<std::string> fields = splitList(currentSaveStore().getString(katanaId));
    for (const std::string& gemId : holdings.freeGems) {
      KatanaInfo after = *katana;
      const std::vector<std::string> socketed = gems.bonuses(gemId, fields);
      if (socketed.size() <= static_cast<std::size_t>(KatanaField::critChance)) continue;
      for (auto [field, value] : {std::pair{KatanaField::damage, &after.damage},
                                  {KatanaField::hp, &after.hp},
                                  {KatanaField::critDamage, &after.critDamage},
                                  {KatanaField::critChance, &after.critChance}})
        *value = parseLeadingInt(socketed[static_cast<std::size_t>(field)]).value_or(*value);
      options.push_back({gemId, katanaId, katanaStrength(after) - katanaStrength(*katana)});
    }
  }
  return options;
}

void Workshop::socketGems() {
  while (const auto option = chooseSocketing(socketOptions(readHoldings()))) socket(*option);
}

void Workshop::socket(const SocketOption& option) {
  SaveStore::Transaction socketing(currentSaveStore());
  KatanaRecords& katanas = KatanaRecords::current();
  katanas.socketGem(option.katanaId, option.gemId);
  appendToList(keys::socketedGems.name, option.gemId);
  katanas.rewrite(
      GemRecords::current().bonuses(option.gemId, splitList(currentSaveStore().getString(option.katanaId))));
  ++turn_.ledger.gemsSocketed;
}

}  // namespace sim
