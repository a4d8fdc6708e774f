/*
 * Decides from SDL's native window info whether a desktop can answer a full-screen request; only
 * an X11 window leads to queries of the server, and every other outcome, failure included, counts
 * as managed.
 */
#include "engine/gfx/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TG_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {
namespace {

#if defined(TG_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
// The window a property of `owner` names, or None.
Window windowProperty(Display* display, Window owner, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  // Success alone proves little: a missing property or one of another type also returns it, so
  // type, format and count are checked. Xlib hands format 32 items over as longs, which matches
  // Window.
  if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

// A running manager names its check window on the root, and the check window names itself.
bool x11ManagerRunning(Display* display) {
  // True means only look the atom up: None shows that no client has ever named it, so no manager
  // can have set it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = windowProperty(display, DefaultRootWindow(display), check);
  return named != None && windowProperty(display, named, check) == named;
}
#endif

}  // namespace

bool desktopManagesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be filled in before the call
  // below.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(TG_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return x11ManagerRunning(info.info.x11.display);
#endif
  return true;
}

}  // namespace engine
