// What the benches of the real game share: a run of the whole game over a save of its own, driven
// by scenario script lines, and the clocks and sums their figures are made with.
#pragma once

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/sdl_window.h"
#include "engine/script/script_runner.h"
#include "platform/run/game_run.h"

namespace bench {

namespace fs = std::filesystem;

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// This thread's processor time: what the work costs without the waits for the disk or for the
// other processes of a busy machine.
inline double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline std::vector<std::string> assetFolders() {
  return {TG_GENERATED_ASSETS, TG_SOURCE_ASSETS};
}

// A save file of its own in the temporary folder, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    path_ = fs::temp_directory_path(ec) / (prefix + "-" + std::to_string(::getpid()));
    fs::create_directories(path_, ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string save() const { return (path_ / "save.db").string(); }

 private:
  fs::path path_;
};

// One run of the game driven by script lines, headless or in a window.
struct Game {
  explicit Game(const std::string& scratchPrefix = "tg-game-bench") : scratch(scratchPrefix) {}

  ScratchFolder scratch;
  std::unique_ptr<platform::GameRun> run;
  engine::FixedDevice* device = nullptr;
  std::string windowError;
  int width = 960, height = 640;  // of the window, or of the screen a headless run sees

  bool create(bool window) {
    platform::RunSettings settings;
    settings.savePath = scratch.save();
    settings.assetFolders = assetFolders();
    settings.headless = !window;
    settings.manualClock = true;
    auto fixed = std::make_unique<engine::FixedDevice>("en");
    device = fixed.get();
    settings.device = std::move(fixed);
    if (window) {
      settings.viewFactory = [this]() -> std::unique_ptr<engine::View> {
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        return engine::SdlWindow::create(options, engine::kDesignSize, windowError);
      };
    } else {
      settings.viewFactory = [this] {
        return std::make_unique<engine::NullView>(
            engine::Size{static_cast<float>(width), static_cast<float>(height)});
      };
    }
    run = platform::GameRun::create(std::move(settings));
    return run != nullptr;
  }

  // Runs script lines against the game; false when one failed.
  bool play(const std::string& lines) {
    auto parsed = engine::script::parseScript(lines);
    if (!std::holds_alternative<engine::script::Script>(parsed)) return false;
    engine::script::ScriptServices s;
    s.stage = &run->stage();
    s.store = &run->store();
    s.clock = run->manualClock();
    s.device = device;
    s.random = &run->random();
    s.audio = &run->audio();
    s.launch = [this] { run->launch(); };
    std::ostringstream ignored;
    return engine::script::runScript(std::get<engine::script::Script>(parsed), "bench", ".", s, ignored,
                                     ignored) == engine::script::kAllPassed;
  }

  engine::Stage& stage() { return run->stage(); }
};

}  // namespace bench
