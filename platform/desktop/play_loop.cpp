#include <SDL.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include "engine/audio/alsa_complaints.h"
#include "engine/gfx/sdl_pads.h"
#include "engine/gfx/sdl_window.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/session_recording.h"
#include "platform/run/tick_pacer.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t interrupted = 0;

constexpr const char* kWindowIcon = "img/app/tamahagane-64.png";

// Pauses while the window is minimised, or (unless the player turned it off) without the focus.
class PauseWhenAway {
 public:
  explicit PauseWhenAway(GameRun& run) : run_(run) {}
  void onEvent(engine::WindowEvent event) {
    if (event == engine::WindowEvent::Background) minimised_ = true;
    if (event == engine::WindowEvent::Foreground) minimised_ = false;
    if (event == engine::WindowEvent::FocusLost) unfocused_ = true;
    if (event == engine::WindowEvent::FocusGained) unfocused_ = false;
  }
  // Applies the state; the focus setting may have changed since the last event.
  void update() {
    bool away = minimised_ || (unfocused_ && run_.desktop()->focusPause());
    if (away == paused_) return;
    paused_ = away;
    if (away)
      run_.application()->enteredBackground();
    else
      run_.application()->enteredForeground();
  }

 private:
  GameRun& run_;
  bool minimised_ = false, unfocused_ = false, paused_ = false;
};

// Without vsync (or where the driver only claims it) a frame would follow the last at once; a
// frame lasts at least one refresh of the screen. With working vsync the present has already
// waited that long, and this waits no more.
class FramePacer {
 public:
  explicit FramePacer(const engine::SdlWindow& window) : window_(window) {}
  void startFrame() { start_ = Clock::now(); }
  void waitForNextFrame() const {
    auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / window_.refreshRate()));
    std::this_thread::sleep_until(start_ + frame);
  }

 private:
  const engine::SdlWindow& window_;
  Clock::time_point start_ = Clock::now();
};

// A message box is as wide as its longest line: break the text at spaces into lines of a readable
// length.
std::string brokenIntoLines(const std::string& text, std::size_t width = 72) {
  std::string out;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != ' ' || out.size() - lineStart < width) continue;
    out.back() = '\n';
    lineStart = out.size();
  }
  return out;
}

engine::WindowOptions windowOptions(GameRun& run, const Options& o) {
  engine::WindowOptions window;
  engine::DesktopSettings& desktop = *run.desktop();
  if (desktop.windowWidth() > 0 && desktop.windowHeight() > 0) {
    window.width = desktop.windowWidth();
    window.height = desktop.windowHeight();
  }
  window.fullscreen = desktop.fullscreen();
  window.stretch = o.stretch;
  window.iconFile = run.assets().resolve(kWindowIcon).value_or("");
  if (run.application()) window.attributes = run.application()->surfaceAttributes();
  return window;
}

}  // namespace

// Headless play: game time runs at the wall clock's pace until the process is interrupted.
int playHeadless(const Options& o) {
  RunSettings settings = playSettings(o);
  if (!settings.store) return kExitFailure;
  auto run = GameRun::create(std::move(settings));
  if (!run) return kExitFailure;
  keepDesktopFlags(*run->desktop(), o);
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  run->launch();
  SaveWatch saving;
  auto next = Clock::now();
  while (!interrupted && !run->stage().quitRequested()) {
    run->stage().tick();
    saving.check(*run);
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return endSession(*run, kExitOk);
}

int playInWindow(const Options& o) {
  // Before SDL opens ALSA, so that a machine without a sound card prints one line, not ALSA's own.
  engine::logAlsaComplaintsAsDebug();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "tamahagane: cannot start the video system: " << SDL_GetError() << "\n";
    return kExitFailure;
  }
  engine::startPads();
  PlaySettings settings = playSettings(o);
  if (!settings.store) {
    // Started from a menu, the player sees no standard error.
    const std::string shown = brokenIntoLines(settings.refusal);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tamahagane", shown.c_str(), nullptr);
    return kExitFailure;
  }
  // A recording replays only with the seed it was played with.
  if (o.record && !settings.seed) settings.seed = std::random_device{}();
  const std::uint32_t seed = settings.seed.value_or(0);
  std::string windowError;
  GameRun* running = nullptr;
  // The launch hook asks for the view; the application says which surface it wants first.
  settings.viewFactory = [&o, &windowError, &running]() -> std::unique_ptr<engine::View> {
    return engine::SdlWindow::create(windowOptions(*running, o), engine::kDesignSize, windowError);
  };
  auto run = GameRun::create(std::move(settings));
  if (!run) return kExitFailure;
  running = run.get();
  engine::DesktopSettings& desktop = *run->desktop();
  keepDesktopFlags(desktop, o);
  std::unique_ptr<engine::script::SessionRecorder> recorder;
  if (o.record) {
    engine::WindowOptions opening = windowOptions(*run, o);
    recorder = startRecording(*run, *o.record, seed, opening.width, opening.height);
    if (!recorder) return kExitFailure;
  }
  run->launch();
  auto* window = dynamic_cast<engine::SdlWindow*>(run->stage().view());
  if (!window) {
    std::cerr << "tamahagane: cannot open a window: " << windowError << "\n";
    return kExitFailure;
  }
  // A size chosen in the settings is applied; one the player dragged is only kept at the end.
  int windowedWidth = window->width(), windowedHeight = window->height();
  // The settings show the window as it is, and offer only sizes the screen holds.
  auto reportWindow = [window, &desktop, &windowedWidth, &windowedHeight]() {
    if (!window->isFullscreen()) {
      windowedWidth = window->width();
      windowedHeight = window->height();
    }
    const engine::Size room = window->usableSize();
    desktop.reportWindow(windowedWidth, windowedHeight, static_cast<int>(room.width),
                         static_cast<int>(room.height));
  };
  reportWindow();
  std::pair applied{desktop.windowWidth(), desktop.windowHeight()};
  run->onDesktopChange([window, &desktop, applied, reportWindow]() mutable {
    window->setFullscreen(desktop.fullscreen());
    const std::pair chosen{desktop.windowWidth(), desktop.windowHeight()};
    if (chosen == applied || window->isFullscreen()) return;
    applied = chosen;
    window->setSize(chosen.first, chosen.second);
    reportWindow();
  });

  PauseWhenAway pause(*run);
  SaveWatch saving;
  TickPacer ticks;
  FramePacer frames(*window);
  Clock::time_point heldUntil{};
  for (;;) {
    frames.startFrame();
    // The window was closed, or the game asked to end (a second Esc on the title).
    bool quit = run->stage().quitRequested();
    for (auto event : engine::pumpEvents(run->stage())) {
      quit = quit || event == engine::WindowEvent::Quit;
      pause.onEvent(event);
    }
    if (quit) {
      desktop.setWindowSize(windowedWidth, windowedHeight);
      return endSession(*run, kExitOk);
    }
    pause.update();
    if (!window->isFullscreen() && (window->width() != windowedWidth || window->height() != windowedHeight))
      reportWindow();
    if (!run->stage().isLoopRunning()) {
      // The held game still shows, with its notice, and is drawn again when uncovered.
      if (auto* target = window->renderTarget()) run->stage().renderIfChanged(*target, window->takeExposed());
      ticks.restart();
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // A hit stop holds the picture; the game time it took is not caught up afterwards.
    if (const double hold = run->stage().takeHold(); hold > 0)
      heldUntil =
          Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hold));
    if (Clock::now() < heldUntil)
      ticks.restart();
    else
      for (int due = ticks.ticksDue() * desktop.speed(); due > 0; --due) run->stage().tick();
    saving.check(*run);
    // An unchanged frame is not drawn again; the sound device opens once the first one is shown.
    if (auto* target = window->renderTarget()) run->stage().renderIfChanged(*target, window->takeExposed());
    run->openAudio();
    frames.waitForNextFrame();
  }
}

}  // namespace platform
