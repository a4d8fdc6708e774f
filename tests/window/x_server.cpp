/*
 * Asks the X server for an SDL window's place and size over SDL's own connection, and prints them
 * for test messages.
 */
#include "x_server.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}

Geometry serverGeometry(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* d = info.info.x11.display;
  XWindowAttributes a{};
  XGetWindowAttributes(d, info.info.x11.window, &a);
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' x and y are relative to the parent window, so the window's origin is
  // translated to root coordinates.
  XTranslateCoordinates(d, info.info.x11.window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}
