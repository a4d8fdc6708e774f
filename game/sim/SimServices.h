// What a simulation plays with: the stage the game runs on, the clock it sets and moves on, the
// store it reads as a player reads the screen, and the platform's way of starting the game.
#pragma once

#include <functional>

namespace engine {
class ManualClock;
class Stage;
class Store;
}  // namespace engine

namespace sim {

struct SimServices {
  engine::Stage* stage = nullptr;
  engine::ManualClock* clock = nullptr;
  engine::Store* store = nullptr;
  // Starts the game as the platform does: native entry, launch hook, title scene.
  std::function<void()> launch;
};

}  // namespace sim
