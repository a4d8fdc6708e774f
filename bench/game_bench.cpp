// Times the real game: start to first frame headless (in the process and whole) and in a window,
// the idle screens, three waves (day 115 without and with kills, day 249 of Hell), a simulated year,
// the gem bag's first opening, frames on SDL's software renderer, and memory.
// Each figure is printed beside its goal. Prints figures only; it never fails on a time.
//   game_bench [runs]   (a window needs a display: run under xvfb-run for the window figures)
//   game_bench start|window|firstday|wave|kills|hell|frames|process|year|gems   one part alone, in this
//   process (for a profiler)
#include <SDL.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
using bench::ScratchFolder;
namespace fs = std::filesystem;

constexpr int kDefaultRuns = 3;
constexpr int kFrameWidth = 960, kFrameHeight = 640;
constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 60;
constexpr double kWaveCapSeconds = 90;  // game time; the heavy wave ends well before
constexpr int kWindowWaveSeconds = 20;  // of the wave shown in the window before memory is read

// The goals of the issue this bench answers.
constexpr double kWaveGoal = 3000;           // game seconds per wall second, at least
constexpr double kKillingWaveGoal = 8000;    // the same, for the wave with kills
constexpr double kHellWaveGoal = 5000;       // the same, for day 249 of Hell
constexpr double kHellWaveSeconds = 60;      // of game time timed
constexpr double kProcessStartGoal = 5;      // ms, at most: the whole process, from exec to exit
constexpr double kIdleGoal = 2;              // percent of a core, at most
constexpr double kYearGoal = 3;              // s, at most: --simulate 365 --mode easy
constexpr double kGemBagGoal = 1000.0 / 60;  // ms, at most: one frame
constexpr double kWindowMemoryGoal = 50;     // MB, at most, on every screen
constexpr double kIdleSeconds = 2;           // of each screen left alone
constexpr double kHeadlessStartGoal = 40;    // ms, at most
constexpr double kWindowStartGoal = 150;     // ms, at most
constexpr double kFrameGoal = 3;             // ms, at most

// A saved game on a day of a mode, its katanas on the places given (0 is the first room's first),
// each of this damage and of hit points enough or not to hold.
std::string savedWave(int mode, int day, const std::vector<int>& places, int damage, int hp) {
  std::string save = "seed 12\nstore set kFirstLogin int 1\nstore set LastLogin double 1717408800.0\n" +
                     std::string("store set kGameMode int ") + std::to_string(mode) +
                     "\nstore set lvTower int " + std::to_string(day) + "\n";
  std::string ids, placed;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string n = std::to_string(i + 1), id = "Kt" + n;
    save += "store set " + id + " string \"" + id + "|Katana " + n + "|img/kata/best/" +
            std::to_string(30 + i % 6) + ".png|" + std::to_string(damage) + "|" + std::to_string(hp) + "|" +
            std::to_string(hp) + "|1|" + std::to_string(220 + 3 * (i % 2)) + "|0|0|1|150|0|-1\"\n";
    ids += (i > 0 ? "|" : "") + id;
    placed += (i > 0 ? "|" : "") + id + "-" + std::to_string(places[i]);
  }
  save += "store set kListID string \"" + ids + "\"\nstore set kListKataPos string \"" + placed + "\"\n";
  return save + "clock 2024-06-03T12:00:00\n";
}

// Day 115 (23 humans, one a second) with two katanas too weak to keep up, so about ten creeps are
// alive at once; the wave ends when the katanas break.
const std::string kHeavyWaveSave = savedWave(1, 115, {2, 0}, 40, 2500);
// The same day with katanas that kill all 23: every kill counts for the quests and drops coins.
const std::string kKillingWaveSave = savedWave(1, 115, {2, 0}, 300, 1000000);
// A player's first day, nothing forged yet: the map's guide pulses the mine's button.
const std::string kFirstDaySave = savedWave(1, 1, {}, 0, 0);
// Day 249 of Hell with a katana on each of the 18 places of the six rooms: they hold, and kill
// slowly enough that twenty and more creeps walk at once. Timed over its first minute.
const std::string kHellWaveSave =
    savedWave(5, 249, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 6000, 100000000);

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
  if (!game.create(false) || !game.play(kHeavyWaveSave + kLaunch)) return;
  say("start", nowMs() - start);
}

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The share of a core the whole process takes while a screen is left alone, looped as the
// desktop's loop does: events, a tick, a frame if it changed, then sleep to the next sixtieth.
double idleShare(engine::Stage& stage, engine::RenderTarget& target) {
  // The way to the screen was played without frames; the desktop's loop would have drawn them,
  // and with them decoded the screen's pictures (28 ms of the map's 2 seconds), which is no idling.
  stage.renderIfChanged(target);
  const double wallStart = nowMs(), cpuStart = processCpuMs();
  double next = wallStart;
  while (nowMs() - wallStart < kIdleSeconds * 1000) {
    engine::pumpEvents(stage);
    stage.tick();
    stage.renderIfChanged(target);
    next += 1000.0 / 60;
    if (const double wait = next - nowMs(); wait > 0) usleep(static_cast<useconds_t>(wait * 1000));
  }
  return 100 * (processCpuMs() - cpuStart) / (nowMs() - wallStart);
}

// The wall time of a whole process of the game with these arguments, from its start to its exit.
double processMs(std::vector<std::string> args) {
  args.insert(args.begin(), TG_GAME_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  const double start = nowMs();
  pid_t pid = fork();
  if (pid == 0) {
    if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
    if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? nowMs() - start : -1;
}

// The headless start of the whole program to its first tick and exit: once on a fresh save, then
// on the save that run left.
void processStarts() {
  ScratchFolder scratch("tg-game-bench-start");
  const std::string script = scratch.save() + ".scn";
  std::FILE* file = std::fopen(script.c_str(), "w");
  if (!file) return;
  std::fputs("seed 12\nlaunch\nwait 0.0167\n", file);
  std::fclose(file);
  const std::vector<std::string> args = {"--save", scratch.save(), "--headless", "--script", script};
  say("process-start-fresh", processMs(args));
  say("process-start", processMs(args));
}

// A year of Easy in the simulator, the whole process.
void simulatedYear() {
  ScratchFolder scratch("tg-game-bench-year");
  say("year",
      processMs({"--simulate", "365", "--mode", "easy", "--seed", "1", "--out", scratch.save() + ".out"}) /
          1000);
}

// The gem bag's first opening with 1,000 gems, as panel_bench times it.
void gemBag() {
  const std::string bench = fs::path(fs::read_symlink("/proc/self/exe")).parent_path() / "panel_bench";
  std::FILE* out = popen((bench + " 1 1000 2>/dev/null").c_str(), "r");
  if (!out) return;
  char line[512];
  int seen = 0, seenWaited = 0;
  while (std::fgets(line, sizeof line, out)) {
    const std::string text(line);
    const std::string first = "first opening: press, build, frame (ms)";
    const std::string waited = "first opening as waited for, by the clock (ms)";
    // The shelf comes first, then the gem bag.
    if (text.rfind(first, 0) == 0 && ++seen == 2) say("gem-bag", std::atof(line + first.size()));
    if (text.rfind(waited, 0) == 0 && ++seenWaited == 2)
      say("gem-bag-waited", std::atof(line + waited.size()));
  }
  pclose(out);
}

// The game over the save, launched in a window; its target, or null when no window opened.
engine::RenderTarget* inWindow(Game& game, const std::string& save) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
  if (!game.create(true) || !game.play(save)) return nullptr;
  game.run->launch();
  engine::Stage& stage = game.stage();
  return stage.view() ? stage.view()->renderTarget() : nullptr;
}

// The map of a first day left alone, its guide pulsing.
void firstDayMap() {
  Game game;
  engine::RenderTarget* target = inWindow(game, kFirstDaySave);
  if (!target || !game.play(std::string("wait 2\n") + kToDungeon)) return;
  say("idle-first-day", idleShare(game.stage(), *target));
}

void windowStart() {
  double start = nowMs();
  Game game;
  engine::RenderTarget* shown = inWindow(game, kHeavyWaveSave);
  if (!shown) return;
  engine::Stage& stage = game.stage();
  engine::RenderTarget& target = *shown;
  engine::pumpEvents(stage);
  stage.tick();
  stage.renderIfChanged(target);
  say("window-start", nowMs() - start);
  game.run->openAudio();  // as the desktop's loop does, once the first frame is shown
  // The logo's fades and the menu's coming are over before the title is idle.
  if (!game.play("wait 2\n")) return;
  say("idle-title", idleShare(stage, target));
  say("rss-title", residentMb("VmRSS:"));
  if (!game.play(kToDungeon)) return;
  say("idle-dungeon", idleShare(stage, target));
  say("rss-dungeon", residentMb("VmRSS:"));
  // On into the wave, as the desktop's loop draws it, to see what the window holds at its busiest.
  if (!game.play(kStartWave)) return;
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
[[gnu::noinline]] WaveFigures playWave(engine::Stage& stage, double capSeconds) {
  WaveFigures f;
  WaveEnd end;
  double start = nowMs(), cpuStart = cpuMs();
  while (!end.seen(stage) && f.ticks < capSeconds * 60) {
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

// A wave from its start button, to its end or for at most capSeconds of game time.
void timeWave(const std::string& save, double capSeconds) {
  Game game;
  if (!game.create(false) || !game.play(save + kLaunch + kToDungeon + kStartWave)) return;
  WaveFigures f = playWave(game.stage(), capSeconds);
  const double gameSeconds = static_cast<double>(f.ticks) / 60.0;
  say("wave-ratio", gameSeconds / (f.wallMs / 1000.0));
  say("wave-seconds", gameSeconds);
  say("wave-cpu-ratio", gameSeconds / (f.cpuMs / 1000.0));
  say("wave-mean-creeps",
      static_cast<double>(f.creepTicks) / static_cast<double>(std::max<std::size_t>(f.ticks, 1)));
  say("wave-most-creeps", static_cast<double>(f.most));
  say("wave-ended", waveOver(game.stage()) ? 1 : 0);
  say("wave-kills", static_cast<double>(game.run->store().getInt("qTotalKill", 0)));
}

void heavyWave() {
  timeWave(kHeavyWaveSave, kWaveCapSeconds);
}

void killingWave() {
  timeWave(kKillingWaveSave, kWaveCapSeconds);
}

void hellWave() {
  timeWave(kHellWaveSave, kHellWaveSeconds);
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
  if (!game.create(false) || !game.play(kHeavyWaveSave + kLaunch + "wait 1.1\n")) return;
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
    std::printf("%-62s %12s      %s\n", what, "(not run)", goal);
  else
    std::printf("%-62s %12.1f %-4s %s\n", what, value, unit, goal);
}

// A part named on the command line, run alone in this process; null when none is named.
std::function<void()> partNamed(const std::string& name) {
  if (name == "start") return headlessStart;
  if (name == "window") return windowStart;
  if (name == "firstday") return firstDayMap;
  if (name == "wave") return heavyWave;
  if (name == "kills") return killingWave;
  if (name == "hell") return hellWave;
  if (name == "process") return processStarts;
  if (name == "year") return simulatedYear;
  if (name == "gems") return gemBag;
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

// Several figures of the same fresh processes.
struct Gathered {
  std::map<std::string, std::vector<double>> values;
  double median(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() || it->second.empty() ? -1 : bench::median(it->second);
  }
};

Gathered gather(int runs, const std::function<void()>& fn, const std::vector<std::string>& names) {
  Gathered g;
  for (int i = 0; i < runs; ++i) {
    const std::string printed = inChild(fn);
    for (const std::string& name : names)
      if (double v = figure(printed, name); v >= 0) g.values[name].push_back(v);
  }
  return g;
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
  printFigure("start to first frame, headless, in the process", start, "ms", goal);
  const Gathered processes = gather(runs, processStarts, {"process-start", "process-start-fresh"});
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kProcessStartGoal);
  printFigure("start to first frame, headless, whole process", processes.median("process-start"), "ms", goal);
  printFigure("  the same on a fresh save", processes.median("process-start-fresh"), "ms", goal);

  const Gathered window = gather(display ? runs : 0, windowStart,
                                 {"window-start", "window-rss", "window-peak", "window-frame", "idle-title",
                                  "idle-dungeon", "rss-title", "rss-dungeon"});
  auto windowMedian = [&](const char* name) { return window.median(name); };
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kWindowStartGoal);
  printFigure("start to first frame, window", windowMedian("window-start"), "ms", goal);
  std::snprintf(goal, sizeof goal, "goal <= %.0f ms", kFrameGoal);
  printFigure("frame, wave, window (draw and present)", windowMedian("window-frame"), "ms", goal);
  std::snprintf(goal, sizeof goal, "goal <= %.0f %%", kIdleGoal);
  printFigure("idle processor, title, window (% of a core)", windowMedian("idle-title"), "%", goal);
  printFigure("idle processor, dungeon map, window (% of a core)", windowMedian("idle-dungeon"), "%", goal);
  const Gathered firstDay = gather(display ? runs : 0, firstDayMap, {"idle-first-day"});
  printFigure("  the same on a first day, its guide pulsing", firstDay.median("idle-first-day"), "%", goal);

  struct WaveCase {
    const char* title;
    std::function<void()> part;
    double goal;
  };
  const WaveCase waves[] = {
      {"heavy day-115 wave, no kills", heavyWave, kWaveGoal},
      {"heavy day-115 wave with kills", killingWave, kKillingWaveGoal},
      {"day-249 Hell wave, 18 katanas, its first minute", hellWave, kHellWaveGoal},
  };
  for (const WaveCase& w : waves) {
    std::vector<double> ratios, cpuRatios;
    std::string wave;
    for (int i = 0; i < runs; ++i) {
      wave = inChild(w.part);
      if (double v = figure(wave, "wave-ratio"); v >= 0) ratios.push_back(v);
      if (double v = figure(wave, "wave-cpu-ratio"); v >= 0) cpuRatios.push_back(v);
    }
    std::snprintf(goal, sizeof goal, "goal >= %.0f x", w.goal);
    printFigure((std::string(w.title) + ", game s per wall s").c_str(), ratios.empty() ? -1 : median(ratios),
                "x", goal);
    printFigure("  the same, game s per processor s (no waits for the disk)",
                cpuRatios.empty() ? -1 : median(cpuRatios), "x", "");
    std::printf("  (%.1f game seconds, %.1f creeps alive on average, %.0f at most%s)\n",
                figure(wave, "wave-seconds"), figure(wave, "wave-mean-creeps"),
                figure(wave, "wave-most-creeps"),
                figure(wave, "wave-ended") > 0 ? "" : ", held open before its end");
  }

  std::snprintf(goal, sizeof goal, "goal <= %.0f s", kYearGoal);
  printFigure("--simulate 365 --mode easy, whole process", medianOver(runs, simulatedYear, "year"), "s",
              goal);
  std::snprintf(goal, sizeof goal, "goal <= %.1f ms", kGemBagGoal);
  const Gathered gems = gather(1, gemBag, {"gem-bag", "gem-bag-waited"});
  printFigure("gem bag of 1,000, first opening (panel_bench)", gems.median("gem-bag"), "ms", goal);
  printFigure("the same, by the clock", gems.median("gem-bag-waited"), "ms", goal);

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

  std::snprintf(goal, sizeof goal, "goal <= %.0f MB", kWindowMemoryGoal);
  printFigure("resident memory, window, title", windowMedian("rss-title"), "MB", goal);
  printFigure("resident memory, window, dungeon", windowMedian("rss-dungeon"), "MB", goal);
  printFigure("resident memory, window, in the wave", windowMedian("window-rss"), "MB", goal);
  printFigure("resident memory, window, peak", windowMedian("window-peak"), "MB", "");
  if (!display) std::printf("\nno display: the window figures need one (xvfb-run game_bench)\n");
  return 0;
}
