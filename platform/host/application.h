// The single application object of the process, as the phone host's native entry makes it: the
// services of the run, installed as the current context, and the game's application object.
#pragma once

#include <memory>
#include <string>

#include "platform/run/game_run.h"

namespace engine {
class HostBridge;
class Store;
}  // namespace engine

namespace host {

class Application {
 public:
  explicit Application(std::unique_ptr<engine::HostBridge> bridge);
  ~Application();  // clears the context it installed
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  engine::Store* store() const { return &run_->store(); }
  engine::HostBridge* bridge() const { return bridge_; }
  platform::GameRun& run() { return *run_; }

 private:
  std::unique_ptr<platform::GameRun> run_;
  engine::HostBridge* bridge_ = nullptr;
};

// Destroys the previous application object, if any, then creates the new one and installs its
// services (store, clock, random source, host bridge) as the current context.
Application& createApplication(std::unique_ptr<engine::HostBridge> bridge);
// The application object made last, or nullptr.
Application* currentApplication();
// Destroys the application object and clears the context; for tests and orderly shutdown.
void destroyApplication();

// The save file: the environment variable TAMAHAGANE_SAVE when set, else "save.db" in SDL's
// preference folder for the game (on Linux ~/.local/share/tamahagane/), where a save of the old
// folder is moved first; empty when neither is available.
std::string saveFilePath();

}  // namespace host
