// The services one run of the game uses, handed in at start-up. The game's process-wide data
// classes reach them through Context::current(), so a test can build a whole game against a fake
// clock and a temporary save by installing a context of its own.
#pragma once

#include <memory>

#include "engine/core/run_objects.h"

namespace engine {

class Store;
class Clock;
class Random;
class AssetReader;
class Audio;
class Device;
class HostBridge;
class Stage;
class PictureCache;
class DesktopSettings;

struct Context {
  Store* store = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  AssetReader* assets = nullptr;
  Audio* audio = nullptr;
  Device* device = nullptr;
  HostBridge* host = nullptr;
  Stage* stage = nullptr;
  PictureCache* pictures = nullptr;
  DesktopSettings* desktop = nullptr;  // null where there is no desktop
  // Each context value starts with its own set; copies of it share that set.
  std::shared_ptr<RunObjects> objects = std::make_shared<RunObjects>();

  static Context& current();
  // The run-long object of type T of the current context.
  template <class T>
  static T& object() {
    return current().objects->get<T>();
  }
  static void install(const Context& context);
};

}  // namespace engine
