// --simulate: plays days headless as a policy would, one run per mode, and writes the day table and
// the summary into the folder --out names.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "game/save/StoreKeys.h"
#include "game/sim/Modes.h"
#include "game/sim/Policy.h"
#include "game/sim/ProgressLine.h"
#include "game/sim/RunSummary.h"
#include "game/sim/Simulation.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/simulation_plan.h"
#include "platform/run/simulation_run.h"

namespace platform {
namespace {

std::string policyList() {
  std::string names;
  for (const std::string& name : sim::policyNames()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// The store a mode's run starts from: a fresh one, or a copy of the save.
std::unique_ptr<engine::Store> startingStore(const std::map<std::string, engine::StoredValue>* save) {
  // Every run plays on memory alone, so the player's save file is not touched by the days
  // simulated.
  auto store = engine::Store::inMemory();
  if (save) store->replaceAll(*save);
  return store;
}

// The modes to run, or nothing after a message: the one asked for, else the save's own, else all.
std::optional<std::vector<int>> modesToRun(const Options& o,
                                           const std::map<std::string, engine::StoredValue>* save) {
  if (o.mode) {
    const auto mode = sim::modeNamed(*o.mode);
    if (!mode) {
      std::cerr << "tamahagane: --mode takes easy, hard or hell\n";
      return std::nullopt;
    }
    if (save) {
      std::cerr
          << "tamahagane: --mode starts a fresh game; a save keeps its own mode, so leave out one of them\n";
      return std::nullopt;
    }
    return std::vector<int>{*mode};
  }
  if (!save) return sim::allModes();
  const auto found = save->find(keys::gameMode.name);
  // A missing key or a value of another type gives null, and a number that names no mode is
  // refused below; all three cases fall back to easy.
  const int* stored = found == save->end() ? nullptr : std::get_if<std::int32_t>(&found->second);
  return std::vector<int>{stored && !sim::modeName(*stored).empty() ? *stored : sim::kEasy};
}

}  // namespace

int simulateSeed(const SimulationPlan& plan, std::uint32_t seed, const std::filesystem::path& folder,
                 bool quiet) {
  const Options& o = plan.options;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream table(folder / "days.csv");
  // The error code is tested rather than the return value, because create_directories also returns
  // false when the folder is already there.
  if (ec || !table) {
    std::cerr << "tamahagane: cannot write into " << folder.string() << "\n";
    return kExitFailure;
  }
  table << sim::dayTableHeader() << "\n";

  int status = kExitOk;
  std::string summaries;
  for (int mode : plan.modes) {
    // Each mode gets a new run from the same starting store and seed, so what one mode earns or
    // spends cannot reach the next.
    auto run = makeSimulationRun(startingStore(plan.save ? &*plan.save : nullptr), seed, assetFolders(o));
    if (!run) return kExitFailure;
    // load names no store, so this line has to stay after the run is made.
    sim::RunSummary summary(load(keys::extraRooms) + 1);
    sim::ProgressLine progress(std::cerr, ::isatty(STDERR_FILENO) == 1, sim::modeName(mode), *o.simulateDays);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    sim::Simulation simulation(simulationServices(*run), *plan.policy, mode, plan.times, plan.habits);
    const sim::RunEnd end = simulation.run(*o.simulateDays, [&](const sim::DayRecord& day) {
      // Flushed after each day, so a long run that is interrupted still leaves the rows of the
      // days it finished.
      table << sim::dayTableRow(day) << "\n" << std::flush;
      summary.add(day);
      if (!quiet) progress.update(summary.days(), summary.wins(), elapsed());
    });
    if (!quiet) progress.finish();
    if (end != sim::RunEnd::DaysPlayed && !quiet) {
      std::cerr << "tamahagane: " << sim::modeName(mode) << " stopped after " << summary.days()
                << " days: " << sim::runEndName(end) << "\n";
    }
    // Of the early ends, only this one makes the command fail; a destroyed core, for example, is a
    // result like any other. The loop goes on with the remaining modes either way.
    if (end == sim::RunEnd::NoDungeon) status = kExitFailure;
    if (const auto kept = keptSavePath(plan, mode); kept && !keepSave(run->store(), *kept))
      status = kExitFailure;
    // The separator comes before each entry, so the list ends without a comma, as JSON requires.
    summaries += (summaries.empty() ? "\n  " : ",\n  ") + summary.json(mode, end, elapsed());
  }

  std::ofstream json(folder / "summary.json");
  json << "{\n  \"policy\": \"" << plan.policy->name() << "\",\n  \"seed\": " << seed
       << ",\n  \"days_asked\": " << *o.simulateDays << ",\n"
       << settingsJson(plan) << "  \"modes\": [" << summaries << "\n  ]\n}\n";
  // The table is tested again here because a write may fail long after the file was opened, for
  // instance on a full disk.
  if (!json || !table) {
    std::cerr << "tamahagane: cannot write into " << folder.string() << "\n";
    return kExitFailure;
  }
  if (!quiet)
    std::cerr << "tamahagane: wrote " << (folder / "days.csv").string() << " and "
              << (folder / "summary.json").string() << "\n";
  return status;
}

int runSimulation(const Options& o) {
  // The plan keeps a reference to the options, which must outlive it. The days asked and the
  // output folder are read later without a test, so both must be set before this is called.
  SimulationPlan plan{o, sim::makePolicy(o.policy.value_or("greedy")), std::nullopt, {}, {}, {}, {}, {}};
  if (!plan.policy) {
    std::cerr << "tamahagane: --policy takes " << policyList() << "\n";
    return kExitUsage;
  }
  if (o.savePath) {
    auto opened = openSave(o);
    if (!opened) return kExitFailure;
    // The snapshot is all that is kept: the opened store closes at the end of this block, before
    // any day is played.
    plan.save = opened->snapshot();
  }
  const auto modes = modesToRun(o, plan.save ? &*plan.save : nullptr);
  if (!modes) return kExitUsage;
  plan.modes = *modes;
  // Needs plan.modes, from which it works out the names of the kept saves. It also comes before a
  // sweep forks, so that each child process inherits the rules in force.
  if (!readPlayerAndRules(plan)) return kExitUsage;
  if (o.seeds) return sweepSeeds(plan);
  // A seed drawn at random is written into summary.json, so the run can be repeated with it.
  return simulateSeed(plan, o.seed ? *o.seed : std::random_device{}(), *o.out, false);
}

}  // namespace platform
