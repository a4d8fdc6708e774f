// Times a heavy synthetic scene: ticks headless, a frame drawn by the engine against the plain SDL
// baseline drawing the same sprites, game time against wall time, and store writes. Prints figures
// only; it never fails on a time.
//   engine_bench [ticks]
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/action.h"
#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/picture.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sdl_render_target.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "plain_sdl_baseline.h"
#include "tests/engine/test_font.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The scene's make-up.
constexpr int kEffectSprites = 18;
// Used both as the cap on live particles and, in sparkSettings, to work out the emission rate, so
// changing it keeps the two in step.
constexpr int kParticlesPerEmitter = 50;
constexpr int kBodySprites = 23;
constexpr int kLabels = 40;
// The labels take turns, so with 40 of them a given label is rewritten once in 40 scheduled
// seconds.
constexpr double kRelabelSeconds = 1.0;  // one label's text changes this often
// Fixed, so two runs lay out the same scene and their figures can be compared.
constexpr std::uint32_t kSeed = 20240601;

// How long each part runs.
constexpr int kWarmUpTicks = 300;  // long enough for every emitter to fill up
constexpr int kDefaultTimedTicks = 3000;
constexpr int kThroughputTicks = 6000;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 300;
constexpr int kWarmUpPartFrames = 10;
constexpr int kTimedPartFrames = 100;
constexpr int kWarmUpWrites = 20;
constexpr int kTimedWrites = 300;

// Twice the design size: a phone-sized frame for the software renderer.
constexpr int kFrameWidth = 960, kFrameHeight = 640;

// CPU time of the calling thread, in seconds. Time spent waiting or preempted doesn't count, which
// keeps tick figures steady on a busy machine. The value means something only as a difference
// between two calls on the same thread.
double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Read from the steady clock, so a change to the system time can't make an interval negative. The
// epoch is arbitrary; use differences only.
double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Summary {
  double mean = 0, median = 0, p99 = 0;
};

// Takes the samples by value because it sorts them, leaving the caller's order alone. No samples
// gives zeros rather than a division by zero.
Summary summarise(std::vector<double> samples) {
  Summary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  for (double v : samples) s.mean += v;
  s.mean /= static_cast<double>(samples.size());
  // The upper of the two middle values when the count is even: with 300 samples this is index 150,
  // the 151st smallest.
  s.median = samples[samples.size() / 2];
  // Nearest-rank percentile: the smallest sample that at least 99% of the samples don't exceed.
  // With 300 samples the rank is 297, so index 296 is read and three samples lie above it. The
  // clamp keeps the index in range whatever the rounding does.
  auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
  s.p99 = samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
  return s;
}

// A picture of the given pixels whose every pixel comes from paint(u, v), u and v in 0..1, y down.
template <class Paint>
PicturePtr paintedPicture(int w, int h, Size design, const char* name, Paint paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may be more than w * 4, so the row is found through a byte pointer
    // before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres, so u and v never reach 0 or 1: in a 128-pixel row u runs from
      // about 0.004 to 0.996.
      SDL_Color c = paint((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h));
      row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  }
  return std::make_shared<Picture>(s, design, name);
}

Size designOf(int w, int h) {
  return {static_cast<float>(w) / kPixelsPerDesignUnit, static_cast<float>(h) / kPixelsPerDesignUnit};
}

// Maps 0..1 to 0..255, rounding to nearest. The clamp matters, since creepPicture passes values
// from well below 0 to nearly 8, which would otherwise wrap in the cast.
Uint8 byte(float unit) {
  return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// One of the game's own backgrounds: a JPEG of the engine's full picture resolution.
constexpr const char* kBackgroundFile = "img/bg/bg1.jpg";

// A blade-like shape: opaque inside a slanted band, transparent around it.
PicturePtr bladePicture() {
  constexpr int kPixels = 128;
  return paintedPicture(kPixels, kPixels, designOf(kPixels, kPixels), "(bench blade)", [](float u, float v) {
    // The band follows the diagonal u = v, and the limits on u cut off its ends. At u = 0.5, v =
    // 0.6 is inside and v = 0.7 is outside.
    bool inside = std::abs(u - v) < 0.18f && u > 0.08f && u < 0.92f;
    return SDL_Color{byte(0.6f + 0.4f * u), byte(0.7f), byte(0.9f - 0.3f * v),
                     inside ? Uint8{255} : Uint8{0}};
  });
}

// A round creature: an opaque disc with a soft edge.
PicturePtr creepPicture() {
  constexpr int kPixels = 96;
  return paintedPicture(kPixels, kPixels, designOf(kPixels, kPixels), "(bench creep)", [](float u, float v) {
    // r is 0 at the centre, 1 at the middle of a side and about 1.41 in a corner. The alpha (1 -
    // r) * 8 stays at 1 or more up to r = 0.875 and falls to 0 at r = 1, so on a 48-pixel radius
    // the soft edge is 6 pixels wide.
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    return SDL_Color{byte(0.9f - 0.5f * v), byte(0.4f + 0.3f * u), byte(0.3f), byte((1 - r) * 8)};
  });
}

EmitterSettings sparkSettings() {
  EmitterSettings settings;
  settings.maxParticles = kParticlesPerEmitter;
  settings.life = 1.0f;
  settings.lifeVariance = 0.2f;
  // Rate times life equals the cap: 50 particles over a 1 s life is 50 a second. An emitter
  // therefore fills in about a second and then stays near full, replacing particles as they die.
  settings.emissionRate = static_cast<float>(kParticlesPerEmitter) / settings.life;
  settings.angle = 90;
  // 180 either way around 90 covers the whole circle, so sparks fly out in all directions.
  settings.angleVariance = 180;
  settings.speed = 40;
  settings.speedVariance = 15;
  settings.gravity = {0, -30};
  settings.positionVariance = {6, 6};
  settings.startSize = 10;
  settings.endSize = 3;
  settings.startColor = {1.0f, 0.8f, 0.4f, 1.0f};
  settings.startColorVariance = {0.0f, 0.2f, 0.2f, 0.0f};
  settings.endColor = {1.0f, 0.3f, 0.1f, 0.0f};
  settings.additive = true;
  return settings;
}

// A point at least margin away from the edges of the design area; margin must be less than half
// the shorter side. The braces fix the order of the two draws, x before y, which keeps the scene
// the same for a given seed.
Vec2 randomPoint(Random& random, float margin) {
  return {static_cast<float>(random.uniformReal(margin, kDesignSize.width - margin)),
          static_cast<float>(random.uniformReal(margin, kDesignSize.height - margin))};
}

// The first leg goes to b, so the node should already stand at a, as both callers arrange. A full
// round trip takes twice the given seconds.
ActionPtr backAndForth(Vec2 a, Vec2 b, double seconds) {
  return repeatForever(sequence({moveTo(seconds, b), moveTo(seconds, a)}));
}

// The parts of the scene, drawn alone to see where a frame's time goes.
enum Part { kBackgroundPart, kEffectPart, kBodyPart, kLabelPart, kPartCount };
// Indexed by Part, so the order here must follow the enum.
constexpr std::array<const char*, kPartCount> kPartNames = {"background", "turning sprites and particles",
                                                            "moving bodies", "labels"};
// Lies outside the values of Part, so it can't be taken for one; showOnly takes an int to accept
// it.
constexpr int kWholeScene = -1;

// The scene under test with handles to its nodes for switching parts on and off and for counting.
// The contact listener and the relabel callback hold a reference to this object, so it must stay
// at the same address, and alive, for as long as the scene can tick.
struct BenchScene {
  std::shared_ptr<Scene> scene;
  std::array<std::vector<NodePtr>, kPartCount> parts;
  std::vector<LabelPtr> labels;
  std::vector<std::shared_ptr<ParticleEmitter>> emitters;
  std::size_t contacts = 0;
  std::size_t relabels = 0;
};

void addBackground(BenchScene& b) {
  auto background = make<Sprite>(loadPicture(kBackgroundFile));
  if (background->picture()->isPlaceholder())
    std::printf("note: %s is missing; build the assets first\n", kBackgroundFile);
  // Stretches the picture over the whole design area, whatever its own size.
  background->setContentSize(kDesignSize);
  background->setPosition(kDesignSize.width / 2, kDesignSize.height / 2);
  background->setAnchor(0.5f, 0.5f);
  // The sprites, bodies and labels are added with orders 1, 2 and 3, so the background goes below
  // them.
  b.scene->addChild(background, -10);
  b.parts[kBackgroundPart].push_back(background);
}

void addEffectSprites(BenchScene& b, Random& random) {
  // One picture shared by the whole group, so the recorder, which keys textures by picture id,
  // needs a single texture for these sprites.
  PicturePtr blade = bladePicture();
  for (int i = 0; i < kEffectSprites; ++i) {
    auto sprite = make<Sprite>(blade);
    sprite->setPosition(randomPoint(random, 30));
    sprite->setAnchor(0.5f, 0.5f);
    sprite->setRotation(static_cast<float>(random.uniformReal(0, 360)));
    sprite->setMirrored(i % 2 == 1);
    sprite->setTint(Color{255, static_cast<std::uint8_t>(random.uniformInt(150, 255)), 200});
    sprite->setOpacity(static_cast<std::uint8_t>(random.uniformInt(160, 255)));
    // A full turn takes 4 s, and neighbours in the list turn opposite ways.
    sprite->runAction(repeatForever(rotateBy(4.0, i % 2 ? 360.0f : -360.0f)));
    auto emitter = make<ParticleEmitter>(sparkSettings());
    // The emitter is the sprite's child, so it is placed at the middle of the sprite's box in the
    // sprite's own coordinates. It is also hidden along with the sprite by showOnly, which is why
    // parts lists only the sprite.
    Size box = sprite->contentSize();
    emitter->setPosition(box.width / 2, box.height / 2);
    sprite->addChild(emitter, 1);
    b.emitters.push_back(emitter);
    b.scene->addChild(sprite, 1);
    b.parts[kEffectPart].push_back(sprite);
  }
}

void addBodySprites(BenchScene& b, Random& random) {
  PicturePtr creep = creepPicture();
  for (int i = 0; i < kBodySprites; ++i) {
    auto sprite = make<Sprite>(creep);
    Vec2 from = randomPoint(random, 20), to = randomPoint(random, 20);
    sprite->setPosition(from);
    sprite->setAnchor(0.5f, 0.5f);
    // Faces the way of the first leg; the flip isn't changed for the way back.
    sprite->setMirrored(to.x < from.x);
    // A radius of 0.4 of the width, a little inside the drawn disc, whose radius is 0.5 of it.
    Body body = Body::circle(sprite->contentSize().width * 0.4f);
    // Category and contact test share the same bit, so any two of these bodies can report a
    // contact: 23 bodies make up to 253 pairs to consider.
    body.setCategoryMask(1);
    body.setContactTestMask(1);
    sprite->setBody(std::make_unique<Body>(body));
    sprite->runAction(backAndForth(from, to, random.uniformReal(1.5, 3.5)));
    b.scene->addChild(sprite, 2);
    b.parts[kBodyPart].push_back(sprite);
  }
  b.scene->setContactListener([&b](const Contact&) {
    ++b.contacts;
    return true;
  });
}

void addLabels(BenchScene& b, Random& random, const std::string& font) {
  for (int i = 0; i < kLabels; ++i) {
    auto label = make<Label>("Gold " + std::to_string(random.uniformInt(0, 99999)), font, 14);
    Vec2 at = randomPoint(random, 40);
    label->setPosition(at);
    label->setTextColor(Color{255, 230, static_cast<std::uint8_t>(random.uniformInt(80, 255))});
    if (i % 2 == 0) label->enableShadow(kBlack);
    label->runAction(backAndForth(at, at + Vec2{0, 24}, random.uniformReal(2.0, 4.0)));
    b.scene->addChild(label, 3);
    b.labels.push_back(label);
    b.parts[kLabelPart].push_back(label);
  }
  b.scene->schedule("relabel", static_cast<float>(kRelabelSeconds), [&b](float) {
    // Goes round the labels in turn; the modulo needs at least one label. The count also makes the
    // text, so label 0 gets "Gold 1000" first and "Gold 1040" on its next turn, a real change that
    // the label has to draw again.
    LabelPtr& label = b.labels[b.relabels % b.labels.size()];
    label->setText("Gold " + std::to_string(1000 + b.relabels));
    ++b.relabels;
  });
}

// Records a frame as the baseline's draws: the very quads the engine's target makes of each draw
// (same texture pixels, rectangles, turn, flip, tint, alpha and blending), over textures of the
// baseline's own renderer. It leaves out what the engine's target leaves out, and nothing else.
class BaselineRecorder final : public RenderTarget {
 public:
  // Keeps a reference to the engine's target and a bare pointer to the renderer, so both must
  // outlive the recorder. The destructor destroys textures that belong to that renderer.
  BaselineRecorder(SDL_Renderer* renderer, const SdlRenderTarget& engine)
      : renderer_(renderer), engine_(engine) {}
  ~BaselineRecorder() override {
    for (auto& [id, texture] : textures_)
      if (texture.texture) SDL_DestroyTexture(texture.texture);
  }
  BaselineRecorder(const BaselineRecorder&) = delete;
  BaselineRecorder& operator=(const BaselineRecorder&) = delete;

  void clear(Color) override { draws_.clear(); }
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect&, Color, std::uint8_t) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  // This and the density are answered by the engine's target, so a scene that asks gets the same
  // answers as when it draws for real.
  bool fillsOutput(const PictureDraw& draw) const override { return engine_.fillsOutput(draw); }
  float pixelDensity() const override { return engine_.pixelDensity(); }
  std::size_t drawCount() const override { return draws_.size(); }

  const std::vector<bench::BaselineDraw>& draws() const { return draws_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  const Texture& textureFor(const Picture& picture);

  SDL_Renderer* renderer_;
  const SdlRenderTarget& engine_;
  // Keyed by picture id. Entries stay until the recorder is destroyed, including those for label
  // pictures no longer shown.
  std::unordered_map<std::uint64_t, Texture> textures_;
  std::vector<bench::BaselineDraw> draws_;
};

// Makes the texture on first use and returns the stored entry afterwards. A failure is stored too,
// as a null texture, and isn't tried again. The returned reference survives later insertions,
// since an unordered_map doesn't move its elements when it rehashes.
const BaselineRecorder::Texture& BaselineRecorder::textureFor(const Picture& picture) {
  auto [it, fresh] = textures_.try_emplace(picture.id());
  if (fresh) {
    // Asks for the pixels at the engine target's density, so the baseline isn't given a picture of
    // another resolution.
    if (SDL_Surface* pixels = picture.surfaceFor(engine_.pixelDensity())) {
      it->second.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
      it->second.width = pixels->w;
      it->second.height = pixels->h;
      if (it->second.texture) SDL_SetTextureScaleMode(it->second.texture, SDL_ScaleModeLinear);
    }
  }
  return it->second;
}

void BaselineRecorder::drawPicture(const PictureDraw& draw) {
  if (!draw.picture || draw.opacity == 0 || !draw.picture->surface() || draw.picture->isInvisible()) return;
  // The texture comes first because quadOf needs its size in pixels.
  const Texture& texture = textureFor(*draw.picture);
  const PixelMapping pixels{engine_.designSize(), engine_.outputSize()};
  draws_.push_back(
      {texture.texture, quadOf(draw, texture.width, texture.height, draw.picture->isOpaque(), pixels)});
}

// A software renderer and the surface it draws into, which can be read directly afterwards. If
// either can't be made the renderer is null, so checking the renderer is enough.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Offscreen() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Offscreen() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
};

// Mean absolute difference of the two frames per colour channel, 0..255: small when the baseline
// really draws the engine's frame.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
  double sum = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x)
      if (x % 4 != 3) sum += std::abs(int(ra[x]) - int(rb[x]));
  }
  return sum / (3.0 * a->w * a->h);
}

void printLine(const char* label, double value, const char* unit) {
  std::printf("%-64s %10.4f %s\n", label, value, unit);
}

void printCount(const char* label, std::size_t value) {
  std::printf("%-64s %10zu\n", label, value);
}

std::size_t particleCount(const BenchScene& b) {
  std::size_t n = 0;
  for (const auto& e : b.emitters) n += e->particleCount();
  return n;
}

void benchHeadlessTicks(Stage& stage, BenchScene& b, int ticks) {
  for (int i = 0; i < kWarmUpTicks; ++i) stage.tick();
  // Read after the warm-up, so the differences printed below cover the timed ticks alone.
  std::size_t rastersBefore = Label::totalRasterCount();
  std::size_t contactsBefore = b.contacts;
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(ticks));
  for (int i = 0; i < ticks; ++i) {
    double start = threadCpuSeconds();
    stage.tick();
    samples.push_back((threadCpuSeconds() - start) * 1e6);
  }
  Summary s = summarise(samples);
  std::printf("\n-- headless ticks (%d after %d warm-up) --\n", ticks, kWarmUpTicks);
  printLine("tick CPU time, mean", s.mean, "us");
  printLine("tick CPU time, median", s.median, "us");
  printLine("tick CPU time, p99", s.p99, "us");
  printCount("particles alive at the end", particleCount(b));
  printCount("contacts begun while timed", b.contacts - contactsBefore);
  printCount("label rasters while headless (no drawing)", Label::totalRasterCount() - rastersBefore);
}

// Times the whole loop with one pair of clock reads, so reading the clock adds next to nothing per
// tick. Unlike the tick figures this is wall time, so a busy machine lowers it.
void benchThroughput(Stage& stage) {
  double start = wallSeconds();
  for (int i = 0; i < kThroughputTicks; ++i) stage.tick();
  double elapsed = wallSeconds() - start;
  std::printf("\n-- headless throughput (%d ticks) --\n", kThroughputTicks);
  printLine("simulated seconds per wall second", kThroughputTicks * Stage::kTickSeconds / elapsed, "x");
}

// Samples of the timed frames, in milliseconds. The draw counts are those of the last timed frame,
// while the raster counts are sums, split by whether the tick before the frame changed a label's
// text.
struct FrameTimes {
  std::vector<double> engine, baseline, traversal;
  std::size_t engineDraws = 0, baselineDraws = 0;
  std::size_t changedFrames = 0, changedRasters = 0, quietFrames = 0, quietRasters = 0;
};

// The engine's target and the baseline's recorder, each over its own offscreen software renderer.
struct FrameRig {
  Stage& stage;
  BenchScene& b;
  SdlRenderTarget& engineTarget;
  BaselineRecorder& recorder;
  SDL_Renderer* baseline;
};

// One frame: a tick, then the engine's drawing, then the baseline drawing what the engine drew.
void drawOneFrame(FrameRig& rig, FrameTimes* times) {
  // A relabel during the tick moves this counter, which is how the frame is sorted into changed or
  // quiet.
  std::size_t relabelsBefore = rig.b.relabels;
  rig.stage.tick();
  bool changed = rig.b.relabels != relabelsBefore;

  // Read after the tick, so only rasters made by the engine's drawing are counted.
  std::size_t rastersBefore = Label::totalRasterCount();
  double start = wallSeconds();
  rig.stage.render(rig.engineTarget);
  // SDL may queue draw commands; without the flush some of the work could run after the clock is
  // read.
  SDL_RenderFlush(rig.engineTarget.renderer());
  double engineMs = (wallSeconds() - start) * 1e3;
  std::size_t rasters = Label::totalRasterCount() - rastersBefore;

  NullRenderTarget null;
  start = wallSeconds();
  // Comes after the engine's drawing, so labels changed by this tick have had their chance to be
  // rastered and the time is close to the walk alone.
  rig.stage.render(null);
  double traversalMs = (wallSeconds() - start) * 1e3;

  // Recording happens before the clock starts: the baseline is charged for drawing the list, not
  // for walking the scene or making textures.
  rig.stage.render(rig.recorder);
  start = wallSeconds();
  SDL_SetRenderDrawColor(rig.baseline, 0, 0, 0, 255);
  SDL_RenderClear(rig.baseline);
  int drawn = bench::drawBaseline(rig.baseline, rig.recorder.draws());
  SDL_RenderPresent(rig.baseline);
  SDL_RenderFlush(rig.baseline);
  double baselineMs = (wallSeconds() - start) * 1e3;

  // Warm-up frames pass null. They do the full work, so caches and textures fill, but leave no
  // samples.
  if (!times) return;
  times->engine.push_back(engineMs);
  times->traversal.push_back(traversalMs);
  times->baseline.push_back(baselineMs);
  times->engineDraws = rig.engineTarget.drawCount();
  times->baselineDraws = static_cast<std::size_t>(drawn);
  (changed ? times->changedFrames : times->quietFrames) += 1;
  (changed ? times->changedRasters : times->quietRasters) += rasters;
}

FrameTimes runFrames(FrameRig& rig, int warmUp, int timed) {
  FrameTimes times;
  for (int i = 0; i < warmUp; ++i) drawOneFrame(rig, nullptr);
  for (int i = 0; i < timed; ++i) drawOneFrame(rig, &times);
  return times;
}

// Shows one part of the scene, or all of it.
void showOnly(BenchScene& b, int part) {
  for (int p = 0; p < kPartCount; ++p)
    for (auto& node : b.parts[static_cast<std::size_t>(p)])
      node->setVisible(part == kWholeScene || part == p);
}

void printWholeFrame(const FrameTimes& times, double difference) {
  Summary engine = summarise(times.engine), baseline = summarise(times.baseline);
  Summary traversal = summarise(times.traversal);
  std::printf("\n-- frames on SDL's software renderer, %dx%d (%d after %d warm-up) --\n", kFrameWidth,
              kFrameHeight, kTimedFrames, kWarmUpFrames);
  printCount("draws per frame, engine", times.engineDraws);
  printCount("draws per frame, plain SDL baseline", times.baselineDraws);
  printLine("frame, engine (SdlRenderTarget), median", engine.median, "ms");
  printLine("frame, plain SDL baseline, median", baseline.median, "ms");
  // A ratio of medians, so a few slow frames hardly move it; above 1 means the engine is slower
  // than the baseline.
  printLine("frame, engine / baseline", engine.median / baseline.median, "x");
  printLine("frame, engine, p99", engine.p99, "ms");
  printLine("frame, plain SDL baseline, p99", baseline.p99, "ms");
  printLine("scene traversal only (null target), median", traversal.median, "ms");
  printLine("last frame, mean pixel difference engine vs baseline", difference, "/255");

  std::printf("\n-- label rasters while drawing --\n");
  printCount("frames after a tick that changed a label's text", times.changedFrames);
  printCount("label rasters in those frames", times.changedRasters);
  printCount("frames after a tick that changed no text", times.quietFrames);
  printCount("label rasters in those frames", times.quietRasters);
}

void printPart(int part, const FrameTimes& times, double difference) {
  // The part must be a real one: kWholeScene would index far outside the array.
  const std::string name = kPartNames[static_cast<std::size_t>(part)];
  Summary engine = summarise(times.engine), baseline = summarise(times.baseline);
  // The joined string lives until the end of the full statement, so its c_str() is valid for the
  // call.
  printCount((name + " alone, draws per frame").c_str(), times.engineDraws);
  printLine((name + " alone, engine, median").c_str(), engine.median, "ms");
  printLine((name + " alone, plain SDL baseline, median").c_str(), baseline.median, "ms");
  printLine((name + " alone, engine / baseline").c_str(), engine.median / baseline.median, "x");
  printLine((name + " alone, mean pixel difference").c_str(), difference, "/255");
}

void benchFrames(Stage& stage, BenchScene& b) {
  // The order of these locals matters: they are destroyed in reverse, so the recorder frees its
  // textures and the target goes before the renderers do.
  Offscreen engineScreen, baselineScreen;
  if (!engineScreen.renderer || !baselineScreen.renderer) {
    std::printf("\n-- frames: skipped, no software renderer: %s --\n", SDL_GetError());
    return;
  }
  SdlRenderTarget engineTarget(engineScreen.renderer, stage.visibleSize());
  BaselineRecorder recorder(baselineScreen.renderer, engineTarget);
  FrameRig rig{stage, b, engineTarget, recorder, baselineScreen.renderer};

  FrameTimes whole = runFrames(rig, kWarmUpFrames, kTimedFrames);
  // Compares what the last frame left on the two surfaces, so it must come before the next
  // runFrames draws over them.
  printWholeFrame(whole, meanDifference(engineScreen.surface, baselineScreen.surface));

  std::printf("\n-- each part of the scene drawn alone (%d frames after %d warm-up) --\n", kTimedPartFrames,
              kWarmUpPartFrames);
  for (int part = 0; part < kPartCount; ++part) {
    showOnly(b, part);
    FrameTimes times = runFrames(rig, kWarmUpPartFrames, kTimedPartFrames);
    printPart(part, times, meanDifference(engineScreen.surface, baselineScreen.surface));
  }
  // Leaves the scene fully visible again for whatever runs next.
  showOnly(b, kWholeScene);
}

void benchStore() {
  std::error_code ec;
  // The process id keeps two benches running at once out of each other's folder. The error_code
  // overloads report failure without throwing; a folder that can't be used shows up as a store
  // that doesn't open.
  fs::path folder = fs::temp_directory_path(ec) / ("tg-engine-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  std::printf("\n-- store writes (%d after %d warm-up) --\n", kTimedWrites, kWarmUpWrites);
  {
    // Lives in its own block so that the store is closed before the folder is removed.
    std::unique_ptr<Store> store = Store::open((folder / "bench.sqlite").string());
    if (!store) {
      std::printf("store: skipped, cannot open a store in the temporary folder\n");
    } else {
      // Writes -1 to -20, and the timed loop then writes 0 to 299, so no write repeats the value
      // before it and none can be skipped as unchanged.
      for (int i = 0; i < kWarmUpWrites; ++i) store->setInt("benchValue", -1 - i);
      std::vector<double> samples;
      std::size_t failed = 0;
      for (int i = 0; i < kTimedWrites; ++i) {
        double start = wallSeconds();
        // A failed write is counted but its time still goes into the samples, so read the times
        // together with the failure count.
        if (!store->setInt("benchValue", i)) ++failed;
        samples.push_back((wallSeconds() - start) * 1e3);
      }
      Summary s = summarise(samples);
      printLine("store setInt (commit with fsync), median", s.median, "ms");
      printLine("store setInt (commit with fsync), p99", s.p99, "ms");
      printCount("store writes that failed", failed);
    }
  }
  fs::remove_all(folder, ec);
}

int timedTicksArg(int argc, char** argv) {
  if (argc < 2) return kDefaultTimedTicks;
  // atoi gives 0 for text that isn't a number, so "abc", "0" and "-5" all fall back to the
  // default, while "12x" is taken as 12.
  int value = std::atoi(argv[1]);
  return value > 0 ? value : kDefaultTimedTicks;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = timedTicksArg(argc, argv);
  Stage stage;
  // What the game picks for a screen 640 pixels high: its medium pictures, 1024 x 768.
  stage.setContentScaleFactor(1024.0f / 480.0f);
  AssetReader assets;
  assets.addSearchPath(TG_GENERATED_ASSETS);
  std::string font = "fonts/none.ttf";
  if (auto found = testing_engine::findTestFont()) {
    // The font's folder becomes a search path, so the labels can name the font by its file name
    // alone.
    assets.addSearchPath(found->parent_path().string());
    font = found->filename().string();
  } else {
    std::printf("note: no TrueType font found; labels draw nothing\n");
  }
  PictureCache pictures(assets);
  Random random(kSeed);
  Context context;
  context.stage = &stage;
  context.assets = &assets;
  context.pictures = &pictures;
  context.random = &random;
  // Installed before the scene is built, because the builders aren't handed the assets or
  // pictures. It holds pointers to locals of main, which must outlive its use.
  Context::install(context);

  BenchScene b;
  b.scene = make<Scene>("bench", true);
  // The builders after this one draw from the same random sequence, so reordering them, or adding
  // a draw in one, moves everything placed later even with the same seed.
  addBackground(b);
  addEffectSprites(b, random);
  addBodySprites(b, random);
  addLabels(b, random, font);
  stage.runScene(b.scene);

  std::printf(
      "engine bench: background, %d turning sprites with %d-particle emitters, %d moving bodies, %d labels\n",
      kEffectSprites, kParticlesPerEmitter, kBodySprites, kLabels);
  // Runs first because its warm-up fills the emitters; the throughput and frame parts carry on
  // from that same scene.
  benchHeadlessTicks(stage, b, ticks);
  benchThroughput(stage);
  benchFrames(stage, b);
  benchStore();

  b.scene.reset();
  // Replaces the context with an empty one before the locals it points to are destroyed.
  Context::install({});
  return 0;
}
