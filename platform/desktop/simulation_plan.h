// What every seed of a balance simulation shares (the policy, the save it starts from, the modes),
// one seed's run, and many seeds side by side.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "game/rules/RulesFile.h"
#include "game/sim/PlayerSettings.h"
#include "game/sim/Policy.h"
#include "platform/desktop/options.h"

namespace platform {

struct SimulationPlan {
  const Options& options;
  std::unique_ptr<sim::Policy> policy;
  std::optional<std::map<std::string, engine::StoredValue>> save;
  std::vector<int> modes;
  rules::RuleOverrides rules;
  sim::SessionTimes times;
  std::vector<std::string> neverBuy;
  sim::PlayHabits habits;
};

// The rules file, the player's settings and the save to keep, from the command line, into the plan
// (the rules into force for this process); false after a message when one of them does not fit.
bool readPlayerAndRules(SimulationPlan& plan);
// The plan's rules and player settings as lines of a summary's JSON object, each ending in ",\n".
std::string settingsJson(const SimulationPlan& plan);
// Where the last day of a mode's run is kept, or nothing when no --keep-save.
std::optional<std::filesystem::path> keptSavePath(const SimulationPlan& plan, int mode);
// Writes the store into a new save file there; false after a message.
bool keepSave(const engine::Store& store, const std::filesystem::path& path);

// Plays every mode of the plan with the seed and writes days.csv and summary.json into the folder;
// the exit status. A seed of a sweep runs quietly: no progress line, no word on how each mode ended.
int simulateSeed(const SimulationPlan& plan, std::uint32_t seed, const std::filesystem::path& folder,
                 bool quiet);
// Plays the seeds of --seeds, as many at once as --jobs says, each in a process of its own, and
// writes the summary over them.
int sweepSeeds(const SimulationPlan& plan);

}  // namespace platform
