// Times the dungeon's long panels on SDL's software renderer at 960 x 640, in the real game: the
// katana shelf of 500 katanas (each with two gems and a glowing effect) opened from the menu (the
// press, the build and the first frame) and scrolled from top to bottom at one step a frame. The
// times are this thread's processor time, which the other processes of a busy machine leave
// alone. Every figure is printed beside its goal and beside the same figure for a shelf of 5
// katanas. Prints figures only; it never fails on a time.
//   panel_bench [katanas]   (500 unless given)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game_driver.h"
#include "engine/core/stage.h"
#include "engine/gfx/sdl_render_target.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr int kDefaultKatanas = 500;
constexpr int kFewKatanas = 5;
constexpr int kOpenings = 20;
constexpr float kScrollStep = 20;  // design units a frame: about 1,200 a second
constexpr double kFrameGoal = 1000.0 / 60;

constexpr const char* kToDungeon = R"(store set kFirstLogin int 1
store set LastLogin double 1717408800.0
store set kGameMode int 1
clock 2024-06-03T12:00:00
launch
wait 1.1
tap tag=0
wait 0.6
)";
constexpr const char* kOpenShelf = "tap name=MMM tag=1\n";
constexpr const char* kCloseShelf = "wait 0.2\ntap tag=42 name=laKata\nwait 0.2\n";

// The save of a player with this many katanas, written in one commit.
void ownKatanas(engine::Store& store, int count) {
  engine::Store::Transaction writes(store);
  std::string ids;
  for (int n = 1; n <= count; ++n) {
    const std::string id = "Kt" + std::to_string(n);
    store.setString(id, id + "|Katana " + std::to_string(n) + "|img/kata/normal/" +
                            std::to_string(n % 115 + 1) +
                            ".png|90|300|300|2|108|0|Gem1-Gem2|1|160|15|img/effect/red.plist");
    ids += (n > 1 ? "|" : "") + id;
  }
  store.setString("kListID", ids);
  store.setString("Gem1", "Gem1|img/gem/red/r3.png|3|225|0|0");
  store.setString("Gem2", "Gem2|img/gem/blue/b2.png|2|20|0|4");
}

double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}

struct Figures {
  double firstOpen = 0, open = 0, openWorst = 0;      // ms: the first opening, then the median and worst
  double scroll = 0, scrollP99 = 0, scrollWorst = 0;  // ms a frame
  double mapFrame = 0;                                // ms, the dungeon with no panel open
  std::size_t frames = 0, mostParts = 0;
};

class ShelfRun {
 public:
  explicit ShelfRun(int katanas) : katanas_(katanas) {}

  bool start() {
    if (!game_.create(false)) return false;
    ownKatanas(game_.run->store(), katanas_);
    if (!game_.play(kToDungeon)) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, game_.width, game_.height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return false;
    target_ = std::make_unique<engine::SdlRenderTarget>(renderer_, game_.stage().visibleSize());
    return true;
  }
  ~ShelfRun() {
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  Figures measure() {
    Figures f;
    std::vector<double> mapFrames;
    for (int i = 0; i < kOpenings; ++i) mapFrames.push_back(frameMs(false));
    f.mapFrame = bench::median(mapFrames);
    std::vector<double> openings;
    for (int i = 0; i < kOpenings; ++i) {
      const double start = bench::cpuMs();
      game_.play(kOpenShelf);
      frameMs(true);
      openings.push_back(bench::cpuMs() - start);
      game_.play(kCloseShelf);
    }
    f.firstOpen = openings.front();
    openings.erase(openings.begin());
    f.open = bench::median(openings);
    f.openWorst = percentile(openings, 1.0);

    game_.play(kOpenShelf);
    game_.play("wait 0.2\n");
    auto* view = dynamic_cast<engine::ScrollView*>(game_.stage().runningScene()->findByName("KTscrollView"));
    if (!view) return f;
    std::vector<double> frames;
    for (float offset = 0; offset <= view->maxScroll() + kScrollStep; offset += kScrollStep) {
      const double start = bench::cpuMs();
      view->scrollTo(offset);
      frameMs(true);
      frames.push_back(bench::cpuMs() - start);
      f.mostParts = std::max(f.mostParts, view->children().size());
    }
    f.frames = frames.size();
    f.scroll = bench::median(frames);
    f.scrollP99 = percentile(frames, 0.99);
    f.scrollWorst = percentile(frames, 1.0);
    return f;
  }

 private:
  // One tick, when asked, and one frame drawn and flushed.
  double frameMs(bool tick) {
    const double start = bench::cpuMs();
    if (tick) game_.stage().tick();
    game_.stage().render(*target_);
    SDL_RenderFlush(renderer_);
    return bench::cpuMs() - start;
  }

  int katanas_;
  bench::Game game_{"tg-panel-bench"};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::SdlRenderTarget> target_;
};

void row(const char* what, double many, double few, const char* unit, double goal) {
  char goalText[32] = "";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "goal <= %.1f %s", goal, unit);
  std::printf("%-44s %10.2f %10.2f %7.2f x   %s\n", what, many, few, few > 0 ? many / few : 0, goalText);
}

}  // namespace

// A run of its own for each shelf: the game's services belong to the run made last.
bool measure(int katanas, Figures& figures) {
  ShelfRun run(katanas);
  if (!run.start()) return false;
  figures = run.measure();
  return true;
}

int main(int argc, char** argv) {
  const int katanas = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : kDefaultKatanas;
  // A first run loads the fonts and the process's caches, which would weigh on whichever came first.
  Figures m, f, warmUp;
  if (!measure(kFewKatanas, warmUp) || !measure(katanas, m) || !measure(kFewKatanas, f)) {
    std::fprintf(stderr, "panel_bench: the game could not be started\n");
    return 1;
  }
  double load[1] = {0};
  getloadavg(load, 1);
  std::printf("katana shelf on the software renderer at 960x640, processor time: %d katanas against %d\n",
              katanas, kFewKatanas);
  std::printf("(load average of the machine: %.1f)\n\n", load[0]);
  std::printf("%-44s %10d %10d %9s\n", "", katanas, kFewKatanas, "ratio");
  row("first opening: press, build, frame (ms)", m.firstOpen, f.firstOpen, "ms", kFrameGoal);
  row("later openings, median (ms)", m.open, f.open, "ms", kFrameGoal);
  row("later openings, worst (ms)", m.openWorst, f.openWorst, "ms", kFrameGoal);
  row("scrolling frame, median (ms)", m.scroll, f.scroll, "ms", kFrameGoal);
  row("scrolling frame, p99 (ms)", m.scrollP99, f.scrollP99, "ms", kFrameGoal);
  row("scrolling frame, worst (ms)", m.scrollWorst, f.scrollWorst, "ms", kFrameGoal);
  row("dungeon frame with no panel, for scale (ms)", m.mapFrame, f.mapFrame, "ms", 0);
  std::printf("\nscrolled frames: %zu and %zu; parts in the scroll view at most: %zu and %zu\n", m.frames,
              f.frames, m.mostParts, f.mostParts);
  return 0;
}
