// Touches as the scene graph sees them: one touch at a time, in design units.
#pragma once

#include <functional>

#include "engine/core/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  Vec2 location;  // where the finger is now, in design units
  Vec2 start;     // where it went down
  Vec2 previous;  // where it was at the last event
};

// A node's own handler: began decides whether the node claims the touch (and with it the rest of
// the touch's events).
struct TouchListener {
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
};

enum class Key { Back };

}  // namespace engine
