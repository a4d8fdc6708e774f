// Runs a scenario script against a headless game: the services it drives, and the run itself.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/script.h"

namespace engine {
class Audio;
class FixedDevice;
class ManualClock;
class Node;
class Random;
class Stage;
class Store;
}  // namespace engine

namespace engine::script {

struct ScriptServices {
  Stage* stage = nullptr;
  Store* store = nullptr;
  ManualClock* clock = nullptr;
  FixedDevice* device = nullptr;
  Random* random = nullptr;
  Audio* audio = nullptr;
  // The links the game asked the host to open since the last call; a run that opens nothing for
  // real keeps them for `expect opened`.
  std::function<std::vector<std::string>()> takeOpenedLinks;
  std::function<void(int width, int height)> setScreen;
  // Starts the game as the platform does: native entry, launch hook, first scene.
  std::function<void()> launch;
};

// Exit statuses of a run.
inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kUnreadable = 2;

// Reads and runs a script file of any length, a line at a time; a file with a line that cannot be
// read (script_file.h) runs nothing. Prints echoes, dumps and last the summary line to out, FAIL
// and ERROR lines to err. Returns the exit status.
int runScriptFile(const std::string& path, ScriptServices services, std::ostream& out, std::ostream& err);
int runScript(const Script& script, const std::string& displayName, const std::string& baseFolder,
              ScriptServices services, std::ostream& out, std::ostream& err);

// The nodes of the running scene that a selector picks, in drawing order (back to front).
std::vector<Node*> matchAll(Node& root, const Selector& selector);
// The one node a selector picks (the K-th, or the front-most), or null.
Node* matchOne(Node& root, const Selector& selector);

}  // namespace engine::script
