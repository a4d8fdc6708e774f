/*
 * Plays one wave from the start button to the closed result panel and reports how it went. play
 * reads the save before the press, ticks the game until the result panel shows, and gets the win,
 * the creeps spawned, the katanas lost and the coins earned by comparing the save with those first
 * readings. During the ticks watchCreeps adds the creeps it has not seen yet to the report; after
 * a loss countCreepsToCome adds those that never spawned. The wave's coins must be booked before
 * closeResult runs, since that may earn the advertisement's coins, which go under a heading of
 * their own.
 */
#include "game/sim/WaveFight.h"

#include "engine/core/node.h"
#include "engine/core/stage.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/CreepRecords.h"
#include "game/rules/CreepState.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/sim/Holdings.h"
#include "game/sim/Prompts.h"

namespace sim {
namespace {

constexpr int kCreepTag = 1, kBossTag = 2, kCheckpointTag = 3;
// The first checkpoint's name; the checkpoints stand in the layer the creeps walk in.
constexpr const char* kFirstCheckpoint = "1";
// Creeps walk for seconds before anything can kill them, so a look four times a second sees each.
constexpr int kTicksBetweenLooks = 15;
// The result panel grows for 0.4 s; the room a boss wave opens comes through a fade of 1 s.
constexpr double kResultGrowSeconds = 0.5;
constexpr double kUnlockFadeSeconds = 1.2;

// Adds a creep's hit points and attack, read from its record, to the wave's.
void addCreep(const std::string& record, WaveReport& report) {
  // A record that does not parse adds nothing to the sums, though its creep still counts in
  // report.creeps.
  const std::optional<CreepState> state = CreepState::parse(record, "counting the creeps");
  if (!state) return;
  report.creepDamage += state->attack;
  report.creepHp += state->maxHp;
}

}  // namespace

std::optional<WaveReport> WaveFight::play() {
  TouchDriver& hands = turn_.hands;
  const int ownedBefore = static_cast<int>(readHoldings().katanas.size());
  const int winsBefore = load(keys::questDaysWon);
  const int creepsBefore = load(keys::creepsBuilt);
  const int day = load(keys::day);
  const int coinsBefore = turn_.coins();

  if (!turn_.press({dungeon::names::kMenuButton, dungeon::kMenuStart}, "start the wave", 0))
    return std::nullopt;
  // The press can land without a wave starting, so the visible in-wave node is taken as the proof
  // that one did.
  engine::Node* inWave = hands.find({dungeon::names::kInWave});
  if (!inWave || !inWave->isVisible()) return std::nullopt;
  engine::Node* checkpoint = hands.find({kFirstCheckpoint, kCheckpointTag});
  engine::Node* result = hands.find({dungeon::names::kResult});
  if (!checkpoint || !checkpoint->parent() || !result) {
    turn_.missed("find the creeps' layer and the result panel");
    return std::nullopt;
  }
  // Handles are kept across the ticks instead of pointers, and each get() below is tested for null
  // before use.
  const engine::Handle<engine::Node> creepLayer(checkpoint->parent()->self());
  const engine::Handle<engine::Node> panel(result->self());

  WaveReport report;
  const std::uint64_t startTick = hands.services().stage->tickCount();
  // A look every 15 ticks is four a second, so a second has 60 ticks and the 600 s allowed come to
  // about 36000.
  const auto mostTicks = static_cast<std::uint64_t>(kMostWaveSeconds / engine::Stage::kTickSeconds);
  // Ids left from an earlier wave would keep creeps with the same ids out of this wave's sums.
  seen_.clear();
  for (std::uint64_t t = 0;; ++t) {
    engine::Node* shown = panel.get();
    if (!shown || shown->isVisible()) break;
    // A stuck wave returns at once: its coins are not booked, its panel is not closed, and the
    // report holds only the sums gathered so far.
    if (t >= mostTicks) {
      report.stuck = true;
      return report;
    }
    if (t % kTicksBetweenLooks == 0)
      if (engine::Node* layer = creepLayer.get()) watchCreeps(*layer, report);
    hands.tick();
  }
  report.gameSeconds =
      static_cast<double>(hands.services().stage->tickCount() - startTick) * engine::Stage::kTickSeconds;
  hands.wait(kResultGrowSeconds);

  report.won = load(keys::questDaysWon) > winsBefore;
  report.creepsSpawned = load(keys::creepsBuilt) - creepsBefore;
  report.creeps = report.creepsSpawned;
  // With 20 creeps planned and 12 spawned, creeps starts at 12 and the 8 to come raise it to 20,
  // while creepsSpawned stays 12.
  if (!report.won) countCreepsToCome(day, report);
  report.katanasLost = ownedBefore - static_cast<int>(readHoldings().katanas.size());
  report.gameOver = !report.won && load(keys::extraRooms) >= days::kMostExtraRooms;
  turn_.ledger.earn(Earning::Wave, turn_.coins() - coinsBefore);
  if (!report.gameOver) closeResult();
  return report;
}

void WaveFight::watchCreeps(const engine::Node& creepLayer, WaveReport& report) {
  for (const auto& child : creepLayer.children()) {
    if (child->tag() != kCreepTag && child->tag() != kBossTag) continue;
    const std::string& name = child->name();
    // The id is the name up to its first bar, or the whole name if it has none. The rest of the
    // name may change between looks without the creep being added twice.
    const std::string id = name.substr(0, name.find('|'));
    if (seen_.insert(id).second) addCreep(name, report);
  }
}

void WaveFight::countCreepsToCome(int day, WaveReport& report) const {
  const int mode = load(keys::gameMode);
  // Counts down to the last creep, as isBossSpawn is asked by the number still left. If as many
  // spawned as were planned, or more, nothing is added.
  for (int left = days::creepCountForDay(day) - report.creepsSpawned; left > 0; --left) {
    addCreep(CreepRecords::creepRecord(0, CreepRecords::strengthFor(day, days::isBossSpawn(day, left), mode)),
             report);
    ++report.creeps;
  }
}

bool WaveFight::closeResult() {
  // The rating request of day 50 lies over the result panel.
  answerPrompts(turn_, mode_);
  // Read before the panel is closed, so that a room opened by the closing shows as a difference
  // below.
  const int roomsBefore = load(keys::extraRooms);
  // The advertisement's button closes the panel as the confirm button does, and pays besides.
  engine::Node* ad =
      turn_.hands.find({dungeon::names::kResult, dungeon::kTagAdReward, dungeon::names::kResult});
  if (ad && turn_.watchesAd(AdPlace::Wave) && turn_.hands.reachable(*ad)) {
    const int coinsBefore = turn_.coins();
    if (!turn_.press(*ad, "watch the wave's advertisement", 0.15)) return false;
    // watchesAd reads this count, so it bears on whether the player watches the next
    // advertisement.
    ++turn_.ledger.adsWatched;
    turn_.ledger.earn(Earning::Ads, turn_.coins() - coinsBefore);
  } else if (!turn_.press({dungeon::names::kResult, dungeon::kTagHide, dungeon::names::kResult},
                          "confirm the result", 0.15)) {
    return false;
  }
  if (load(keys::extraRooms) == roomsBefore) return true;
  turn_.hands.wait(kUnlockFadeSeconds);
  if (!turn_.hands.waitForScene("dungeon")) return false;
  turn_.hands.wait(Turn::kSettleSeconds);
  answerPrompts(turn_, mode_);
  return true;
}

}  // namespace sim
