// The kill test: runs the real game headless through a flow script, kills it (SIGKILL, as a crash
// or a power cut would) right after each of its commits in turn, and checks the save every kill
// leaves: each listed katana has a record, each placed katana is listed, and the flow's progress
// (a day, a room, a login) is stored exactly when its payment is, together with what goes with it.
//   kill_test GAME_BINARY FLOW.scn...
// A flow's "store set" lines make the save it starts from; a comment line
//   # kill-check progress=KEY paid=KEY [with=KEY,KEY...]
// names the keys to compare with the save the whole flow leaves. The last line printed is
// "N passed, M failed", one count per flow.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"

// The environment of this process, which runGame copies for each game it starts.
extern char** environ;

namespace fs = std::filesystem;
using engine::StoredValue;
using Save = std::map<std::string, StoredValue>;

namespace {

// Carries the number of the commit to die after, counted from 1, to the game through its
// environment.
constexpr const char* kKillVariable = "TAMAHAGANE_TEST_KILL_AT_COMMIT";

// What readFlow takes from one script. progress and paid are required; with may stay empty.
struct Flow {
  std::string name;
  std::string setup, steps;  // the script's store lines, and everything else
  std::string progress, paid;
  std::vector<std::string> with;
};

// Empty text gives no items and a separator at the end adds none, but one in the middle does:
// "a||b|" gives "a", "" and "b". Callers that read lists from a save therefore skip empty items.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, separator)) items.push_back(item);
  return items;
}

// Sorts the script's lines into two scripts, wherever they stand: store lines go to setup, the
// rest to steps, each in their own order. Returns nothing, with the reason in error, when the file
// cannot be read or names no progress or paid key.
std::optional<Flow> readFlow(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  Flow flow;
  flow.name = file.stem().string();
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("store set ") || line.starts_with("store remove ")) {
      flow.setup += line + "\n";
      continue;
    }
    flow.steps += line + "\n";
    if (!line.starts_with("# kill-check ")) continue;
    // The prefix "# kill-check " is 13 characters long. Words may come in any order, and unknown
    // ones are ignored.
    for (const std::string& word : split(line.substr(13), ' ')) {
      if (word.starts_with("progress=")) flow.progress = word.substr(9);
      if (word.starts_with("paid=")) flow.paid = word.substr(5);
      if (word.starts_with("with=")) flow.with = split(word.substr(5), ',');
    }
  }
  if (flow.progress.empty() || flow.paid.empty()) {
    error = file.string() + " has no \"# kill-check progress=KEY paid=KEY\" line";
    return std::nullopt;
  }
  return flow;
}

// Runs the game on a script and a save; the wait status, or -1 when it could not be started.
int runGame(const std::string& binary, const fs::path& script, const fs::path& save, long killAt) {
  // The strings own the bytes that envp and args point into, so each vector must be complete
  // before pointers into it are taken: a later push_back could move them. A kill variable
  // inherited from the caller is dropped, so a run with killAt 0 is never told to die.
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v)
    if (!std::string_view(*v).starts_with(std::string(kKillVariable) + "=")) variables.emplace_back(*v);
  if (killAt > 0) variables.push_back(std::string(kKillVariable) + "=" + std::to_string(killAt));
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {binary,          "--headless", "--script",
                                   script.string(), "--save",     save.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The child's output and errors go to /dev/null, which leaves only this test's own lines on the
  // terminal.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, binary.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  // posix_spawn returns an error number instead of setting errno. Waiting here also means the game
  // has ended before the caller opens its save.
  if (spawned != 0 || ::waitpid(child, &status, 0) != child) return -1;
  return status;
}

// Rules out -1 first, since that is runGame's own mark and no wait status. A game that dies by
// another signal, such as SIGSEGV, does not count as killed.
bool killed(int status) {
  return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::optional<Save> readSave(const fs::path& file) {
  engine::StoreOpenError why;
  auto store = engine::Store::open(file.string(), why);
  if (!store) return std::nullopt;
  return store->snapshot();
}

// An absent key gives nullopt, which equals another absent key and differs from every stored
// value, so a key that appears or vanishes counts as a change.
std::optional<StoredValue> valueOf(const Save& save, const std::string& key) {
  const auto it = save.find(key);
  return it == save.end() ? std::nullopt : std::optional<StoredValue>(it->second);
}

// An absent key and a value that is not text both read as "", so brokenInvariants treats a katana
// with either as having no record.
std::string textOf(const Save& save, const std::string& key) {
  const auto value = valueOf(save, key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

// Everything wrong with one save, one line each.
std::vector<std::string> brokenInvariants(const Flow& flow, const Save& save, const Save& before,
                                          const Save& after) {
  std::vector<std::string> broken;
  std::vector<std::string> listed;
  for (const std::string& id : split(textOf(save, "kListID"), '|')) {
    if (id.empty()) continue;
    listed.push_back(id);
    if (textOf(save, id).empty()) broken.push_back("katana " + id + " is listed but has no record");
  }
  for (const std::string& placement : split(textOf(save, "kListKataPos"), '|')) {
    // Cuts at the last dash, so "Kt1-2" gives "Kt1" and an id with dashes of its own stays whole.
    // Without a dash the whole text is the id.
    const std::string id = placement.substr(0, placement.rfind('-'));
    if (!placement.empty() && std::find(listed.begin(), listed.end(), id) == listed.end())
      broken.push_back("katana " + id + " is placed but not listed");
  }
  // The two are measured from opposite ends: progress has advanced once it differs from the
  // starting save, while the payment is made only when it equals the final one. With a room going
  // 3 to 4 and coins 10 to 7, a save holding 4 and 10 is unpaid progress, and one holding 3 and 7
  // is a payment for nothing.
  const bool advanced = valueOf(save, flow.progress) != valueOf(before, flow.progress);
  const bool paid = valueOf(save, flow.paid) == valueOf(after, flow.paid);
  if (advanced && !paid) broken.push_back(flow.progress + " advanced but " + flow.paid + " was not paid");
  if (!advanced && paid) broken.push_back(flow.paid + " was paid but " + flow.progress + " did not advance");
  // These keys are compared only once progress has advanced; before that they may hold anything.
  for (const std::string& key : flow.with)
    if (advanced && valueOf(save, key) != valueOf(after, key))
      broken.push_back(flow.progress + " advanced but " + key + " is not yet what the flow leaves");
  return broken;
}

struct Outcome {
  // The highest commit at which a run was killed, or 0 when none was.
  int commits = 0;
  std::vector<std::string> failures;
};

// Kills the flow after commit 1, 2, ... (a few at once) until a run ends by itself.
Outcome killAtEveryCommit(const std::string& binary, const Flow& flow, const fs::path& folder,
                          const Save& before, const Save& after) {
  // Half the hardware threads, kept within 2 to 8: 12 threads give 6 runs, and an unknown count,
  // reported as 0, gives 2.
  const unsigned parallel = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
  Outcome outcome;
  // The number of commits is not known beforehand, so batches go on until a run outlives its kill
  // point. With 4 at once and 10 commits, the batches start at 1, 5 and 9, and the run for commit
  // 11 ends the search.
  for (long first = 1;; first += parallel) {
    std::vector<int> statuses(parallel, -1);
    std::vector<std::thread> runs;
    for (unsigned i = 0; i < parallel; ++i) {
      // Each run works on its own copy of base.db and writes its own element of statuses, so the
      // threads need no lock. i is captured by value because the loop changes it; the references
      // stay valid because every thread is joined within the batch.
      runs.emplace_back([&, i] {
        const fs::path save = folder / ("kill-" + std::to_string(first + i) + ".db");
        fs::copy_file(folder / "base.db", save);
        statuses[i] = runGame(binary, folder / "flow.scn", save, first + static_cast<long>(i));
      });
    }
    for (std::thread& run : runs) run.join();
    for (unsigned i = 0; i < parallel; ++i) {
      const long at = first + static_cast<long>(i);
      // Status 0 means the flow finished with fewer commits than this. Other endings are recorded
      // as failures, and both stop the search, so later runs of the batch are not looked at.
      if (!killed(statuses[i])) {
        if (statuses[i] != 0)
          outcome.failures.push_back("the run to be killed at commit " + std::to_string(at) +
                                     " ended with status " + std::to_string(statuses[i]));
        return outcome;
      }
      outcome.commits = static_cast<int>(at);
      const std::optional<Save> save = readSave(folder / ("kill-" + std::to_string(at) + ".db"));
      if (!save) {
        outcome.failures.push_back("killed at commit " + std::to_string(at) + ": the save does not open");
        continue;
      }
      for (const std::string& line : brokenInvariants(flow, *save, before, after))
        outcome.failures.push_back("killed at commit " + std::to_string(at) + ": " + line);
    }
  }
}

// Makes base.db with the setup script, runs the flow undisturbed on a copy for the save to compare
// with, then kills it commit by commit. Without both saves the kills are skipped and outcome keeps
// 0 commits.
std::vector<std::string> checkFlow(const std::string& binary, const Flow& flow, Outcome& outcome) {
  std::string pattern = (fs::temp_directory_path() / ("tg-kill-" + flow.name + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) return {"cannot make a temporary folder"};
  const fs::path folder = pattern;
  // Each stream is a temporary that closes at the end of its statement, so the scripts are on disk
  // before the game reads them.
  std::ofstream(folder / "setup.scn") << flow.setup;
  std::ofstream(folder / "flow.scn") << flow.steps;
  std::vector<std::string> failures;
  std::optional<Save> before, after;
  if (runGame(binary, folder / "setup.scn", folder / "base.db", 0) != 0 ||
      !(before = readSave(folder / "base.db"))) {
    failures.push_back("the starting save could not be made");
  } else {
    // The flow changes the save it runs on, and base.db must stay as it is to be the start of
    // every killed run.
    fs::copy_file(folder / "base.db", folder / "whole.db");
    if (runGame(binary, folder / "flow.scn", folder / "whole.db", 0) != 0 ||
        !(after = readSave(folder / "whole.db")))
      failures.push_back("the flow does not pass when nothing kills it");
  }
  if (after) {
    if (valueOf(*after, flow.progress) == valueOf(*before, flow.progress))
      failures.push_back("the flow never advances " + flow.progress);
    // The final save is compared with itself here, so what this can find is a broken katana list
    // or a payment without progress.
    for (const std::string& line : brokenInvariants(flow, *after, *before, *after))
      failures.push_back("after the whole flow: " + line);
    outcome = killAtEveryCommit(binary, flow, folder, *before, *after);
    failures.insert(failures.end(), outcome.failures.begin(), outcome.failures.end());
  }
  // With an error code, a failed clean-up does not throw and the results are still returned.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: kill_test GAME_BINARY FLOW.scn...\n";
    return 2;
  }
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  int passed = 0, failed = 0;
  for (int i = 2; i < argc; ++i) {
    std::string error;
    const std::optional<Flow> flow = readFlow(argv[i], error);
    Outcome outcome;
    // A flow that cannot be read counts as failed, with the reason as its only line.
    const std::vector<std::string> failures = flow ? checkFlow(argv[1], *flow, outcome) : std::vector{error};
    const std::string name = flow ? flow->name : argv[i];
    std::cout << (failures.empty() ? "ok   " : "FAIL ") << name << ": killed at each of " << outcome.commits
              << " commits, " << failures.size() << " broken invariants\n";
    for (const std::string& line : failures) std::cout << "     " << line << "\n";
    ++(failures.empty() ? passed : failed);
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
