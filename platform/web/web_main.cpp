// The browser's entry: the game in the page's canvas, one step per browser frame, the save in
// IndexedDB (the page mounts and loads it before main, and stores it again after each commit).
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "engine/gfx/sdl_window.h"
#include "engine/store/save_transfer.h"
#include "platform/desktop/desktop_device.h"
#include "platform/host/desktop_host_bridge.h"
#include "platform/run/game_run.h"
#include "platform/run/tick_pacer.h"
#include "platform/web/file_gate.h"
#include "platform/web/web_page.h"

namespace platform {
namespace {

constexpr const char* kSavePath = "/save/save.db";
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kTransferFile = "/tmp/transfer.json";

struct WebGame {
  std::unique_ptr<GameRun> run;
  engine::SdlWindow* window = nullptr;
  TickPacer ticks;
  bool touched = false;  // browsers let sound start only after a touch, a click or a key
};

WebGame game;

void stepFrame() {
  GameRun& run = *game.run;
  // A hidden tab is the phone's app in the background: a wave pauses, as the phone's does.
  for (auto event : engine::pumpEvents(run.stage())) {
    if (event == engine::WindowEvent::Background) run.application()->enteredBackground();
    if (event == engine::WindowEvent::Foreground) run.application()->enteredForeground();
  }
  if (!run.stage().isLoopRunning()) {
    game.ticks.restart();
    return;
  }
  for (int due = game.ticks.ticksDue() * run.desktop()->speed(); due > 0; --due) run.stage().tick();
  if (auto* target = game.window->renderTarget())
    run.stage().renderIfChanged(*target, game.window->takeExposed());
  if (game.touched) run.openAudio();
}

RunSettings webSettings() {
  RunSettings settings;
  engine::StoreOpenError why;
  settings.store = engine::Store::open(kSavePath, why);
  if (!settings.store) {
    web::showSaveProblem("No save can be kept here (" + why.message + "); this game is not kept.");
    settings.store = engine::Store::inMemory();
  }
  settings.assetFolders = {kAssetFolder};
  settings.desktop = true;
  settings.device = std::make_unique<DesktopDevice>();
  settings.host = std::make_unique<host::DesktopHostBridge>();
  return settings;
}

}  // namespace
}  // namespace platform

using namespace platform;

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tg_web_touched() {
  game.touched = true;
}

EMSCRIPTEN_KEEPALIVE void tg_web_files_arrived() {
  web::filesArrived();
}

// Writes the save's export to the transfer file; false when it cannot.
EMSCRIPTEN_KEEPALIVE int tg_web_export_save() {
  std::string error;
  if (engine::exportSave(game.run->store(), kTransferFile, error)) return 1;
  web::showSaveProblem("The save cannot be exported: " + error);
  return 0;
}

// Replaces the save with the transfer file's; the page reloads after it is stored.
EMSCRIPTEN_KEEPALIVE int tg_web_import_save() {
  std::string error;
  if (engine::importSave(game.run->store(), kTransferFile, error)) {
    // Nothing the running scenes still hold may be written over it before the page reloads.
    emscripten_cancel_main_loop();
    return 1;
  }
  web::showSaveProblem("That file was not imported: " + error);
  return 0;
}
}

int main() {
  RunSettings settings = webSettings();
  std::string windowError;
  settings.viewFactory = [&windowError]() -> std::unique_ptr<engine::View> {
    engine::WindowOptions options;
    options.width = web::pageWidth();
    options.height = web::pageHeight();
    return engine::SdlWindow::create(options, engine::kDesignSize, windowError);
  };
  game.run = GameRun::create(std::move(settings));
  if (!game.run) return 1;
  game.run->store().setCommitHook([] { web::storeSave(); });
  game.run->launch();
  web::holdScreensUntilFilesArrive();
  game.window = dynamic_cast<engine::SdlWindow*>(game.run->stage().view());
  if (!game.window) {
    std::cerr << "tamahagane: cannot draw in the page: " << windowError << "\n";
    return 1;
  }
  web::titleShown();
  emscripten_set_main_loop(stepFrame, 0, true);
}
