// --simulate with --seeds: one process per seed, as many at once as there are cores (or --jobs),
// each writing its own tables into DIR/seed-N/; then the bands over them from those tables.
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "game/save/RecordFields.h"
#include "game/sim/RunSummary.h"
#include "game/sim/SeedSweep.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/simulation_plan.h"

namespace platform {
namespace {

std::filesystem::path seedFolder(const std::filesystem::path& out, std::uint32_t seed) {
  return out / ("seed-" + std::to_string(seed));
}

// Nothing is returned only when the file does not open; an empty file gives an empty string.
std::optional<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The modes of a seed's summary whose run ended with the core destroyed.
std::vector<std::string> gameOverModes(const std::string& summary) {
  rapidjson::Document doc;
  doc.Parse(summary.c_str());
  std::vector<std::string> modes;
  // A summary that does not parse gives an empty list, so its runs count as not ended by a
  // destroyed core. HasMember has to come before the brackets, because rapidjson asserts on a
  // member that is not there.
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("modes") || !doc["modes"].IsArray())
    return modes;
  for (const auto& mode : doc["modes"].GetArray()) {
    if (!mode.IsObject() || !mode.HasMember("end") || !mode["end"].IsString() || !mode.HasMember("mode") ||
        !mode["mode"].IsString())
      continue;
    if (std::string(mode["end"].GetString()) == sim::runEndName(sim::RunEnd::GameOver))
      modes.emplace_back(mode["mode"].GetString());
  }
  return modes;
}

// Adds a seed's runs to the sweep; false after a message when its tables do not read.
bool addSeed(sim::SeedSweep& sweep, const std::filesystem::path& folder, std::uint32_t seed) {
  const auto table = readText(folder / "days.csv");
  const auto summary = readText(folder / "summary.json");
  // This word stays in the message when a file cannot be opened, as readDayTable is then not
  // called to replace it.
  std::string error = "missing";
  auto runs = table && summary ? sim::readDayTable(*table, seed, error) : std::nullopt;
  if (!runs) {
    std::cerr << "tamahagane: seed " << seed << ": " << (folder / "days.csv").string() << ": " << error
              << "\n";
    return false;
  }
  const std::vector<std::string> over = gameOverModes(*summary);
  for (sim::SeedRun& run : *runs) {
    // The end of a run is taken from the summary and matched to the runs of the day table by the
    // name of the mode.
    run.gameOver = std::find(over.begin(), over.end(), run.mode) != over.end();
    sweep.add(std::move(run));
  }
  return true;
}

// Runs every seed in a child process, at most `jobs` at once; the status of each seed.
std::map<std::uint32_t, int> playSeeds(const SimulationPlan& plan, int jobs) {
  const SeedRange range = *plan.options.seeds;
  const std::filesystem::path out(*plan.options.out);
  // Both ends count: seeds 3 to 7 make 5. The sum is done in 64 bits, as the full range of 32-bit
  // seeds is one more than 32 bits can hold.
  const std::uint64_t total = static_cast<std::uint64_t>(range.last) - range.first + 1;
  std::map<pid_t, std::uint32_t> running;
  std::map<std::uint32_t, int> statuses;
  // Wider than a seed so that the loop can end: after the seed 4294967295 it becomes 4294967296,
  // where a 32-bit counter would return to 0 and start again.
  std::uint64_t next = range.first;
  const auto start = std::chrono::steady_clock::now();
  while (next <= range.last || !running.empty()) {
    while (next <= range.last && static_cast<int>(running.size()) < jobs) {
      const auto seed = static_cast<std::uint32_t>(next++);
      // Text still in the stdio buffers would be copied into the child by fork and printed twice.
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        const int status = simulateSeed(plan, seed, seedFolder(out, seed), true);
        // _exit does not flush stdio or run exit handlers, so the flush is done by hand and the
        // handlers are left to the parent. The child must end here, or it would go on to start
        // seeds itself.
        std::fflush(nullptr);
        ::_exit(status);
      }
      if (child < 0) {
        std::cerr << "tamahagane: cannot start the run of seed " << seed << "\n";
        statuses[seed] = kExitFailure;
        // A seed that could not start is recorded as failed and not tried again; the loop moves on
        // to the next.
        continue;
      }
      running[child] = seed;
    }
    // With no child left, as when the last forks all failed, there is nothing to wait for.
    if (running.empty()) break;
    int wstatus = 0;
    // Waits for whichever child ends first, so a slow seed does not hold up the others: its end
    // frees a place that the inner loop fills.
    const pid_t done = ::waitpid(-1, &wstatus, 0);
    if (done < 0) break;
    const auto found = running.find(done);
    if (found == running.end()) continue;
    // A child killed by a signal has no exit status of its own and counts as a failure.
    statuses[found->second] = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : kExitFailure;
    running.erase(found);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cerr << "tamahagane: seeds done " << statuses.size() << "/" << total << " ("
              << static_cast<int>(seconds) << " s)\n";
  }
  return statuses;
}

}  // namespace

int sweepSeeds(const SimulationPlan& plan) {
  const Options& o = plan.options;
  const std::filesystem::path out(*o.out);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::cerr << "tamahagane: cannot write into " << out.string() << "\n";
    return kExitFailure;
  }
  // hardware_concurrency may return 0 when it cannot tell, and a limit of 0 would start no seed at
  // all.
  const int jobs = o.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  const auto start = std::chrono::steady_clock::now();
  const std::map<std::uint32_t, int> statuses = playSeeds(plan, jobs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int status = kExitOk;
  sim::SeedSweep sweep;
  // The map is ordered by seed, so the seeds are added in the same order whichever finished first.
  for (const auto& [seed, seedStatus] : statuses) {
    if (seedStatus != kExitOk) status = kExitFailure;
    // A failed seed is still read, since a run that ends without a dungeon fails but writes both
    // its tables. One bad seed makes the sweep fail, yet the bands are written from the rest.
    if (!addSeed(sweep, seedFolder(out, seed), seed)) status = kExitFailure;
  }
  std::ofstream bands(out / "bands.csv");
  bands << sweep.bandsTable();
  std::ofstream json(out / "sweep.json");
  // settingsJson ends with a comma and a line break, so another member has to follow it.
  json << "{\n  \"policy\": \"" << plan.policy->name() << "\",\n  \"first_seed\": " << o.seeds->first
       << ",\n  \"last_seed\": " << o.seeds->last << ",\n  \"days_asked\": " << *o.simulateDays << ",\n"
       << settingsJson(plan) << "  \"jobs\": " << jobs
       << ",\n  \"wall_seconds\": " << formatText("%.2f", seconds) << ",\n  \"modes\": " << sweep.json()
       << "\n}\n";
  if (!bands || !json) {
    std::cerr << "tamahagane: cannot write into " << out.string() << "\n";
    return kExitFailure;
  }
  std::cerr << "tamahagane: wrote " << statuses.size() << " seeds into " << out.string() << ", with "
            << (out / "bands.csv").string() << " and " << (out / "sweep.json").string() << "\n";
  return status;
}

}  // namespace platform
