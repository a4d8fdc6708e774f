/*
 * Keeps the process's one application object and picks its save file. The constructor passes the
 * host bridge and the save path to a GameRun, which builds the services and then the game object.
 * The object sits in a file-level pointer that the free functions replace, read and reset.
 */
#include "platform/host/application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "platform/host/save_location.h"

namespace host {
namespace {

std::unique_ptr<Application> single;

}  // namespace

// bridge_ is read before settings takes the pointer over; the run then owns the bridge, so bridge_
// is good for as long as run_ is.
Application::Application(std::unique_ptr<engine::HostBridge> bridge) : bridge_(bridge.get()) {
  platform::RunSettings settings;
  settings.savePath = saveFilePath();
  // Without this, a save file that cannot be opened would give a null run, and run_ is used right
  // after create.
  settings.memoryIfNoSave = true;
  if (settings.savePath.empty())
    engine::logLine(engine::LogLevel::Warning, "host",
                    std::string("No folder for the save can be had (") + SDL_GetError() +
                        "); this run keeps its state in memory");
  settings.headless = true;  // the host activity owns the screen and the sound device
  settings.host = std::move(bridge);
  run_ = platform::GameRun::create(std::move(settings));
  run_->createApplication();
}

Application::~Application() = default;

Application& createApplication(std::unique_ptr<engine::HostBridge> bridge) {
  // The old object goes first: it holds the save file open and its context must not outlive it.
  single.reset();
  single = std::make_unique<Application>(std::move(bridge));
  return *single;
}

Application* currentApplication() {
  return single.get();
}

void destroyApplication() {
  single.reset();
}

std::string saveFilePath() {
  // A variable set to nothing counts as unset. A path given here also skips the move of an old
  // save.
  if (const char* fromEnvironment = std::getenv("TAMAHAGANE_SAVE"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  char* found = SDL_GetPrefPath("", "tamahagane");
  if (!found) return {};
  std::filesystem::path folder(found);
  SDL_free(found);
  std::string moved = moveOldSave(oldSaveFolderBeside(folder), folder);
  if (!moved.empty()) engine::logLine(engine::LogLevel::Warning, "save", moved);
  return (folder / "save.db").string();
}

}  // namespace host
