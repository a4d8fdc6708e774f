/*
 * Turns a session into a flat record and prints records as comma-separated lines. The record draws
 * on the holdings before the wave, on the session's wave report and ledger, and on the holdings
 * passed in as the day's end. Header and rows walk one shared column list, so a new column is a
 * single entry there and names stay in step with values. Cells are written without quoting, so no
 * name or value may hold a comma or a line break.
 */
#include "game/sim/DayRecord.h"

#include <functional>
#include <numeric>

#include "game/rules/Materials.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/sim/Modes.h"

namespace sim {
namespace {

struct Column {
  std::string name;
  std::function<std::string(const DayRecord&)> value;
};

std::string whole(long long v) {
  return std::to_string(v);
}
std::string real(double v) {
  return formatText("%.2f", v);
}

// Built on the first call and kept for the run. The order of the entries is the order of the
// cells, so one inserted midway shifts the later columns for a reader that goes by position.
const std::vector<Column>& columns() {
  static const std::vector<Column> all = [] {
    std::vector<Column> c = {
        {"day", [](const DayRecord& r) { return whole(r.day); }},
        {"mode", [](const DayRecord& r) { return modeName(r.mode); }},
        {"result", [](const DayRecord& r) { return std::string(r.won ? "win" : "loss"); }},
        {"best_day", [](const DayRecord& r) { return whole(r.bestDay); }},
        {"creeps", [](const DayRecord& r) { return whole(r.creeps); }},
        {"creeps_spawned", [](const DayRecord& r) { return whole(r.creepsSpawned); }},
        {"creep_hp", [](const DayRecord& r) { return real(r.creepHp); }},
        {"creep_damage", [](const DayRecord& r) { return real(r.creepDamage); }},
        {"katanas_owned", [](const DayRecord& r) { return whole(r.katanasOwned); }},
        {"katanas_placed", [](const DayRecord& r) { return whole(r.katanasPlaced); }},
        {"placed_damage", [](const DayRecord& r) { return whole(r.placedDamage); }},
        {"placed_hp", [](const DayRecord& r) { return whole(r.placedHp); }},
        {"owned_damage", [](const DayRecord& r) { return whole(r.ownedDamage); }},
        {"owned_hp", [](const DayRecord& r) { return whole(r.ownedHp); }},
        {"katanas_lost", [](const DayRecord& r) { return whole(r.katanasLost); }},
        {"forged", [](const DayRecord& r) { return whole(r.ledger.forged); }},
        {"sold", [](const DayRecord& r) { return whole(r.ledger.sold); }},
        {"levels_bought", [](const DayRecord& r) { return whole(r.ledger.levelsBought); }},
        {"gems_socketed", [](const DayRecord& r) { return whole(r.ledger.gemsSocketed); }},
        {"rocks_broken", [](const DayRecord& r) { return whole(r.ledger.rocksBroken); }},
        {"ads_watched", [](const DayRecord& r) { return whole(r.ledger.adsWatched); }},
        {"combines", [](const DayRecord& r) { return whole(r.ledger.combines); }},
        {"tower_levels", [](const DayRecord& r) { return whole(r.ledger.towerLevels); }},
    };
    // In the order of Earning, because k indexes both arrays: coins booked under Sales sit in
    // earned[3] and print under "earned_sales". A name left out would be a null pointer, which a
    // std::string can't be built from.
    const char* earnings[kEarningKinds] = {"earned_wave",  "earned_login", "earned_quests",
                                           "earned_sales", "earned_ads",   "earned_tower"};
    // Each function outlives the loop, so it holds its own copy of k.
    for (std::size_t k = 0; k < kEarningKinds; ++k)
      c.push_back({earnings[k], [k](const DayRecord& r) { return whole(r.ledger.earned[k]); }});
    // In the order of Spending, for the same reason.
    const char* spendings[kSpendingKinds] = {"spent_upgrades", "spent_levels", "spent_rooms"};
    for (std::size_t k = 0; k < kSpendingKinds; ++k)
      c.push_back({spendings[k], [k](const DayRecord& r) { return whole(r.ledger.spent[k]); }});
    c.push_back({"balance", [](const DayRecord& r) { return whole(r.balance); }});
    c.push_back({"materials", [](const DayRecord& r) { return whole(r.materials); }});
    c.push_back({"material_weight", [](const DayRecord& r) { return whole(r.materialWeight); }});
    c.push_back({"gems", [](const DayRecord& r) { return whole(r.gems); }});
    // One k indexes the rules' names and the record's values below, so the build stops if the two
    // counts differ.
    static_assert(rules::kPricedUpgrades == kUpgradeCount);
    for (std::size_t k = 0; k < kUpgradeCount; ++k)
      c.push_back({std::string("up_") + rules::kUpgradeNames[k],
                   [k](const DayRecord& r) { return whole(r.upgrades[k]); }});
    c.push_back({"mine_level", [](const DayRecord& r) { return whole(r.mineLevel); }});
    c.push_back({"mine_energy", [](const DayRecord& r) { return whole(r.mineEnergy); }});
    c.push_back({"rooms", [](const DayRecord& r) { return whole(r.rooms); }});
    c.push_back({"missed_taps", [](const DayRecord& r) { return whole(r.ledger.missedTaps); }});
    c.push_back({"stuck_waves", [](const DayRecord& r) { return whole(r.ledger.stuckWaves); }});
    c.push_back({"wave_seconds", [](const DayRecord& r) { return real(r.waveSeconds); }});
    // Four decimals, so that a day run in 0.0042 seconds doesn't print as 0.00.
    c.push_back({"wall_seconds", [](const DayRecord& r) { return formatText("%.4f", r.wallSeconds); }});
    return c;
  }();
  return all;
}

}  // namespace

DayRecord makeDayRecord(const SessionResult& session, const Holdings& after, double wallSeconds) {
  DayRecord r;
  const Holdings& before = session.beforeWave;
  r.day = before.day;
  r.mode = before.mode;
  // Without a wave report these fields keep their defaults, and the row reads as a loss with no
  // creeps.
  if (session.wave) {
    const WaveReport& wave = *session.wave;
    r.won = wave.won;
    r.creeps = wave.creeps;
    r.creepsSpawned = wave.creepsSpawned;
    r.creepHp = wave.creepHp;
    r.creepDamage = wave.creepDamage;
    r.katanasLost = wave.katanasLost;
    r.waveSeconds = wave.gameSeconds;
  }
  r.katanasOwned = static_cast<int>(before.katanas.size());
  for (const KatanaInfo& k : before.katanas) {
    // Owned sums take in the placed katanas too: damage 10 placed and 4 not placed give 14 owned
    // and 10 placed.
    r.ownedDamage += k.damage;
    r.ownedHp += k.hp;
    if (!k.placed()) continue;
    ++r.katanasPlaced;
    r.placedDamage += k.damage;
    r.placedHp += k.hp;
  }
  r.ledger = session.ledger;
  r.balance = after.coins;
  r.bestDay = after.bestDay;
  for (std::size_t m = 0; m < kMaterialCount; ++m) {
    r.materials += after.materials[m];
    // Three pieces of weight 5 and two of weight 10 add 5 to the materials and 35 to the weight.
    r.materialWeight += after.materials[m] * materials::kForgeWeights[m];
  }
  r.gems = static_cast<int>(after.freeGems.size());
  r.upgrades = after.upgrades;
  r.mineLevel = after.mineLevel;
  r.mineEnergy = after.energy;
  // The first room isn't among the extra ones, so none extra still gives 1.
  r.rooms = after.extraRooms + 1;
  r.wallSeconds = wallSeconds;
  return r;
}

std::string dayTableHeader() {
  std::string line;
  // An empty line marks the first column, which works because the first name isn't empty.
  for (const Column& c : columns()) line += (line.empty() ? "" : ",") + c.name;
  return line;
}

std::string dayTableRow(const DayRecord& record) {
  std::string line;
  // A flag instead of the header's test: if the first cell were empty, the line would still be
  // empty at the second and its comma would be lost.
  bool first = true;
  for (const Column& c : columns()) {
    if (!first) line += ',';
    line += c.value(record);
    first = false;
  }
  return line;
}

}  // namespace sim
