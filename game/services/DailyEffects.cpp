/*
 * Keeps one day-of-week bonus in the save and words it for display. Both functions look up the
 * same table row by the local weekday, so the text matches the stored bonus as long as the day has
 * not changed since applyTodaysEffect ran.
 */
#include "game/services/DailyEffects.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"
#include "game/text/Languages.h"

namespace {

struct DailyEffect {
  const char* dayKey;
  const char* effectKey;
  const char* storeKey;
  int value;
};

// Indexed by the local weekday, Sunday first.
constexpr DailyEffect kDailyEffects[7] = {
    {"dsun", "effSun", keys::dayForgeBonus.name, 5},  {"dmon", "effMon", keys::dayEnergyBonus.name, 1},
    {"dtue", "effMon", keys::dayEnergyBonus.name, 1}, {"dwed", "effWed", keys::dayMineBonus.name, 5},
    {"dthu", "effWed", keys::dayMineBonus.name, 5},   {"dfri", "effFri", keys::dayGemBonus.name, 5},
    {"dsat", "effFri", keys::dayGemBonus.name, 5},
};

const DailyEffect& todaysEffect() {
  const int weekday = engine::Context::current().clock->localTime().weekday;
  // The clamp keeps the index inside the seven rows whatever weekday the clock reports.
  return kDailyEffects[std::clamp(weekday, 0, 6)];
}

}  // namespace

void applyTodaysEffect() {
  // All four go first, because yesterday's bonus may sit under another key: on Wednesday the
  // energy bonus of Tuesday must not stay beside the mine bonus.
  removeKeys(
      {keys::dayForgeBonus.name, keys::dayEnergyBonus.name, keys::dayMineBonus.name, keys::dayGemBonus.name});
  const DailyEffect& today = todaysEffect();
  currentSaveStore().setInt(today.storeKey, today.value);
}

std::string todaysEffectText() {
  const DailyEffect& today = todaysEffect();
  Languages& language = Languages::current();
  return language.textForKey(today.dayKey) + ": " + language.textForKey(today.effectKey);
}
