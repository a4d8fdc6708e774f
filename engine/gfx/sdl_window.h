// The desktop's view: a resizable SDL window with a renderer (hardware where there is one) and
// the event pump that turns its mouse, keys and window changes into stage input.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/view.h"
#include "engine/gfx/window_fit.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderTarget;
class Stage;

struct WindowOptions {
  std::string title = "Tamahagane";
  int width = 960, height = 640;  // in window units (points on a high-DPI screen); fitted to the screen
  bool fullscreen = false;
  bool vsync = true;
  bool stretch = false;  // stretch the design area over the window instead of keeping its shape
  std::string iconFile;  // a picture file for the window's icon; none when empty
  SurfaceAttributes attributes;
};

// Whether a display server can be reached (DISPLAY or WAYLAND_DISPLAY is set).
bool displayAvailable();

// What the platform's loop must act on, in the order it happened.
enum class WindowEvent {
  Quit,        // the window was closed
  Background,  // minimised or hidden: call the application's background hook, stop the loop
  Foreground,  // restored or shown again: call the foreground hook, start the loop
  FocusLost,   // another window took the keyboard
  FocusGained,
};

class SdlWindow final : public View {
 public:
  // Null with `error` set when no window can be made. designSize is the area stretched over it.
  static std::unique_ptr<SdlWindow> create(const WindowOptions& options, Size designSize, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The renderer's output in pixels (larger than the window's size on a high-DPI screen).
  Size frameSize() const override;
  RenderTarget* renderTarget() override;
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool isSoftware() const { return software_; }
  // The screen's refresh rate in frames a second (60 when the screen does not say).
  int refreshRate() const;
  void setDesignSize(Size size);
  // Where the design area is drawn, in the renderer's pixels.
  PixelRect designArea() const;

  // Whether the window was uncovered since the last call, so that its frame must be drawn again.
  bool takeExposed() { return std::exchange(exposed_, false); }

  // Full screen at the desktop's size; where no window manager would answer, the window covers
  // the screen itself, without its frame.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  // Resizes the window (in window units, fitted to the screen) and keeps it on the screen;
  // ignored in full screen.
  void setSize(int width, int height);
  // The largest window, in window units, that fits on the screen the window is on; 0 x 0 when
  // the screen does not say.
  Size usableSize() const;
  // The window's size in window units.
  int width() const;
  int height() const;

 private:
  friend std::vector<WindowEvent> pumpEvents(Stage& stage);
  SdlWindow() = default;
  void coverScreen(bool on);
  void keepOnScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool stretch_ = false;
  Size designSize_;
  std::unique_ptr<SdlRenderTarget> target_;
  // Kept here so that the pump, a free function, tracks them per window.
  bool touching_ = false;
  bool inBackground_ = false;
  bool exposed_ = false;
  // Full screen made by hand, and the place to go back to.
  bool covering_ = false;
  PixelRect windowed_;
};

// The stage's name of an SDL key code ("a", "7", "space", "f11", ...), or empty for a key the game
// does not name.
std::string keyNameOf(int keycode);

// Drains SDL's queue: the left mouse button becomes the one touch, the wheel scrolls, named keys
// are pressed and released (Escape is the back key), gamepads come and go and press their buttons
// and move their stick (sdl_pads.h); all of it queued on the stage in design
// units, mapped through the design area. Returns the window changes.
std::vector<WindowEvent> pumpEvents(Stage& stage);

}  // namespace engine
