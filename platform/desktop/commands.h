// The commands of the desktop program, one per way it can run, and what they share.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/desktop/options.h"
#include "platform/run/game_run.h"

namespace platform {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUnsaved = 3;  // the game ran, but its save stopped taking writes

// Where game files are looked for: --assets, TAMAHAGANE_DATA, then relative to the program: an
// "assets" folder beside it, the installed data folder, the build's folders.
std::vector<std::string> assetFolders(const Options& o);
// Whether the folders hold the game's files; if not, says where it looked.
bool gameFilesFound(const std::vector<std::string>& folders, std::ostream& err);
// The save: --save, else the player's own, held by this process alone. Null when it cannot be
// had, with one line saying why and the way out (on standard error, or in refusal).
std::unique_ptr<engine::Store> openSave(const Options& o);
std::unique_ptr<engine::Store> openSave(const Options& o, std::string& refusal);
// The settings of a run that plays (in a window or headless); their store is null when openSave
// refused, after the line on standard error that refusal holds.
struct PlaySettings : RunSettings {
  std::string refusal;
};
PlaySettings playSettings(const Options& o);
// Keeps the desktop settings given on the command line in the save.
void keepDesktopFlags(engine::DesktopSettings& desktop, const Options& o);

// Tells the game, once, when its save stops taking writes during play.
class SaveWatch {
 public:
  void check(GameRun& run);

 private:
  static constexpr std::chrono::seconds kNoticeTime{6};
  bool told_ = false;
  std::chrono::steady_clock::time_point toldAt_;
  engine::Handle<engine::Node> toldOn_;
};
// At the end of a run: everything waiting is written to the save, or one line says the session's
// progress is lost and the status becomes kExitUnsaved (unless it already tells of a failure).
int endSession(GameRun& run, int status);

int transferSave(const Options& o);
int runScenario(const Options& o);
int runSimulation(const Options& o);
int playHeadless(const Options& o);
int playInWindow(const Options& o);

}  // namespace platform
