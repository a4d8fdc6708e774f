/*
 * Works out how far each achievement has come from two counts in the save: a progress counter,
 * which is read here but not written, and a completion count, which claim() raises. An id picks a
 * row of the fixed table, and the row's completion count sets the next target and, for some
 * quests, scales the reward. A claim leaves the progress counter alone, so progress carries over
 * to the next target. claim() neither checks isClaimable() nor pays reward(); both are left to the
 * caller.
 */
#include "game/rules/Quests.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/text/Languages.h"

namespace {

constexpr const char* kTag = "Quests";

enum class Target {
  Linear,   // step * n + step
  Squared,  // step * (n + 1)^2
  Once,     // 1
};

struct Quest {
  const char* name;  // also the key of its completion count
  const char* counter;
  Target target;
  int step;
  int reward;
  bool rewardGrows;  // reward * m, m = the completion count read with default 1
  const char* textKey;
};

// A row's position is its quest id, so moving rows changes what an id means. The name is a key in
// the save: renaming it would start that quest's completion count afresh.
constexpr Quest kQuests[Quests::questCount] = {
    {"TotalLever", keys::questDaysWon.name, Target::Linear, 10, 100, false, "tVictoDay"},
    {"TotalKataLever", keys::questKatanaLevels.name, Target::Linear, 10, 150, false, "tKataLv"},
    {"TotalUpdate", keys::questUpgrades.name, Target::Linear, 10, 500, false, "tUps"},
    {"TotalKill", keys::questKills.name, Target::Squared, 10, 100, false, "tKill"},
    {"TotalCoin", keys::questCoins.name, Target::Squared, 100, 100, false, "tcoin"},
    {"TotalMine", keys::questMined.name, Target::Linear, 10, 100, false, "tMineC"},
    {"TotalGem", keys::questGems.name, Target::Linear, 5, 150, false, "tGem"},
    {"TotalDayLogin", keys::questLoginDays.name, Target::Linear, 3, 500, false, "tDayLog"},
    {"LongestSurviveEasy", keys::questSurviveEasy.name, Target::Linear, 20, 300, true, "lDay1"},
    {"LongestSurviveHard", keys::questSurviveHard.name, Target::Linear, 20, 500, true, "lDay2"},
    {"LongestSurviveHell", keys::questSurviveHell.name, Target::Linear, 20, 800, true, "lDay3"},
    {"TotalAdsWatched", keys::questAdsWatched.name, Target::Linear, 5, 500, true, "watchedAd"},
    {"RateGame", keys::questRated.name, Target::Once, 1, 1000, false, "qRate"},
};
// Must stay the position of the "RateGame" row in the table.
constexpr int kRateQuest = 12;

const Quest* findQuest(int id, const char* operation) {
  if (id >= 0 && id < Quests::questCount) return &kQuests[id];
  engine::logLine(engine::LogLevel::Warning, kTag, formatText("%s: no quest %d", operation, id));
  return nullptr;
}

// Computed in double so that a large completion count cannot overflow an int. With step 10 and 2
// completions, Linear gives 10 * 2 + 10 = 30 and Squared gives 10 * 3 * 3 = 90.
double targetFor(const Quest& quest, int completions) {
  const double n = completions;
  switch (quest.target) {
    case Target::Linear:
      return quest.step * n + quest.step;
    case Target::Squared:
      return quest.step * (n + 1) * (n + 1);
    case Target::Once:
      return 1;
  }
  return 1;
}

// Counts shown in a row are truncated; a huge target must not overflow the conversion.
int truncToInt(float value) {
  // The largest int has no float of its own and would round up to 2^31, which an int cannot hold.
  constexpr float hi = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::clamp(value, -hi, hi));
}

}  // namespace

Quests& Quests::current() {
  return engine::Context::object<Quests>();
}

std::pair<float, float> Quests::progress(int id) {
  const Quest* quest = findQuest(id, "reading a quest's progress");
  if (!quest) return {0.0f, 0.0f};
  const SaveStore& store = currentSaveStore();
  return {static_cast<float>(store.getInt(quest->counter, 0)),
          static_cast<float>(targetFor(*quest, store.getInt(quest->name, 0)))};
}

bool Quests::isClaimable(int id) {
  // progress() gives (0, 0) for an unknown id, which would pass the comparison below as done.
  if (!findQuest(id, "checking whether a quest is done")) return false;
  if (id == kRateQuest && currentSaveStore().getInt(kQuests[id].counter, 0) > 0) return false;
  const auto [current, target] = progress(id);
  return current - target >= 0;
}

int Quests::reward(int id) {
  const Quest* quest = findQuest(id, "pricing a quest's reward");
  if (!quest) return 0;
  if (!quest->rewardGrows) return quest->reward;
  // The product is taken in 64 bits and then clamped, since 800 times a large count exceeds an
  // int. With a base of 300, an absent count pays 300 and a count of 3 pays 900.
  const std::int64_t reward = std::int64_t{quest->reward} * currentSaveStore().getInt(quest->name, 1);
  return static_cast<int>(std::clamp<std::int64_t>(reward, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string Quests::description(int id) {
  const Quest* quest = findQuest(id, "describing a quest");
  if (!quest) return "";
  const auto [current, target] = progress(id);
  const std::string text = Languages::current().textForKey(quest->textKey);
  return formatText("%s\n (%d/%d)", text.c_str(), truncToInt(current), truncToInt(target));
}

void Quests::claim(int id) {
  const Quest* quest = findQuest(id, "claiming a quest");
  if (!quest) return;
  // The raised count moves the next target, and a growing reward with it, so what progress() and
  // reward() return can differ before and after this call.
  addToCounter(quest->name, 1);
}
