// Whether a window manager looks after the desktop's windows: without one (a bare X server, as in
// a test display) nobody answers a request for full screen, so the window covers the screen itself.
#pragma once

struct SDL_Window;

namespace engine {

// True where full screen can be asked of the desktop: an X server with a window manager that
// follows the shared conventions, and every other video system.
bool desktopManagesFullscreen(SDL_Window* window);

}  // namespace engine
