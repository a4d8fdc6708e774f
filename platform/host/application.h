// The single application object of the process: it owns the services of the run and installs them
// as the current context. The native entry creates it; the game's application object will live here.
#pragma once

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace engine {
class Audio;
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

  engine::Store* store() const { return store_.get(); }
  engine::HostBridge* bridge() const { return bridge_.get(); }

 private:
  std::unique_ptr<engine::Store> store_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::HostBridge> bridge_;
  engine::SystemClock clock_;
  engine::Random random_;
};

// Destroys the previous application object, if any, then creates the new one and installs its
// services (store, silent audio, clock, random source, host bridge) as the current context.
Application& createApplication(std::unique_ptr<engine::HostBridge> bridge);
// The application object made last, or nullptr.
Application* currentApplication();
// Destroys the application object and clears the context; for tests and orderly shutdown.
void destroyApplication();

// The save file: the environment variable TAMAHAGANE_SAVE when set, else "save.db" in SDL's
// preference folder for the game; empty when neither is available.
std::string saveFilePath();

}  // namespace host
