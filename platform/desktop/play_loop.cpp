#include <SDL.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "engine/gfx/sdl_window.h"
#include "platform/desktop/commands.h"

namespace platform {
namespace {

volatile std::sig_atomic_t interrupted = 0;

}  // namespace

// Headless play: game time runs at the wall clock's pace until the process is interrupted.
int playHeadless(const Options& o) {
  auto run = GameRun::create(playSettings(o));
  if (!run) return kExitFailure;
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  run->launch();
  auto next = std::chrono::steady_clock::now();
  while (!interrupted) {
    run->stage().tick();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return kExitOk;
}

int playInWindow(const Options& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "tamahagane: cannot start the video system: " << SDL_GetError() << "\n";
    return kExitFailure;
  }
  RunSettings settings = playSettings(o);
  engine::WindowOptions window;
  if (o.window) {
    window.width = o.window->width;
    window.height = o.window->height;
  }
  window.fullscreen = o.fullscreen.value_or(false);
  std::string windowError;
  GameRun* running = nullptr;
  // The launch hook asks for the view; the application says which surface it wants first.
  settings.viewFactory = [window, &windowError, &running]() mutable -> std::unique_ptr<engine::View> {
    if (running && running->application()) window.attributes = running->application()->surfaceAttributes();
    auto made = engine::SdlWindow::create(window, engine::kDesignSize, windowError);
    if (made) return made;
    return nullptr;
  };
  auto run = GameRun::create(std::move(settings));
  running = run.get();
  if (!run) return kExitFailure;
  run->launch();
  if (!run->stage().view()) {
    std::cerr << "tamahagane: cannot open a window: " << windowError << "\n";
    return kExitFailure;
  }

  using Clock = std::chrono::steady_clock;
  const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Stage::kTickSeconds));
  auto last = Clock::now();
  Clock::duration owed{};
  for (;;) {
    for (auto event : engine::pumpEvents(run->stage())) {
      if (event == engine::WindowEvent::Quit) return kExitOk;
      if (event == engine::WindowEvent::Background) run->application()->enteredBackground();
      if (event == engine::WindowEvent::Foreground) run->application()->enteredForeground();
    }
    auto now = Clock::now();
    if (!run->stage().isLoopRunning()) {
      last = now;
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // Fixed ticks of game time; a long stall is not caught up beyond a few ticks.
    owed = std::min<Clock::duration>(owed + (now - last), tick * 5);
    last = now;
    while (owed >= tick) {
      run->stage().tick();
      owed -= tick;
    }
    if (auto* target = run->stage().view()->renderTarget()) run->stage().render(*target);
  }
}

}  // namespace platform
