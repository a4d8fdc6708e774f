// Times the real game: start to first frame headless and in a window, the heavy day-115 wave
// headless, frames of the title, the dungeon and the wave on SDL's software renderer, and memory.
// Each figure is printed beside its goal. Prints figures only; it never fails on a time.
//   game_bench [runs]   (a window needs a display: run under xvfb-run for the window figures)
//   game_bench start|window|wave|frames   one part alone, in this process (for a profiler)
#include <SDL.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_driver.h"
#include "engine/core/stage.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sdl_render_target.h"
#include "engine/gfx/sdl_window.h"

namespace {

using bench::cpuMs;
using bench::Game;
using bench::median;
using bench::nowMs;

constexpr int kDefaultRuns = 3;
constexpr int kFrameWidth = 960, kFrameHeight = 640;
constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 60;
constexpr double kWaveCapSeconds = 90;  // game time; the heavy wave ends well before
constexpr int kWindowWaveSeconds = 20;  // of the wave shown in the window before memory is read

// The goals of the issue this bench answers.
constexpr double kWaveGoal = 3000;         // game seconds per wall second, at least
constexpr double kHeadlessStartGoal = 40;  // ms, at most
constexpr double kWindowStartGoal = 150;   // ms, at most
constexpr double kFrameGoal = 3;           // ms, at most
constexpr double kResidentGoal = 100;      // MB, at most

// A saved game on day 115 (23 humans, one a second) with two katanas too weak to keep up, so
// about ten creeps are alive at once; the wave ends when the katanas break.
constexpr const char* kHeavyWaveSave = R"(seed 12
store set kFirstLogin int 1
store set LastLogin double 1717408800.0
store set kGameMode int 1
store set lvTower int 115
store set kListID string "Kt1|Kt2"
store set Kt1 string "Kt1|Katana 1|img/kata/best/30.png|40|2500|2500|1|220|0|0|1|150|0|-1"
store set Kt2 string "Kt2|Katana 2|img/kata/best/31.png|40|2500|2500|1|223|0|0|1|150|0|-1"
store set kListKataPos string "Kt1-2|Kt2-0"
clock 2024-06-03T12:00:00
)";
constexpr const char* kLaunch = "launch\nwait 0.0167\n";
constexpr const char* kToDungeon = "wait 1.1\ntap tag=0\nwait 0.6\n";
constexpr const char* kStartWave = "tap name=MMM tag=8\n";

// Resident memory of this process in MB: now, and at its peak.
double residentMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
  return 0;
}

// Whether the result panel shows. Looking for it costs a walk of the whole tree, so the panel
// once found is kept, and until then looked for only every few ticks.
class WaveEnd {
 public:
  bool seen(engine::Stage& stage) {
    if (!panel_ && ticks_++ % kLookEveryTicks == 0 && stage.runningScene())
      if (engine::Node* found = stage.runningScene()->findByName("laEnd")) panel_ = found->self();
    return panel_ && panel_->isShownOnScreen();
  }

 private:
  static constexpr int kLookEveryTicks = 6;
  engine::Handle<engine::Node> panel_;
  int ticks_ = 0;
};

bool waveOver(engine::Stage& stage) {
  return WaveEnd().seen(stage);
}

std::size_t creepsAlive(engine::Stage& stage) {
  std::size_t n = 0;
  std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
    if ((node.tag() == 1 || node.tag() == 2) && node.body()) ++n;
    for (const auto& c : node.children()) count(*c);
  };
  if (stage.runningScene()) count(*stage.runningScene());
  return n;
}

// Runs a child process for fn, which prints its figures; returns what it printed.
std::string inChild(const std::function<void()>& fn) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    // What the game logs (and a missing sound card's complaints) would bury the figures.
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    fn();
    std::fflush(stdout);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

double figure(const std::string& printed, const std::string& name) {
  std::istringstream in(printed);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + " ", 0) == 0) return std::atof(line.c_str() + name.size() + 1);
  return -1;
}

// Children print "name value" lines; the parent gathers them.
void say(const char* name, double value) {
  std::printf("%s %.6f\n", name, value);
}

void headlessStart() {
  double start = nowMs();
  Game game;
  if (!game.create(false) || !game.play(std::string(kHeavyWaveSave) + kLaunch)) return;
  say("start", nowMs() - start);
}

void windowStart() {
  double start = nowMs();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
  Game game;
  if (!game.create(true) || !game.play(kHeavyWaveSave)) return;
  game.run->launch();
  engine::Stage& stage = game.stage();
  if (!stage.view() || !stage.view()->renderTarget()) return;
  engine::RenderTarget& target = *stage.view()->renderTarget();
  engine::pumpEvents(stage);
  stage.tick();
  stage.renderIfChanged(target);
  say("window-start", nowMs() - start);
  game.run->openAudio();  // as the desktop's loop does, once the first frame is shown
  // On into the wave, as the desktop's loop draws it, to see what the window holds at its busiest.
  if (!game.play(std::string(kToDungeon) + kStartWave)) return;
  std::vector<double> frames;
  WaveEnd end;
  for (int i = 0; i < kWindowWaveSeconds * 60 && !end.seen(stage); ++i) {
    engine::pumpEvents(stage);
    stage.tick();
    double frameStart = nowMs();
    if (stage.renderIfChanged(target)) frames.push_back(nowMs() - frameStart);
  }
  say("window-frame", median(frames));
  say("window-rss", residentMb("VmRSS:"));
  say("window-peak", residentMb("VmHWM:"));
}

struct WaveFigures {
  std::size_t ticks = 0, creepTicks = 0, most = 0;
  double wallMs = 0, cpuMs = 0;
};

// The wave from its start to its end, ticked as fast as it goes. A function of its own so that a
// profiler can be told to count only this (valgrind --toggle-collect='*playWave*').
[[gnu::noinline]] WaveFigures playWave(engine::Stage& stage) {
  WaveFigures f;
  WaveEnd end;
  double start = nowMs(), cpuStart = cpuMs();
  while (!end.seen(stage) && f.ticks < kWaveCapSeconds * 60) {
    stage.tick();
    ++f.ticks;
    std::size_t alive = creepsAlive(stage);
    f.creepTicks += alive;
    f.most = std::max(f.most, alive);
  }
  f.wallMs = nowMs() - start;
  f.cpuMs = cpuMs() - cpuStart;
  // Counting creeps walks the tree; take its cost out again.
  double countStart = nowMs(), countCpuStart = cpuMs();
  for (std::size_t i = 0; i < f.ticks; ++i) creepsAlive(stage);
  f.wallMs -= nowMs() - countStart;
  f.cpuMs -= cpuMs() - countCpuStart;
  return f;
}

void heavyWave() {
  Game game;
  if (!game.create(false) || !game.play(std::string(kHeavyWaveSave) + kLaunch + kToDungeon + kStartWave))
    return;
  WaveFigures f = playWave(game.stage());
  const double gameSeconds = static_cast<double>(f.ticks) / 60.0;
  say("wave-ratio", gameSeconds / (f.wallMs / 1000.0));
  say("wave-seconds", gameSeconds);
  say("wave-cpu-ratio", gameSeconds / (f.cpuMs / 1000.0));
  say("wave-mean-creeps",
      static_cast<double>(f.creepTicks) / static_cast<double>(std::max<std::size_t>(f.ticks, 1)));
  say("wave-most-creeps", static_cast<double>(f.most));
  say("wave-ended", waveOver(game.stage()) ? 1 : 0);
}

// Frame times of a screen drawn into a software renderer the size of the default window.
double frameMs(engine::Stage& stage, SDL_Renderer* renderer, engine::SdlRenderTarget& target, bool ticking) {
  for (int i = 0; i < kWarmUpFrames; ++i) {
    if (ticking) stage.tick();
    stage.render(target);
  }
  std::vector<double> samples;
  for (int i = 0; i < kTimedFrames; ++i) {
    if (ticking) stage.tick();
    double start = nowMs();
    stage.render(target);
    SDL_RenderFlush(renderer);
    samples.push_back(nowMs() - start);
  }
  return median(samples);
}

void frames() {
  Game game;
  if (!game.create(false) || !game.play(std::string(kHeavyWaveSave) + kLaunch + "wait 1.1\n")) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return;
  {
    engine::SdlRenderTarget target(renderer, game.stage().visibleSize());
    say("frame-title", frameMs(game.stage(), renderer, target, false));
    game.play("tap tag=0\nwait 0.6\n");
    say("frame-dungeon", frameMs(game.stage(), renderer, target, false));
    game.play(std::string(kStartWave) + "wait 12\n");
    say("frame-wave", frameMs(game.stage(), renderer, target, true));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void printFigure(const char* what, double value, const char* unit, const char* goal) {
  if (value < 0)
    std::printf("%-56s %12s      %s\n", what, "(not run)", goal);
  else
    std::printf("%-56s %12.1f %-4s %s\n", what, value, unit, goal);
}

// A part named on the command line, run alone in this process; null when none is named.
std::function<void()> partNamed(const std::string& name) {
  if (name == "start") return headlessStart;
  if (name == "window") return windowStart;
  if (name == "wave") return heavyWave;
  if (name == "frames") return frames;
  return nullptr;
}

int runsArg(int argc, char** argv) {
  if (argc < 2) return kDefaultRuns;
  int value = std::atoi(argv[1]);
  return value > 0 ? value : kDefaultRuns;
}

// The median over runs of one figure, each run a fresh process.
double medianOver(int runs, const std::function<void()>& fn, const std::string& name) {
  std::vector<double> values;
  for (int i = 0; i < runs; ++i) {
    double v = figure(inChild(fn), name);
    if (v >= 0) values.push_back(v);
  }
  return values.empty() ? -1 : median(values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (auto part = partNamed(argv[1])) {
      part();
      return 0;
    }
  }
  const int runs = runsArg(argc, argv);
  const bool display = engine::displayAvailable();
  double load[1] = {0};
  getloadavg(load, 1);
  std::printf("game bench: the real game at %dx%d, median of %d fresh processes each (load average %.1f)\n\n",
              kFrameWidth, kFrameHeight, runs, load[0]);

  char goal[64];
  double start = medianOver(runs, headlessStart, "start");
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kHeadlessStartGoal);
  printFigure("start to first frame, headless", start, "ms", goal);

  std::vector<double> windowStarts, rss, peaks, windowFrames;
  for (int i = 0; display && i < runs; ++i) {
    std::string printed = inChild(windowStart);
    if (double v = figure(printed, "window-start"); v >= 0) windowStarts.push_back(v);
    if (double v = figure(printed, "window-rss"); v >= 0) rss.push_back(v);
    if (double v = figure(printed, "window-peak"); v >= 0) peaks.push_back(v);
    if (double v = figure(printed, "window-frame"); v >= 0) windowFrames.push_back(v);
  }
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kWindowStartGoal);
  printFigure("start to first frame, window", windowStarts.empty() ? -1 : median(windowStarts), "ms", goal);
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kFrameGoal);
  printFigure("frame, wave, window (draw and present)", windowFrames.empty() ? -1 : median(windowFrames),
              "ms", goal);

  std::vector<double> ratios, cpuRatios;
  std::string wave;
  for (int i = 0; i < runs; ++i) {
    wave = inChild(heavyWave);
    if (double v = figure(wave, "wave-ratio"); v >= 0) ratios.push_back(v);
    if (double v = figure(wave, "wave-cpu-ratio"); v >= 0) cpuRatios.push_back(v);
  }
  std::snprintf(goal, sizeof goal, "goal >= %.0f x", kWaveGoal);
  printFigure("heavy day-115 wave headless, game s per wall s", ratios.empty() ? -1 : median(ratios), "x",
              goal);
  printFigure("  the same, game s per processor s (no waits for the disk)",
              cpuRatios.empty() ? -1 : median(cpuRatios), "x", "");
  std::printf("  (%.1f game seconds, %.1f creeps alive on average, %.0f at most%s)\n",
              figure(wave, "wave-seconds"), figure(wave, "wave-mean-creeps"),
              figure(wave, "wave-most-creeps"),
              figure(wave, "wave-ended") > 0 ? "" : ", cut short before its end");

  std::vector<double> title, dungeon, waveFrames;
  for (int i = 0; i < runs; ++i) {
    std::string printed = inChild(frames);
    if (double v = figure(printed, "frame-title"); v >= 0) title.push_back(v);
    if (double v = figure(printed, "frame-dungeon"); v >= 0) dungeon.push_back(v);
    if (double v = figure(printed, "frame-wave"); v >= 0) waveFrames.push_back(v);
  }
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kFrameGoal);
  printFigure("frame, title, software renderer", title.empty() ? -1 : median(title), "ms", goal);
  printFigure("frame, dungeon, software renderer", dungeon.empty() ? -1 : median(dungeon), "ms", goal);
  printFigure("frame, wave, software renderer", waveFrames.empty() ? -1 : median(waveFrames), "ms", goal);

  std::snprintf(goal, sizeof goal, "goal <= %.0f MB", kResidentGoal);
  printFigure("resident memory, window, in the wave", rss.empty() ? -1 : median(rss), "MB", goal);
  printFigure("resident memory, window, peak", peaks.empty() ? -1 : median(peaks), "MB", "");
  if (!display) std::printf("\nno display: the window figures need one (xvfb-run game_bench)\n");
  return 0;
}
