// The desktop program: reads its command line, then plays in a window, runs headless, runs a
// scenario script, checks the game's data, or moves a save in or out.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/core/log.h"
#include "engine/gfx/sdl_window.h"
#include "engine/script/script_runner.h"
#include "engine/store/save_transfer.h"
#include "platform/desktop/check_data.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/options.h"
#include "platform/host/application.h"
#include "platform/host/desktop_host_bridge.h"
#include "platform/run/game_run.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

volatile std::sig_atomic_t interrupted = 0;

std::vector<std::string> assetFolders(const platform::Options& o) {
  std::vector<std::string> folders;
  if (o.assetsDir) folders.push_back(*o.assetsDir);
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path exe(base);
    SDL_free(base);
    folders.push_back((exe / "assets").string());
    folders.push_back((exe.parent_path().parent_path() / "assets").string());
  }
  folders.push_back(TG_GENERATED_ASSETS);
  folders.push_back(TG_SOURCE_ASSETS);
  return folders;
}

std::string savePath(const platform::Options& o) { return o.savePath ? *o.savePath : host::saveFilePath(); }

int transferSave(const platform::Options& o) {
  auto store = engine::Store::open(savePath(o));
  if (!store) return kExitFailure;
  std::string error;
  if (o.exportSave) {
    if (!engine::exportSave(*store, *o.exportSave, error)) {
      std::cerr << "tamahagane: cannot export the save: " << error << "\n";
      return kExitFailure;
    }
    std::cerr << "tamahagane: save written to " << *o.exportSave << "\n";
    return kExitOk;
  }
  if (!engine::importSave(*store, *o.importSave, error)) {
    std::cerr << "tamahagane: " << *o.importSave << " was not imported: " << error << "\n";
    return kExitUsage;
  }
  std::cerr << "tamahagane: save replaced by " << *o.importSave << "\n";
  return kExitOk;
}

// A scenario gets a save of its own, thrown away afterwards, unless --save names one.
class ScratchSave {
 public:
  ScratchSave() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      auto candidate = base / ("tamahagane-script-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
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

int runScenario(const platform::Options& o) {
  ScratchSave scratch;
  platform::RunSettings settings;
  settings.savePath = o.savePath ? *o.savePath : scratch.path();
  settings.assetFolders = assetFolders(o);
  settings.seed = o.seed;
  settings.headless = true;
  settings.manualClock = true;
  auto device = std::make_unique<engine::FixedDevice>("en");
  engine::FixedDevice* devicePtr = device.get();
  settings.device = std::move(device);
  settings.host = std::make_unique<host::DesktopHostBridge>();
  auto screen = std::make_shared<engine::Size>(engine::Size{960, 640});
  settings.viewFactory = [screen] { return std::make_unique<engine::NullView>(*screen); };
  auto run = platform::GameRun::create(std::move(settings));
  if (!run) return kExitFailure;

  engine::script::ScriptServices s;
  s.stage = &run->stage();
  s.store = &run->store();
  s.clock = run->manualClock();
  s.device = devicePtr;
  s.random = &run->random();
  s.audio = &run->audio();
  s.setScreen = [screen](int w, int h) { *screen = engine::Size{static_cast<float>(w), static_cast<float>(h)}; };
  s.launch = [&run] { run->launch(); };
  return engine::script::runScriptFile(*o.script, s, std::cout);
}

platform::RunSettings playSettings(const platform::Options& o) {
  platform::RunSettings settings;
  settings.savePath = savePath(o);
  settings.assetFolders = assetFolders(o);
  settings.seed = o.seed;
  settings.headless = o.headless;
  settings.device = std::make_unique<platform::DesktopDevice>();
  settings.host = std::make_unique<host::DesktopHostBridge>();
  return settings;
}

// Headless play: game time runs at the wall clock's pace until the process is interrupted.
int playHeadless(const platform::Options& o) {
  auto run = platform::GameRun::create(playSettings(o));
  if (!run) return kExitFailure;
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  run->launch();
  auto next = std::chrono::steady_clock::now();
  while (!interrupted) {
    run->stage().tick();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return kExitOk;
}

int playInWindow(const platform::Options& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "tamahagane: cannot start the video system: " << SDL_GetError() << "\n";
    return kExitFailure;
  }
  platform::RunSettings settings = playSettings(o);
  engine::WindowOptions window;
  window.width = o.windowWidth;
  window.height = o.windowHeight;
  window.fullscreen = o.fullscreen;
  std::string windowError;
  settings.viewFactory = [window, &windowError]() -> std::unique_ptr<engine::View> {
    auto made = engine::SdlWindow::create(window, engine::kDesignSize, windowError);
    if (made) return made;
    return nullptr;
  };
  auto run = platform::GameRun::create(std::move(settings));
  if (!run) return kExitFailure;
  run->launch();
  if (!run->stage().view()) {
    std::cerr << "tamahagane: cannot open a window: " << windowError << "\n";
    return kExitFailure;
  }

  using Clock = std::chrono::steady_clock;
  const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Stage::kTickSeconds));
  auto last = Clock::now();
  Clock::duration owed{};
  for (;;) {
    for (auto event : engine::pumpEvents(run->stage())) {
      if (event == engine::WindowEvent::Quit) return kExitOk;
      if (event == engine::WindowEvent::Background) run->application()->enteredBackground();
      if (event == engine::WindowEvent::Foreground) run->application()->enteredForeground();
    }
    auto now = Clock::now();
    if (!run->stage().isLoopRunning()) {
      last = now;
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // Fixed ticks of game time; a long stall is not caught up beyond a few ticks.
    owed = std::min<Clock::duration>(owed + (now - last), tick * 5);
    last = now;
    while (owed >= tick) {
      run->stage().tick();
      owed -= tick;
    }
    if (auto* target = run->stage().view()->renderTarget()) run->stage().render(*target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = platform::parseOptions(argc, argv);
  if (auto* error = std::get_if<platform::OptionsError>(&parsed)) {
    std::cerr << "tamahagane: " << error->message << "\n" << platform::usageText("tamahagane");
    return kExitUsage;
  }
  const auto& o = std::get<platform::Options>(parsed);
  if (o.help) {
    std::cout << platform::usageText("tamahagane");
    return kExitOk;
  }
  if (o.version) {
    std::cout << "tamahagane " << TG_VERSION << "\n";
    return kExitOk;
  }
  if (o.exportSave || o.importSave) return transferSave(o);
  if (o.checkData) {
    engine::AssetReader assets(assetFolders(o));
    return platform::checkGameData(assets, std::cerr);
  }
  if (o.script) return runScenario(o);
  if (o.headless) return playHeadless(o);
  if (!engine::displayAvailable()) {
    std::cerr << "tamahagane: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless\n";
    return kExitFailure;
  }
  return playInWindow(o);
}
