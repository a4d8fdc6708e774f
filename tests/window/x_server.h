// What the X server says of a window, kept apart from the tests: Xlib's macros clash with the
// test framework's names.
#pragma once

#include <ostream>

struct SDL_Window;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g);

// The window's inside on the screen, as the server has placed it; all zero off X.
Geometry serverGeometry(SDL_Window* window);
