// The first loop, shown the way: until day 1 is won, the button of the next step pulses gently:
// the mine, then the forge, the katana shelf, the katana's deploy button and a free slot of a room
// (to place it), then the start.
#pragma once

#include "engine/core/node.h"
#include "engine/ui/button.h"

namespace dungeon {

enum class FirstStep { Mine, Forge, Shelf, Start, Done };

class FirstLoopGuide {
 public:
  // The step the save is at: Done once day 1 is won.
  static FirstStep nextStep();
  // The menu entry's tag for a step (Done has none).
  static int menuTagOf(FirstStep step);

  // Pulses the button of the next step found under `scene`, and stops the one pulsing before.
  void update(engine::Node& scene);

 private:
  void stop();
  engine::Handle<engine::Button> pulsing_;
  float restingScale_ = 1;
};

}  // namespace dungeon
