// Times the dungeon's long panels on SDL's software renderer at 960 x 640, in the real game: the
// katana shelf of 500 katanas (each with two gems and a glowing effect) and the gem bag of 1,000
// gems (of all 68 kinds), each opened from the menu (the press, the build and the first frame) and
// scrolled from top to bottom at one step a frame. The times are this thread's processor time,
// which the other processes of a busy machine leave alone. Every figure is printed beside its goal
// and beside the same figure for a panel of 5. Prints figures only; it never fails on a time.
//   panel_bench [katanas] [gems]   (500 and 1000 unless given)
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
constexpr int kDefaultGems = 1000;
constexpr int kFew = 5;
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

// The save of a player with this many free gems, every kind in turn, written in one commit.
void ownGems(engine::Store& store, int count) {
  const struct {
    const char* folder;
    const char* prefix;
    int levels;
  } colours[] = {{"red", "r", 10}, {"green", "g", 11},  {"pink", "p", 11},   {"pp", "pp", 8},
                 {"blue", "b", 8}, {"yellow", "y", 10}, {"orange", "or", 10}};
  struct Kind {
    std::string picture;
    int level, colour;
  };
  std::vector<Kind> kinds;
  for (int c = 0; c < 7; ++c) {
    for (int level = 1; level <= colours[c].levels; ++level) {
      kinds.push_back({std::string("img/gem/") + colours[c].folder + "/" + colours[c].prefix +
                           std::to_string(level) + ".png",
                       level, c});
    }
  }
  engine::Store::Transaction writes(store);
  std::string ids;
  for (int n = 1; n <= count; ++n) {
    const Kind& kind = kinds[static_cast<std::size_t>(n - 1) % kinds.size()];
    const std::string id = "Gem" + std::to_string(n);
    store.setString(id, id + "|" + kind.picture + "|" + std::to_string(kind.level) + "|0|0|" +
                            std::to_string(kind.colour));
    ids += (n > 1 ? "|" : "") + id;
  }
  store.setString("kListGemID", ids);
  store.setInt("kTotalGem", count);
}

// A long panel of the dungeon: what the save holds, how it opens and closes, and its scroll view.
struct Panel {
  const char* title;
  const char* items;
  void (*own)(engine::Store& store, int count);
  const char* open;
  const char* close;
  const char* scrollView;
};
constexpr Panel kShelf{"katana shelf",
                       "katanas",
                       ownKatanas,
                       "tap name=MMM tag=1\n",
                       "wait 0.2\ntap tag=42 name=laKata\nwait 0.2\n",
                       "KTscrollView"};
constexpr Panel kBag{
    "gem bag", "gems", ownGems, "tap name=MMM tag=3\n", "wait 0.2\ntap tag=42 name=laChoseGem\nwait 0.2\n",
    "svGem"};

double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}

struct Figures {
  double firstOpen = 0, open = 0, openWorst = 0;      // ms: the first opening, then the median and worst
  double firstOpenWaited = 0;                         // ms by the clock: with the helpers' threads
  double scroll = 0, scrollP99 = 0, scrollWorst = 0;  // ms a frame
  double mapFrame = 0;                                // ms, the dungeon with no panel open
  std::size_t frames = 0, mostParts = 0;
};

class PanelRun {
 public:
  PanelRun(const Panel& panel, int count) : panel_(panel), count_(count) {}

  bool start() {
    if (!game_.create(false)) return false;
    panel_.own(game_.run->store(), count_);
    if (!game_.play(kToDungeon)) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, game_.width, game_.height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return false;
    target_ = std::make_unique<engine::SdlRenderTarget>(renderer_, game_.stage().visibleSize());
    return true;
  }
  ~PanelRun() {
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
      const double start = bench::cpuMs(), startWall = bench::nowMs();
      game_.play(panel_.open);
      frameMs(true);
      openings.push_back(bench::cpuMs() - start);
      if (i == 0) f.firstOpenWaited = bench::nowMs() - startWall;
      game_.play(panel_.close);
    }
    f.firstOpen = openings.front();
    openings.erase(openings.begin());
    f.open = bench::median(openings);
    f.openWorst = percentile(openings, 1.0);

    game_.play(panel_.open);
    game_.play("wait 0.2\n");
    auto* view =
        dynamic_cast<engine::ScrollView*>(game_.stage().runningScene()->findByName(panel_.scrollView));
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

  const Panel& panel_;
  int count_;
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

// A run of its own for each panel: the game's services belong to the run made last.
bool measure(const Panel& panel, int count, Figures& figures) {
  PanelRun run(panel, count);
  if (!run.start()) return false;
  figures = run.measure();
  return true;
}

bool report(const Panel& panel, int count) {
  // A first run loads the fonts and the process's caches, which would weigh on whichever came first.
  Figures m, f, warmUp;
  if (!measure(panel, kFew, warmUp) || !measure(panel, count, m) || !measure(panel, kFew, f)) {
    std::fprintf(stderr, "panel_bench: the game could not be started\n");
    return false;
  }
  std::printf("\n%s: %d %s against %d\n", panel.title, count, panel.items, kFew);
  std::printf("%-44s %10d %10d %9s\n", "", count, kFew, "ratio");
  row("first opening: press, build, frame (ms)", m.firstOpen, f.firstOpen, "ms", kFrameGoal);
  // The game's thread alone is timed above, so that the machine's load weighs little; pictures
  // decoded on other threads meanwhile show here.
  row("first opening as waited for, by the clock (ms)", m.firstOpenWaited, f.firstOpenWaited, "ms",
      kFrameGoal);
  row("later openings, median (ms)", m.open, f.open, "ms", kFrameGoal);
  row("later openings, worst (ms)", m.openWorst, f.openWorst, "ms", kFrameGoal);
  row("scrolling frame, median (ms)", m.scroll, f.scroll, "ms", kFrameGoal);
  row("scrolling frame, p99 (ms)", m.scrollP99, f.scrollP99, "ms", kFrameGoal);
  row("scrolling frame, worst (ms)", m.scrollWorst, f.scrollWorst, "ms", kFrameGoal);
  row("dungeon frame with no panel, for scale (ms)", m.mapFrame, f.mapFrame, "ms", 0);
  std::printf("\nscrolled frames: %zu and %zu; parts in the scroll view at most: %zu and %zu\n", m.frames,
              f.frames, m.mostParts, f.mostParts);
  return true;
}

int main(int argc, char** argv) {
  const auto countOf = [&](int index, int fallback) {
    return argc > index && std::atoi(argv[index]) > 0 ? std::atoi(argv[index]) : fallback;
  };
  double load[1] = {0};
  getloadavg(load, 1);
  std::printf("long panels on the software renderer at 960x640, processor time\n");
  std::printf("(load average of the machine: %.1f)\n", load[0]);
  const bool done = report(kShelf, countOf(1, kDefaultKatanas)) && report(kBag, countOf(2, kDefaultGems));
  return done ? 0 : 1;
}
