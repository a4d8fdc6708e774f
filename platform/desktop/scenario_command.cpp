/*
 * Plays one scenario script against a headless game whose clock, device and screen the script
 * controls. runScenario fills the run's settings, creates the run, then hands the script pointers
 * into it and a few callbacks that share state with it. The script decides when the game launches,
 * and the result goes through endSession so that unsaved progress can change the exit status.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/script/script_runner.h"
#include "platform/desktop/commands.h"
#include "platform/host/desktop_host_bridge.h"

namespace platform {
namespace {

// A scenario gets a save of its own, thrown away afterwards, unless --save names one.
class ScratchSave {
 public:
  ScratchSave() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      auto candidate =
          base / ("tamahagane-script-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
      // create_directory returns false for a folder that already exists, so a leftover is never
      // reused: after tamahagane-script-4242-0 the loop tries tamahagane-script-4242-1, up to 100
      // names.
      if (std::filesystem::create_directory(candidate, ec)) folder_ = candidate;
    }
  }
  ~ScratchSave() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  std::string path() const { return folder_.empty() ? std::string() : (folder_ / "save.db").string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace

int runScenario(const Options& o) {
  // Declared before the settings and the run so that it is destroyed after them; the folder goes
  // only once the store inside it is closed.
  std::optional<ScratchSave> scratch;
  RunSettings settings;
  if (o.savePath) {
    settings.store = openSave(o);
    if (!settings.store) return kExitFailure;
  } else {
    settings.savePath = scratch.emplace().path();
  }
  settings.assetFolders = assetFolders(o);
  settings.seed = o.seed;
  settings.headless = true;
  settings.manualClock = true;
  settings.desktop = true;
  auto device = std::make_unique<engine::FixedDevice>("en");
  // Taken before the move, as the unique_ptr is empty afterwards. The run's settings own the
  // device from then on.
  engine::FixedDevice* devicePtr = device.get();
  settings.device = std::move(device);
  auto openedLinks = std::make_shared<std::vector<std::string>>();
  settings.host = std::make_unique<host::DesktopHostBridge>(host::keepingLinkOpener(openedLinks));
  auto screen = std::make_shared<engine::Size>(engine::Size{960, 640});
  // The size is read at each call, so a size set by the script reaches the views made after it.
  settings.viewFactory = [screen] { return std::make_unique<engine::NullView>(*screen); };
  auto run = GameRun::create(std::move(settings));
  if (!run) return kExitFailure;
  keepDesktopFlags(*run->desktop(), o);

  engine::script::ScriptServices s;
  s.stage = &run->stage();
  s.store = &run->store();
  s.clock = run->manualClock();
  s.device = devicePtr;
  s.random = &run->random();
  s.audio = &run->audio();
  // The bridge adds to the same list; the exchange empties it, so each link is handed over once.
  s.takeOpenedLinks = [openedLinks] { return std::exchange(*openedLinks, {}); };
  s.setScreen = [screen](int w, int h) {
    *screen = engine::Size{static_cast<float>(w), static_cast<float>(h)};
  };
  s.launch = [&run] { run->launch(); };
  // The script runs first, as the argument. A failed flush then turns only a success into
  // kExitUnsaved; a failing script keeps its own status.
  return endSession(*run, engine::script::runScriptFile(*o.script, s, std::cout, std::cerr));
}

}  // namespace platform
