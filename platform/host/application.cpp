#include "platform/host/application.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

namespace host {
namespace {

std::unique_ptr<Application> single;

std::unique_ptr<engine::Store> openStore() {
  const std::string path = saveFilePath();
  std::unique_ptr<engine::Store> store = path.empty() ? nullptr : engine::Store::open(path);
  if (store) return store;
  // The store already said why on standard error; the run goes on without saving.
  engine::logLine(engine::LogLevel::Warning, "host",
                  "No save file can be used; this run keeps its state in memory");
  return engine::Store::inMemory();
}

}  // namespace

Application::Application(std::unique_ptr<engine::HostBridge> bridge)
    : store_(openStore()), audio_(engine::makeNullAudio()), bridge_(std::move(bridge)) {
  engine::Context context;
  context.store = store_.get();
  context.clock = &clock_;
  context.random = &random_;
  context.audio = audio_.get();
  context.host = bridge_.get();
  engine::Context::install(context);
}

Application::~Application() {
  engine::Context::install({});
}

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
  if (const char* fromEnvironment = std::getenv("TAMAHAGANE_SAVE"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  char* folder = SDL_GetPrefPath("Tamahagane", "Tamahagane");
  if (!folder) return {};
  std::string path = std::string(folder) + "save.db";
  SDL_free(folder);
  return path;
}

}  // namespace host
