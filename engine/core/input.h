// Touches as the scene graph sees them (one touch at a time, in design units), and keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// The platform's back key: Escape on the desktop, the back button on a phone.
enum class Key { Back };

// A key of a keyboard, by name: a lower-case letter or digit, "space", "enter", "escape", "tab",
// "left", "right", "up", "down", or "f1" to "f12".
struct KeyEvent {
  std::string name;
  bool pressed = true;  // false: released
  bool alt = false;     // an Alt key was held
};

// Whether a key of that name can be pressed (scripts and recordings name keys this way).
bool isKeyName(std::string_view name);

// A gamepad's button pressed or released, or one of its stick's axes moved. Buttons are named as
// SDL's game-controller layer names them, the D-pad as "up", "down", "left", "right"; axes are
// "leftx" (positive: right) and "lefty" (positive: down), from -1 to 1.
struct PadEvent {
  enum class Kind { Button, Axis } kind = Kind::Button;
  std::string name;
  bool pressed = true;  // a button: false when released
  float value = 0;      // an axis
};

bool isPadButtonName(std::string_view name);
bool isPadAxisName(std::string_view name);
// "a, b, x, ..." for messages.
std::string padButtonNames();

}  // namespace engine
