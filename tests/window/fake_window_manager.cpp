/*
 * Runs a minimal X11 window manager on a thread with its own display connection. The thread
 * announces itself through properties on the root window, then polls for events, granting map and
 * configure requests and handing client messages to the full-screen handler. That handler keeps
 * each window's earlier place in a map owned by the loop, so the threads share just the two atomic
 * flags.
 */
#include "fake_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <map>

namespace {

struct Atoms {
  explicit Atoms(Display* d)
      : check(XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False)),
        supported(XInternAtom(d, "_NET_SUPPORTED", False)),
        state(XInternAtom(d, "_NET_WM_STATE", False)),
        fullscreen(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)) {}
  Atom check, supported, state, fullscreen;
};

struct Place {
  int x, y;
  unsigned width, height;
};

void answerStateRequest(Display* d, const Atoms& atoms, const XClientMessageEvent& message,
                        std::map<Window, Place>& windowed) {
  if (message.message_type != atoms.state) return;
  const auto asked = static_cast<Atom>(message.data.l[1]), also = static_cast<Atom>(message.data.l[2]);
  if (asked != atoms.fullscreen && also != atoms.fullscreen) return;
  const long action = message.data.l[0];  // 0 remove, 1 add, 2 toggle
  const Window w = message.window;
  // The map doubles as the state: a window counts as full screen while it has an entry. Toggle (2)
  // without an entry gives on, a second toggle gives off. A repeated add does nothing, so the
  // saved place is not overwritten with the screen's size.
  const bool on = action == 1 || (action == 2 && !windowed.count(w));
  if (on && !windowed.count(w)) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    windowed[w] = {a.x, a.y, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height)};
    const Screen* s = DefaultScreenOfDisplay(d);
    XMoveResizeWindow(d, w, 0, 0, static_cast<unsigned>(s->width), static_cast<unsigned>(s->height));
    XChangeProperty(d, w, atoms.state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms.fullscreen), 1);
  } else if (!on && windowed.count(w)) {
    const Place p = windowed[w];
    windowed.erase(w);
    XMoveResizeWindow(d, w, p.x, p.y, p.width, p.height);
    XChangeProperty(d, w, atoms.state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
  }
}

}  // namespace

FakeWindowManager::FakeWindowManager() : thread_([this] { run(); }) {
  while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeWindowManager::~FakeWindowManager() {
  stop_ = true;
  thread_.join();
}

void FakeWindowManager::run() {
  Display* d = XOpenDisplay(nullptr);
  // Without a display the flag is still set, or the constructor would wait forever.
  if (!d) {
    ready_ = true;
    return;
  }
  const Atoms atoms(d);
  const Window root = DefaultRootWindow(d);
  const Window checkWindow = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
  for (Window w : {root, checkWindow})
    XChangeProperty(d, w, atoms.check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&checkWindow), 1);
  const Atom supported[] = {atoms.state, atoms.fullscreen};
  XChangeProperty(d, root, atoms.supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 2);
  // From here other clients' map and configure requests arrive as events instead of taking effect,
  // so the loop must carry them out.
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
  // Waits until the server has handled the requests above, so windows opened after construction
  // find the manager in place.
  XSync(d, False);
  ready_ = true;

  std::map<Window, Place> windowed;
  while (!stop_) {
    // XNextEvent would block on an empty queue, and the thread would not notice stop_.
    if (!XPending(d)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapRequest) {
      XMapWindow(d, e.xmaprequest.window);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent& r = e.xconfigurerequest;
      XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &changes);
    } else if (e.type == ClientMessage) {
      answerStateRequest(d, atoms, e.xclient, windowed);
    }
    XFlush(d);
  }
  XDeleteProperty(d, root, atoms.check);
  XDestroyWindow(d, checkWindow);
  XCloseDisplay(d);
}
