// The command line of the game binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace platform {

struct WindowSize {
  int width = 0, height = 0;
};

struct SeedRange {
  std::uint32_t first = 1, last = 1;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool checkData = false;
  bool verbose = false;
  bool stretch = false;
  std::optional<std::string> script;
  std::optional<std::string> savePath;
  std::optional<std::string> assetsDir;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> exportSave;
  std::optional<std::string> importSave;
  std::optional<std::string> record;
  // A balance simulation: days to play, the policy, the mode and the folder its tables go to.
  std::optional<int> simulateDays;
  std::optional<std::string> policy;
  std::optional<std::string> mode;
  std::optional<std::string> out;
  // Many seeds side by side: the first and last seed, and how many run at once.
  std::optional<SeedRange> seeds;
  std::optional<int> jobs;
  // Rules changed for the simulation from a file, or their names and values printed.
  std::optional<std::string> rules;
  bool rulesDefaults = false;
  // The simulated player: hours between its sessions, sessions a day, purchases it never makes.
  std::optional<double> sessionGapHours;
  std::optional<int> sessionsPerDay;
  std::optional<std::string> neverBuy;
  // Its habits: advertisements a session and where, gem combining, how often it climbs the tower.
  std::optional<int> adsPerSession;
  std::optional<std::string> adPlaces;
  bool combineGems = false;
  std::optional<int> towerEvery;
  // Where the save of the last day goes.
  std::optional<std::string> keepSave;
  // Desktop settings: given here, they are kept in the save for later runs.
  std::optional<WindowSize> window;
  std::optional<bool> fullscreen;
  std::optional<int> speed;
  std::optional<bool> focusPause;
  std::optional<int> musicVolume;
  std::optional<int> effectVolume;
  // The options page's, kept in the save as if chosen there.
  std::optional<bool> largeText;
  std::optional<bool> reduceMotion;
  std::optional<bool> clearColours;
  std::optional<int> volume;
  // The language's id, kept in the save as if chosen in the settings.
  std::optional<int> language;
};

struct OptionsError {
  std::string message;
};

// Flags are "--name" or "--name value" or "--name=value"; "--" ends the flags.
std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv);
std::string usageText(const std::string& program);

}  // namespace platform
