// Every fixed key of the save, with its type and the default it is read with. Per-record keys
// (a katana's or a gem's id) are built by the record classes; everything else is named here only.
#pragma once

#include <array>
#include <string>

#include "game/save/SaveStore.h"

namespace keys {

template <class T>
struct Key {
  const char* name;
  T fallback;
  SaveStore::Durability durability = SaveStore::Durability::Prompt;
};
using IntKey = Key<int>;
using DoubleKey = Key<double>;
using BoolKey = Key<bool>;
using TextKey = Key<const char*>;

// The same key written without a sync of its own: in memory at once, in the file with the next
// commit made anyway or when the store closes. For a write a crash may lose without harm.
template <class T>
constexpr Key<T> deferred(Key<T> key) {
  key.durability = SaveStore::Durability::Deferred;
  return key;
}

// The dungeon.
inline constexpr IntKey coins{"kcoin", 0};
inline constexpr IntKey day{"lvTower", 1};
inline constexpr IntKey extraRooms{"kunlockRoomCount", 0};
// 1 Easy, 3 Hard, 5 Hell; the mode prompt reads it with kModeNotChosen.
inline constexpr IntKey gameMode{"kGameMode", 1};
inline constexpr int kModeNotChosen = 0;
inline constexpr IntKey helpShown{"kFirstLogin", 0};
inline constexpr IntKey bestDayEasy{"kBestLvSurv1", 0};
inline constexpr IntKey bestDayHard{"kBestLvSurv2", 0};
inline constexpr IntKey bestDayHell{"kBestLvSurv3", 0};

// The login bonus.
inline constexpr DoubleKey lastLogin{"LastLogin", 0.0};
inline constexpr IntKey loginStreak{"ContinueLogin", 1};

// Rooms and placements.
inline constexpr TextKey placements{"kListKataPos", ""};
inline constexpr IntKey geometryPending{"kisGetPos", 1};
inline constexpr TextKey slotPositions{"kSavedPos", ""};
inline constexpr TextKey roomCentres{"kSavedPosRoom", ""};
inline constexpr TextKey roomPoints{"kSavedPosMons", ""};

// Katanas.
inline constexpr IntKey katanasForged{"kTotalKata", 0};
inline constexpr TextKey ownedKatanas{"kListID", ""};
inline constexpr TextKey library{"kListUnlock", ""};

// Gems.
inline constexpr IntKey gemsMade{"kTotalGem", 0};
inline constexpr TextKey ownedGems{"kListGemID", ""};
inline constexpr TextKey socketedGems{"klAddedGem", ""};
inline constexpr BoolKey nextGemCombined{"kisCb", false};
inline constexpr IntKey bossGemChance{"kbBossTower", 0};

// Creeps. Nothing about a creep is saved, so a crash that loses the last raises of this counter only
// lets a later wave reuse ids of creeps long gone: its raise waits for the next commit.
inline constexpr IntKey creepsBuilt{"kTotalCreep", 0, SaveStore::Durability::Deferred};

// Upgrades: levels bought.
inline constexpr IntKey upgradeDamage{"kUpDame", 0};
inline constexpr IntKey upgradeHp{"kUpHp", 0};
inline constexpr IntKey upgradeCritChance{"kUpCritPer", 0};
inline constexpr IntKey upgradeCritDamage{"kUpCritDame", 0};
inline constexpr IntKey upgradeMaxEnergy{"kUpMaxE", 0};
inline constexpr IntKey upgradeEnergyTime{"kUpEtimeCd", 0};
inline constexpr IntKey upgradeMineChance{"kUpMineChance", 0};
inline constexpr IntKey upgradeGemChance{"kUpGemChance", 0};
inline constexpr IntKey upgradeDoubleDrop{"kUpX2MateChance", 0};

// The mine.
inline constexpr IntKey maxEnergy{"maxEnergy", 5};
inline constexpr IntKey mineEnergy{"mineEnergy", 5};
// Written as an integer, read once as a double.
inline constexpr IntKey energyDueTime{"kTimeEnergyCd", 0};
inline constexpr IntKey refreshDueTime{"kTimerfCd", 0};
inline constexpr IntKey mineLevel{"lvMine", 1};
inline constexpr IntKey mineExperience{"lvMineExp", 0};
inline constexpr IntKey rockCost{"kSavedMHp", 1};
inline constexpr TextKey brokenRocks{"klBreaked", ""};
// Counts of each material, rarest last.
inline constexpr std::array<IntKey, 10> materials{{{"copper", 0},
                                                   {"iron", 0},
                                                   {"sliver", 0},
                                                   {"gold", 0},
                                                   {"Titanium", 0},
                                                   {"diamond", 0},
                                                   {"mithirl", 0},
                                                   {"Azurnium", 0},
                                                   {"Lithium", 0},
                                                   {"Plutonium", 0}}};

// The tower.
inline constexpr IntKey towerLevel{"lvTowers", 1};

// Day-of-week bonuses.
inline constexpr IntKey dayForgeBonus{"kDBKatana", 0};
inline constexpr IntKey dayEnergyBonus{"kDBEnergy", 0};
inline constexpr IntKey dayMineBonus{"kDBMine", 0};
inline constexpr IntKey dayGemBonus{"kDBGem", 0};

// Settings.
inline constexpr IntKey musicOff{"kmusic", 0};
inline constexpr IntKey soundOff{"ksound", 0};
inline constexpr BoolKey showDamageText{"kTextDame", true};
inline constexpr BoolKey showCoinText{"kTextCoin", true};
// -1 until a language was chosen or detected; the panels read it with 0.
inline constexpr IntKey language{"lcase", -1};
inline constexpr IntKey ratingPaid{"showrate", 0};
inline constexpr TextKey rateUrlSetting{"settingRateUrl", ""};
inline constexpr TextKey moreUrlSetting{"settingMoreUrl", ""};
// How often each icon's name was shown in a caption on a touch screen: items "tipMine-2".
inline constexpr TextKey touchCaptionsShown{"tipCaptionsShown", ""};

// The options page, on every platform.
inline constexpr BoolKey largeText{"optionLargeText", false};
inline constexpr BoolKey reduceMotion{"optionReduceMotion", false};
inline constexpr BoolKey clearColours{"optionClearColours", false};
// One volume for all sound, in percent.
inline constexpr IntKey volume{"optionVolume", 100};

// Written by the host when an advertisement is ready; never read.
inline constexpr BoolKey adReady{"kAdmodOk", false};

// Quest progress counters.
inline constexpr IntKey questDaysWon{"qTotalLever", 0};
inline constexpr IntKey questKatanaLevels{"qTotalKataLever", 0};
inline constexpr IntKey questUpgrades{"qTotalUpdate", 0};
inline constexpr IntKey questKills{"qTotalKill", 0};
inline constexpr IntKey questCoins{"qTotalCoin", 0};
inline constexpr IntKey questMined{"qTotalMine", 0};
inline constexpr IntKey questGems{"qTotalGem", 0};
inline constexpr IntKey questLoginDays{"qTotalDayLogin", 0};
inline constexpr IntKey questSurviveEasy{"qLongestSurviveEasy", 0};
inline constexpr IntKey questSurviveHard{"qLongestSurviveHard", 0};
inline constexpr IntKey questSurviveHell{"qLongestSurviveHell", 0};
inline constexpr IntKey questAdsWatched{"qTotalAdsWatched", 0};
inline constexpr IntKey questRated{"qRateGame", 0};

}  // namespace keys

// Reads and writes of a fixed key on the running context's store; fallback overrides the key's
// default where a rule reads it with another.
inline int load(const keys::IntKey& key) {
  return currentSaveStore().getInt(key.name, key.fallback);
}
inline int load(const keys::IntKey& key, int fallback) {
  return currentSaveStore().getInt(key.name, fallback);
}
inline double load(const keys::DoubleKey& key) {
  return currentSaveStore().getDouble(key.name, key.fallback);
}
inline bool load(const keys::BoolKey& key) {
  return currentSaveStore().getBool(key.name, key.fallback);
}
inline std::string load(const keys::TextKey& key) {
  return currentSaveStore().getString(key.name, key.fallback);
}
inline void save(const keys::IntKey& key, int value) {
  currentSaveStore().set(key.name, std::int32_t{value}, key.durability);
}
inline void save(const keys::DoubleKey& key, double value) {
  currentSaveStore().set(key.name, value, key.durability);
}
inline void save(const keys::BoolKey& key, bool value) {
  currentSaveStore().set(key.name, value, key.durability);
}
inline void save(const keys::TextKey& key, const std::string& value) {
  currentSaveStore().set(key.name, value, key.durability);
}
template <class T>
void erase(const keys::Key<T>& key) {
  currentSaveStore().remove(key.name);
}
