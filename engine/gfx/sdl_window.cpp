/*
 * Opens the game's window with a renderer, sizes and places it on the screen, and feeds its input
 * to the stage. Creation tries a hardware renderer first and falls back to SDL's software one,
 * then builds the render target on top. pumpEvents finds the SdlWindow behind an SDL event through
 * the pointer stored in the window's data, converts positions to design units and returns what
 * happened to the windows. Drawing and input share one design area, which pumpEvents sets again
 * after the events on the window the stage shows.
 */
#include "engine/gfx/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/gfx/image_library.h"
#include "engine/gfx/processor_gl.h"
#include "engine/gfx/sdl_pads.h"
#include "engine/gfx/sdl_render_target.h"
#include "engine/gfx/window_manager.h"

namespace engine {
namespace {

// The key under which a window carries its SdlWindow for the pump.
constexpr const char* kWindowDataKey = "tamahagane.view";

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL reads these when it creates a GL window or context, so they must be set before
// SDL_CreateWindow. Multisampling needs both values: 4 samples ask for 1 buffer and 4 samples, 0
// samples turn both off.
void requestSurfaceAttributes(const SurfaceAttributes& a) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

// Null when the window is already gone or carries no SdlWindow, so the pump has to check before
// using it.
SdlWindow* viewOf(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window ? static_cast<SdlWindow*>(SDL_GetWindowData(window, kWindowDataKey)) : nullptr;
}

// Window units (what mouse events carry) to the renderer's pixels, which differ on high-DPI
// screens, then through the design area to design units.
Vec2 toDesign(const Stage& stage, const SdlWindow& view, int windowX, int windowY) {
  auto x = static_cast<float>(windowX), y = static_cast<float>(windowY);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(view.window(), &ww, &wh);
  Size pixels = view.frameSize();
  // A window 960 units wide with 1920 pixels turns x = 100 into 200. Without a usable size on
  // either side the position is left unscaled, which also avoids a division by zero.
  if (ww > 0 && wh > 0 && pixels.width > 0 && pixels.height > 0) {
    x *= pixels.width / static_cast<float>(ww);
    y *= pixels.height / static_cast<float>(wh);
  }
  return outputToDesign({x, y}, view.designArea(), stage.visibleSize());
}

// The usable area (without panels and docks) of a screen.
bool usableScreen(int display, SDL_Rect& usable) {
  // SDL gives a negative display index when it cannot tell which screen a window is on; the first
  // screen then stands in.
  return SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0 && usable.w > 0 && usable.h > 0;
}

// A missing or unreadable icon never stops the window from opening. SDL makes its own copy of the
// surface, so it can be freed straight after.
void setIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  SDL_Surface* icon = decodeImageFile(file.c_str());
  if (!icon) {
    logLine(LogLevel::Warning, "window", "cannot read the window icon " + file + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::string keyNameOf(int keycode) {
  // SDL's keycodes for letters and digits are their ASCII codes, so the code itself is the name:
  // SDLK_a gives "a", whether or not shift is held.
  if ((keycode >= SDLK_a && keycode <= SDLK_z) || (keycode >= SDLK_0 && keycode <= SDLK_9))
    return std::string(1, static_cast<char>(keycode));
  // The codes of F1 to F12 are consecutive, so SDLK_F5 is SDLK_F1 + 4 and gives "f5".
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return "f" + std::to_string(keycode - SDLK_F1 + 1);
  switch (keycode) {
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_TAB:
      return "tab";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    default:
      // An empty name makes the pump drop the key.
      return {};
  }
}

// Looks only at the environment, for X11 or Wayland; it does not try to connect.
bool displayAvailable() {
  return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

// Null with `error` set on failure. The video subsystem is started once for each window and given
// back once, either below when no window opens or by the destructor.
std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options, Size designSize,
                                             std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> view(new SdlWindow());
  requestSurfaceAttributes(options.attributes);
  // Full screen comes once the window is there, when it can be seen whether anyone manages it.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = options.width, height = options.height;
  // The wanted size is limited to the first screen's usable area; when that cannot be read, it is
  // used as given.
  if (SDL_Rect usable{}; usableScreen(0, usable)) fitInside(width, height, usable.w, usable.h);
  view->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
  if (!view->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // The destructor gives the subsystem back only when there is a window, so this path has to do
    // it itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The view lives on the heap, so this raw pointer stays right when the unique_ptr is handed to
  // the caller.
  SDL_SetWindowData(view->window_, kWindowDataKey, view.get());
  setIcon(view->window_, options.iconFile);
  view->stretch_ = options.stretch;
  view->designSize_ = designSize;

  Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // Setting SDL's error by hand gives the log line below a reason, just as a failed
  // SDL_CreateRenderer would.
  if (noGraphicsDevice())
    SDL_SetError("no graphics device");
  else
    view->renderer_ = SDL_CreateRenderer(view->window_, -1, accelerated);
  // A renderer can be created as accelerated and still run on a GL that works on the processor. It
  // must be destroyed before the software one is made, as a window can have only one renderer.
  if (view->renderer_ && drawsOnTheProcessor(view->renderer_)) {
    SDL_DestroyRenderer(view->renderer_);
    view->renderer_ = nullptr;
    SDL_SetError("the GL draws on the processor");
  }
  if (!view->renderer_) {
    logLine(LogLevel::Debug, "window",
            std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
    // The window's pixels then stay plain memory, not the texture of yet another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    view->renderer_ = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!view->renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(view->renderer_, &info) == 0) {
    // Asked of the renderer itself, so the flag tells what was really obtained rather than what
    // was requested.
    view->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    logLine(LogLevel::Debug, "window", std::string("drawing with ") + info.name);
  }
  view->target_ = std::make_unique<SdlRenderTarget>(view->renderer_, designSize);
  // Comes last because switching needs the window to exist, and a failure here only logs: the
  // window is then returned in its normal size.
  if (options.fullscreen) view->setFullscreen(true);
  return view;
}

// Goes in the reverse order of creation: textures, renderer, window, then the subsystem. Members
// may be null when create gave up halfway.
SdlWindow::~SdlWindow() {
  target_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

Size SdlWindow::frameSize() const {
  int w = 0, h = 0;
  // Pixels come from the renderer; the window size, which is in window units, is only the
  // fallback.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  return Size{static_cast<float>(w), static_cast<float>(h)};
}

RenderTarget* SdlWindow::renderTarget() {
  return target_.get();
}

// Must run again after any resize, even with the same size, since the viewport depends on the
// window too. The target reads the new viewport at its next clear.
void SdlWindow::setDesignSize(Size size) {
  designSize_ = size;
  if (target_) target_->setDesignSize(size);
  // SDL resets the viewport when the window changes size; drawing goes into the design area.
  PixelRect area = designArea();
  SDL_Rect viewport{area.x, area.y, area.width, area.height};
  if (renderer_) SDL_RenderSetViewport(renderer_, &viewport);
}

PixelRect SdlWindow::designArea() const {
  Size pixels = frameSize();
  return engine::designArea(static_cast<int>(pixels.width), static_cast<int>(pixels.height), designSize_,
                            stretch_);
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // Some drivers report a rate of 0 for unknown; 60 is then assumed, so callers always get a
  // positive number.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

void SdlWindow::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  // Without a manager the request would change only SDL's idea of the size, not the window's.
  if (covering_ || (on && !desktopManagesFullscreen(window_))) {
    coverScreen(on);
    return;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logLine(LogLevel::Warning, "window", std::string("cannot switch full screen: ") + SDL_GetError());
}

void SdlWindow::coverScreen(bool on) {
  if (on) {
    SDL_Rect screen{};
    // The index is -1 when SDL cannot place the window, and max turns that into the first screen.
    // On failure nothing has been changed yet, so the window just stays as it was.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
      logLine(LogLevel::Warning, "window", std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    // The place and size must be saved before the window is moved, since leaving full screen
    // restores exactly these.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  } else {
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    // Size first, then position: a window still as large as the screen might not be allowed to
    // move to its old place.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  SDL_RaiseWindow(window_);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one of them shared with plain
// SDL_WINDOW_FULLSCREEN, so the masked value has to equal the whole constant; a test for nonzero
// would accept either bit.
bool SdlWindow::isFullscreen() const {
  return covering_ ||
         (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The largest inside size a window can have. A usable area of 1920 by 1040 with a 30 pixel title
// bar and borders of 1 on the other sides leaves 1918 by 1009. An empty size means the screen
// could not be read.
Size SdlWindow::usableSize() const {
  SDL_Rect usable{};
  if (!usableScreen(SDL_GetWindowDisplayIndex(window_), usable)) return {};
  // The frame a manager adds is part of what must fit.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return {static_cast<float>(usable.w - left - right), static_cast<float>(usable.h - top - bottom)};
}

void SdlWindow::setSize(int width, int height) {
  // A full screen window keeps its size, and a size of zero or less is ignored.
  if (width <= 0 || height <= 0 || isFullscreen()) return;
  if (Size usable = usableSize(); usable.width > 0 && usable.height > 0)
    fitInside(width, height, static_cast<int>(usable.width), static_cast<int>(usable.height));
  SDL_SetWindowSize(window_, width, height);
  // Has to follow the resize, because it reads the window's new size and a window that grew may
  // now reach past the screen's edge.
  keepOnScreen();
}

void SdlWindow::keepOnScreen() {
  SDL_Rect usable{};
  if (!usableScreen(SDL_GetWindowDisplayIndex(window_), usable)) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // The window's position is that of its inside; its frame must fit too.
  const int lowX = usable.x + left, lowY = usable.y + top;
  // With a usable width of 1920, borders of 1 and a window 800 wide, x may run from 1 to 1119, so
  // 1500 becomes 1119. For a window wider than the screen the upper limit would drop below the
  // lower, which std::clamp does not allow; max raises it, and the left edge stays visible.
  const int keptX = std::clamp(x, lowX, std::max(lowX, usable.x + usable.w - right - w));
  const int keptY = std::clamp(y, lowY, std::max(lowY, usable.y + usable.h - bottom - h));
  if (keptX != x || keptY != y) SDL_SetWindowPosition(window_, keptX, keptY);
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// Empties SDL's queue, passing input to the stage as it comes and returning the window events in
// the order they happened. Mouse and window events whose window has no SdlWindow are dropped.
std::vector<WindowEvent> pumpEvents(Stage& stage) {
  std::vector<WindowEvent> happened;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        happened.push_back(WindowEvent::Quit);
        break;
      case SDL_MOUSEBUTTONDOWN: {
        SdlWindow* w = viewOf(e.button.windowID);
        if (!w || e.button.button != SDL_BUTTON_LEFT) break;
        // Marks the press as begun in this window. Until the release, motion here is a touch move
        // instead of a hover, and a release without such a press is ignored.
        w->touching_ = true;
        stage.touchDown(toDesign(stage, *w, e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEMOTION: {
        SdlWindow* w = viewOf(e.motion.windowID);
        if (!w) break;
        Vec2 at = toDesign(stage, *w, e.motion.x, e.motion.y);
        if (w->touching_)
          stage.touchMove(at);
        else
          stage.pointerMoved(at);
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        SdlWindow* w = viewOf(e.button.windowID);
        if (!w || e.button.button != SDL_BUTTON_LEFT || !w->touching_) break;
        w->touching_ = false;
        stage.touchUp(toDesign(stage, *w, e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        SdlWindow* w = viewOf(e.wheel.windowID);
        if (!w) break;
        // Positive lines: the wheel turned away from the user.
        float lines = e.wheel.preciseY;
        // With "natural" scrolling SDL reports the direction reversed; negating brings back the
        // sign of the physical turn.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
        stage.wheel(toDesign(stage, *w, e.wheel.mouseX, e.wheel.mouseY), lines);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.keysym.sym == SDLK_AC_BACK) {
          // The back key acts on release only, and its press is swallowed here so it never reaches
          // the keyboard path.
          if (e.type == SDL_KEYUP) stage.keyReleased(Key::Back);
          break;
        }
        std::string name = keyNameOf(e.key.keysym.sym);
        // A held key repeats; the game acts on presses, not on the repeat.
        if (name.empty() || e.key.repeat) break;
        stage.keyboard(KeyEvent{name, e.type == SDL_KEYDOWN, (e.key.keysym.mod & KMOD_ALT) != 0});
        break;
      }
      case SDL_WINDOWEVENT: {
        SdlWindow* w = viewOf(e.window.windowID);
        if (!w) break;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) w->exposed_ = true;
        // Nothing is under a mouse that left the window.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) stage.pointerMoved({-1e6f, -1e6f});
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) happened.push_back(WindowEvent::FocusLost);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) happened.push_back(WindowEvent::FocusGained);
        bool away = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
        bool back = e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN;
        // Minimising sends both "minimised" and "hidden" on some desktops; report each change once.
        if (away && !w->inBackground_) {
          w->inBackground_ = true;
          happened.push_back(WindowEvent::Background);
        } else if (back && w->inBackground_) {
          w->inBackground_ = false;
          happened.push_back(WindowEvent::Foreground);
        }
        break;
      }
      default:
        // Everything else is offered to the pads. The result is not needed, since an event they do
        // not take has no other receiver here.
        handlePadEvent(e, stage);
        break;
    }
  }
  // Drawing and touch mapping use the same design area; set after the events, which may resize.
  if (auto* shown = dynamic_cast<SdlWindow*>(stage.view())) shown->setDesignSize(stage.visibleSize());
  return happened;
}

}  // namespace engine
