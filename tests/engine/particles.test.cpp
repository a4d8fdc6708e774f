// Particle files and emitters: parsing with defaults and refusals, emission in game time, the
// emitter's scale and the rescaling effects apply, and self-removal of finite emitters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/particle_file.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/unseen_particle_lives.h"
#include "tests/support/log_capture.h"

namespace {

using engine::EmitterSettings;
using engine::ParticleColor;
using engine::ParticleEmitter;
using engine::Vec2;

// Installs an asset reader over the fixtures, a seeded generator and a log that is captured.
class ParticlesTest : public ::testing::Test {
 protected:
  // The context installed here points at this fixture's own members, so it must not outlast the
  // test. The one in force before is kept for TearDown to put back.
  void SetUp() override {
    previous_ = engine::Context::current();
    log_ = std::make_unique<LogCapture>();
    engine::Context context;
    context.assets = &assets;
    context.random = &random;
    engine::Context::install(context);
  }
  void TearDown() override {
    log_.reset();
    engine::Context::install(previous_);
  }
  std::unique_ptr<LogCapture> log_;

  engine::AssetReader assets{{TG_FIXTURES}};
  // The fixed seed repeats the same draws on every run, so tests that judge random positions and
  // lives give the same result each time.
  engine::Random random{1234};

 private:
  engine::Context previous_;
};

// Wraps keys and values in the root and single dict the parser insists on, so a test case need
// only spell out the part it is about.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

using ParticleFileTest = ParticlesTest;

// The values expected here all differ from the defaults in the next test, so a key that was
// skipped would show. The rate is no exception: derived from the other keys it would be 40 / 0.4 =
// 100, not the 150 the file gives.
TEST_F(ParticleFileTest, ReadsEveryKey) {
  auto settings = engine::loadEmitterSettings(assets, "particles/every_key.plist");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->texture, "img/effect/spark.png");
  EXPECT_EQ(settings->maxParticles, 40);
  EXPECT_FLOAT_EQ(settings->duration, 0.2f);
  EXPECT_FLOAT_EQ(settings->emissionRate, 150);
  EXPECT_FLOAT_EQ(settings->life, 0.4f);
  EXPECT_FLOAT_EQ(settings->lifeVariance, 0.1f);
  EXPECT_FLOAT_EQ(settings->angle, 45);
  EXPECT_FLOAT_EQ(settings->angleVariance, 180);
  EXPECT_FLOAT_EQ(settings->speed, 120);
  EXPECT_FLOAT_EQ(settings->speedVariance, 15);
  EXPECT_EQ(settings->gravity, (Vec2{3, -90}));
  EXPECT_FLOAT_EQ(settings->radialAcceleration, -7);
  EXPECT_FLOAT_EQ(settings->tangentialAcceleration, 11);
  EXPECT_EQ(settings->positionVariance, (Vec2{20, 10}));
  EXPECT_FLOAT_EQ(settings->startSize, 30);
  EXPECT_FLOAT_EQ(settings->startSizeVariance, 4);
  EXPECT_FLOAT_EQ(settings->endSize, 6);
  EXPECT_FLOAT_EQ(settings->endSizeVariance, 2);
  EXPECT_FLOAT_EQ(settings->startSpin, 15);
  EXPECT_FLOAT_EQ(settings->endSpin, 270);
  EXPECT_EQ(settings->startColor, (ParticleColor{1, 0.9f, 0.6f, 1}));
  EXPECT_EQ(settings->startColorVariance, (ParticleColor{0.1f, 0.2f, 0.3f, 0}));
  EXPECT_EQ(settings->endColor, (ParticleColor{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(settings->endColorVariance, (ParticleColor{0, 0.05f, 0, 0.25f}));
  EXPECT_FALSE(settings->additive);
  EXPECT_TRUE(LogCapture::texts().empty());
}

TEST_F(ParticleFileTest, MissingKeysTakeTheDocumentedDefaults) {
  auto settings = engine::loadEmitterSettings(assets, "particles/defaults.plist");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->texture, "");
  EXPECT_EQ(settings->maxParticles, 100);
  EXPECT_FLOAT_EQ(settings->duration, -1);
  EXPECT_FLOAT_EQ(settings->emissionRate, 100);  // maxParticles / life
  EXPECT_FLOAT_EQ(settings->life, 1);
  EXPECT_FLOAT_EQ(settings->lifeVariance, 0);
  EXPECT_FLOAT_EQ(settings->angle, 90);
  EXPECT_FLOAT_EQ(settings->angleVariance, 0);
  EXPECT_FLOAT_EQ(settings->speed, 50);
  EXPECT_FLOAT_EQ(settings->speedVariance, 0);
  EXPECT_EQ(settings->gravity, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(settings->radialAcceleration, 0);
  EXPECT_FLOAT_EQ(settings->tangentialAcceleration, 0);
  EXPECT_EQ(settings->positionVariance, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(settings->startSize, 8);
  EXPECT_FLOAT_EQ(settings->startSizeVariance, 0);
  EXPECT_FLOAT_EQ(settings->endSize, 8);
  EXPECT_FLOAT_EQ(settings->endSizeVariance, 0);
  EXPECT_FLOAT_EQ(settings->startSpin, 0);
  EXPECT_FLOAT_EQ(settings->endSpin, 0);
  EXPECT_EQ(settings->startColor, (ParticleColor{1, 1, 1, 1}));
  EXPECT_EQ(settings->startColorVariance, (ParticleColor{0, 0, 0, 0}));
  EXPECT_EQ(settings->endColor, (ParticleColor{1, 1, 1, 0}));
  EXPECT_EQ(settings->endColorVariance, (ParticleColor{0, 0, 0, 0}));
  EXPECT_TRUE(settings->additive);
}

// A missing emissionRate is worked out as maxParticles / life: 40 / 0.4 = 100 in the first row and
// the default 100 / 4 = 25 in the second. A missing endSize copies startSize. A key that is given
// wins over either rule.
TEST_F(ParticleFileTest, DependentDefaultsFollowTheKeysGiven) {
  struct Case {
    std::string body;
    float emissionRate, endSize;
  };
  const Case cases[] = {
      {"<key>maxParticles</key><integer>40</integer><key>life</key><real>0.4</real>", 100, 8},
      {"<key>life</key><real>4</real>", 25, 8},
      {"<key>emissionRate</key><real>7</real><key>life</key><real>4</real>", 7, 8},
      {"<key>startSize</key><real>12</real>", 100, 12},
      {"<key>startSize</key><real>12</real><key>endSize</key><real>3</real>", 100, 3},
      {"<key>life</key><real>0</real>", 0, 8},  // no life: nothing to divide by, nothing emitted
  };
  for (const Case& c : cases) {
    auto settings = engine::parseEmitterSettings(plist(c.body), "case");
    ASSERT_TRUE(settings) << c.body;
    EXPECT_FLOAT_EQ(settings->emissionRate, c.emissionRate) << c.body;
    EXPECT_FLOAT_EQ(settings->endSize, c.endSize) << c.body;
  }
}

TEST_F(ParticleFileTest, AcceptsIntegersForRealsAndIgnoresUnknownKeys) {
  auto settings =
      engine::parseEmitterSettings(plist("<key>speed</key><integer>70</integer>"
                                         "<key>maxParticles</key><real>12.6</real>"
                                         "<key>sourcePositionx</key><dict><key>x</key><real>1</real></dict>"
                                         "<key>life</key><real> 2.5 </real>"),
                                   "lenient");
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->speed, 70);
  // 12.6 is rounded to the nearest whole count; cutting it off would give 12.
  EXPECT_EQ(settings->maxParticles, 13);
  EXPECT_FLOAT_EQ(settings->life, 2.5f);
  EXPECT_TRUE(LogCapture::texts().empty());
}

TEST_F(ParticleFileTest, RefusesAnythingElseWithOneLineNamingTheFile) {
  // Some rows hold text that a lenient number reader lets through: strtof stops at the letters of
  // "12abc" and reads "nan" and "inf" as numbers. The parser has to refuse these too, or they
  // would reach the emitter's arithmetic.
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "this is not xml"},
      {"unclosed", "<plist><dict><key>life</key><real>1</real></dict>"},
      {"wrong root", "<dict><key>life</key><real>1</real></dict>"},
      {"no dict", "<plist version=\"1.0\"><array/></plist>"},
      {"two dicts", "<plist><dict/><dict/></plist>"},
      {"value without key", plist("<real>1</real>")},
      {"key without value", plist("<key>life</key>")},
      {"key after key", plist("<key>life</key><key>speed</key><real>1</real>")},
      {"text for a number", plist("<key>speed</key><string>fast</string>")},
      {"junk in a number", plist("<key>speed</key><real>12abc</real>")},
      {"empty number", plist("<key>speed</key><real></real>")},
      {"not a number", plist("<key>life</key><real>nan</real>")},
      {"infinite", plist("<key>life</key><real>inf</real>")},
      {"short colour",
       plist("<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>")},
      {"long colour", plist("<key>endColor</key><array><real>1</real><real>1</real><real>1</real><real>1</"
                            "real><real>1</real></array>")},
      {"colour as real", plist("<key>endColor</key><real>1</real>")},
      {"additive as integer", plist("<key>additive</key><integer>1</integer>")},
      {"texture as real", plist("<key>texture</key><real>1</real>")},
      {"empty", ""},
  };
  for (const auto& [what, text] : cases) {
    // The log is emptied for each case because the check below wants exactly one line. Left-over
    // lines would hide a case that logs nothing or too much.
    LogCapture::clear();
    EXPECT_FALSE(engine::parseEmitterSettings(text, "img/effect/case.plist")) << what;
    ASSERT_EQ(LogCapture::texts().size(), 1u) << what;
    EXPECT_NE(LogCapture::texts()[0].find("img/effect/case.plist"), std::string::npos)
        << LogCapture::texts()[0];
  }
}

TEST_F(ParticleFileTest, MissingBrokenAndOversizedFilesAreRefusedByName) {
  // The process id in the folder's name keeps test processes running at the same time from writing
  // to or removing each other's files.
  auto folder =
      std::filesystem::path(::testing::TempDir()) / ("tg_particles_oversized_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The block closes the stream, and so flushes the file, before the reader opens it. A whole,
    // well-formed document comes first and only spaces follow, which XML allows after the root, so
    // size is the one reason to refuse it.
    std::ofstream big(folder / "big.plist", std::ios::binary);
    std::string filler(engine::kMaxParticleFileBytes + 1, ' ');
    big << plist("") << filler;
  }
  // Both folders are given because the oversized file is written to the temporary one while the
  // broken one lives among the fixtures.
  engine::AssetReader withBig{{folder.string(), TG_FIXTURES}};
  for (const char* path : {"particles/nothing_here.plist", "particles/broken.plist", "big.plist"}) {
    LogCapture::clear();
    EXPECT_FALSE(engine::loadEmitterSettings(withBig, path)) << path;
    ASSERT_EQ(LogCapture::texts().size(), 1u) << path;
    EXPECT_NE(LogCapture::texts()[0].find(path), std::string::npos) << LogCapture::texts()[0];
  }
  std::filesystem::remove_all(folder);
}

TEST_F(ParticleFileTest, CacheReadsEachFileOnceAndRemembersFailures) {
  auto folder =
      std::filesystem::path(::testing::TempDir()) / ("tg_particles_cache_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line runs.
  auto write = [&](const std::string& body) { std::ofstream(folder / "slash.plist") << plist(body); };
  write("<key>speed</key><real>70</real>");
  engine::AssetReader reader{{folder.string(), TG_FIXTURES}};
  engine::ParticleFileCache cache;
  const engine::EmitterSettings* first = cache.find(reader, "slash.plist");
  ASSERT_TRUE(first);
  write("<key>speed</key><real>5</real>");  // a second read would see this
  // The same pointer must come back, not just equal settings: the cache hands out its own entry,
  // and the first pointer is still read after this second look-up.
  EXPECT_EQ(cache.find(reader, "slash.plist"), first);
  EXPECT_FLOAT_EQ(first->speed, 70);
  LogCapture::clear();
  EXPECT_FALSE(cache.find(reader, "particles/broken.plist"));
  EXPECT_FALSE(cache.find(reader, "particles/broken.plist"));
  EXPECT_EQ(LogCapture::texts().size(), 1u) << "a broken file is reported once";
  std::filesystem::remove_all(folder);
}

TEST_F(ParticleFileTest, AbsurdParticleCountsAreCapped) {
  auto settings = engine::loadEmitterSettings(assets, "particles/huge_count.plist");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->maxParticles, engine::kMaxParticlesCap);
  EXPECT_FLOAT_EQ(settings->emissionRate, static_cast<float>(engine::kMaxParticlesCap));
  ASSERT_EQ(LogCapture::texts().size(), 1u);
  EXPECT_NE(LogCapture::texts()[0].find("particles/huge_count.plist"), std::string::npos);

  auto negative =
      engine::parseEmitterSettings(plist("<key>maxParticles</key><integer>-5</integer>"), "negative");
  ASSERT_TRUE(negative);
  // A negative count is brought up to 0 and the rest of the file still loads; it is not an error
  // like a malformed number.
  EXPECT_EQ(negative->maxParticles, 0);
}

// In the first row 2000 / 1e-30 is about 2e33, which a float can hold, so only the clamp brings it
// down; the tiny life itself is kept. In the third a life of -3 becomes 0, which leaves nothing to
// divide by and makes the default rate 0 as well.
TEST_F(ParticleFileTest, LivesAndRatesBeyondWhatAnEmitterCanHoldAreClampedWhenRead) {
  const struct {
    const char* body;
    float life, lifeVariance, emissionRate;
  } cases[] = {
      // The default rate, maxParticles / life, of a tiny life.
      {"<key>maxParticles</key><integer>2000</integer><key>life</key><real>1e-30</real>", 1e-30f, 0,
       engine::kMaxEmissionRate},
      {"<key>emissionRate</key><real>1e6</real>", 1, 0, engine::kMaxEmissionRate},
      {"<key>life</key><real>-3</real><key>lifeVariance</key><real>-1</real>", 0, 0, 0},
      {"<key>emissionRate</key><real>-7</real>", 1, 0, 0},
  };
  for (const auto& c : cases) {
    auto settings = engine::parseEmitterSettings(plist(c.body), "clamped");
    ASSERT_TRUE(settings) << c.body;
    EXPECT_FLOAT_EQ(settings->life, c.life) << c.body;
    EXPECT_FLOAT_EQ(settings->lifeVariance, c.lifeVariance) << c.body;
    EXPECT_FLOAT_EQ(settings->emissionRate, c.emissionRate) << c.body;
  }
}

// Every picture drawn, as the centre and width it lands at on the scene.
class RecordingTarget final : public engine::RenderTarget {
 public:
  struct Drawn {
    Vec2 centre;
    float width;
    engine::PictureDraw draw;
  };
  // Emptying the list here makes each frame start afresh, which is why draw() clears the target
  // before it visits the scene.
  void clear(engine::Color) override { drawn.clear(); }
  void drawPicture(const engine::PictureDraw& d) override {
    // A picture spans 0 to its size in its own space, so half the size is its middle. The
    // transform carries that point to where it lands on the scene.
    Vec2 centre = d.transform.apply({d.size.width / 2, d.size.height / 2});
    // The length of (a, b) is how far one unit along the picture's width reaches after the
    // transform. It gives the scale even when the particle is spun, where a alone would shrink
    // with the angle.
    drawn.push_back({centre, d.size.width * std::hypot(d.transform.a, d.transform.b), d});
  }
  void fillRect(const engine::Rect&, engine::Color, std::uint8_t) override {}
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
  std::vector<Drawn> drawn;
};

// A running scene on a stage, stepped tick by tick.
class EmitterTest : public ParticlesTest {
 protected:
  void SetUp() override {
    // The base set-up goes first so that the assets and the seeded generator are installed before
    // the scene starts to run.
    ParticlesTest::SetUp();
    scene = engine::make<engine::Scene>("particles");
    stage.runScene(scene);
  }

  std::shared_ptr<ParticleEmitter> add(EmitterSettings settings, Vec2 at = {100, 100}) {
    auto emitter = engine::make<ParticleEmitter>(std::move(settings));
    emitter->setPosition(at);
    scene->addChild(emitter);
    return emitter;
  }

  void run(double seconds) {
    // Rounded because the division can land just under a whole number, and cutting it off would
    // then lose a tick. Half a second comes to 30 ticks.
    int ticks = static_cast<int>(std::lround(seconds / engine::Stage::kTickSeconds));
    for (int i = 0; i < ticks; ++i) stage.tick();
  }

  // Returns the target's own list, which the next call empties and refills. Tests that keep a
  // frame across another draw must copy it.
  const std::vector<RecordingTarget::Drawn>& draw() {
    target.clear(engine::kBlack);
    scene->visit(target, engine::Affine{}, 255);
    return target.drawn;
  }

  // Particles that stand still where they are born, and live long.
  static EmitterSettings still(float rate = 60, int max = 100) {
    EmitterSettings settings;
    settings.maxParticles = max;
    settings.emissionRate = rate;
    settings.life = 10;
    settings.speed = 0;
    // Equal colours at both ends keep a particle's look the same at any age.
    settings.endColor = settings.startColor;
    return settings;
  }

  engine::Stage stage;
  std::shared_ptr<engine::Scene> scene;
  RecordingTarget target;
};

TEST_F(EmitterTest, EmissionOverTimeMatchesTheRate) {
  struct Case {
    const char* what;
    float rate, life, duration;
    int max;
    double seconds;
    std::size_t low, high;
  };
  // The bounds are one either side of the sum. At 30 a second for 1 s there are 30; with a life of
  // 0.5 s only 30 x 0.5 = 15 are alive at once; 0.1 s at 100 a second gives 10, all still living
  // at 1 s. The capped row would have 500 births but holds 50.
  const Case cases[] = {
      {"steady", 30, 10, -1, 100, 1.0, 29, 31},
      {"dying as fast as born", 30, 0.5f, -1, 100, 2.0, 14, 16},
      {"capped at maxParticles", 1000, 10, -1, 50, 0.5, 50, 50},
      {"a short burst", 100, 10, 0.1f, 100, 1.0, 9, 11},
  };
  for (const Case& c : cases) {
    EmitterSettings settings = still(c.rate, c.max);
    settings.life = c.life;
    settings.lifeVariance = c.life / 10;
    settings.duration = c.duration;
    auto emitter = add(settings);
    run(c.seconds);
    EXPECT_GE(emitter->particleCount(), c.low) << c.what;
    EXPECT_LE(emitter->particleCount(), c.high) << c.what;
    emitter->removeFromParent();
  }
}

TEST_F(EmitterTest, FiniteEmitterRemovesItselfOnceItsLastParticleDied) {
  EmitterSettings settings = still();
  settings.duration = 0.2f;
  settings.life = 0.4f;
  settings.lifeVariance = 0.1f;
  // The returned shared pointer is dropped at the end of this statement, leaving the scene as the
  // owner. If the test kept one, the weak pointer could not expire when the emitter leaves.
  std::weak_ptr<ParticleEmitter> watch = add(settings);

  run(0.45);  // emission ended, but the youngest particles live at least 0.3 s
  ASSERT_FALSE(watch.expired());
  EXPECT_FALSE(watch.lock()->isEmitting());
  EXPECT_GT(watch.lock()->particleCount(), 0u);
  EXPECT_EQ(watch.lock()->parent(), scene.get());

  // The last particle can be born at 0.2 s and live 0.4 + 0.1 = 0.5 s, so all are gone by 0.7 s.
  // The 0.45 s already run is taken off, and two ticks are added for rounding.
  run(0.2 + 0.5 - 0.45 + 2 * engine::Stage::kTickSeconds);
  EXPECT_TRUE(watch.expired()) << "removed from the scene and freed";
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(EmitterTest, ParticlesDyingOutOfTurnLeaveTheOthersOnTheirOwnRays) {
  // Lives far apart make the dead go from anywhere in the list; a radial pull keeps each particle on
  // its own ray from the emitter, so a survivor given another's place or parts would leave it.
  EmitterSettings settings = still(600, 11);
  settings.duration = 0.03f;
  settings.life = 0.5f;
  settings.lifeVariance = 0.45f;
  settings.positionVariance = {20, 20};
  settings.radialAcceleration = 80;
  const Vec2 at{100, 100};
  add(settings, at);
  auto rays = [&] {
    std::vector<float> angles;
    for (const auto& d : draw()) angles.push_back(std::atan2(d.centre.y - at.y, d.centre.x - at.x));
    return angles;
  };
  // At 600 a second a tick brings 10 births, so the second tick reaches the cap of 11. The
  // shortest life is 0.5 - 0.45 = 0.05 s, or three ticks, so none has died yet.
  run(2 * engine::Stage::kTickSeconds);  // the burst is out, and the shortest life is longer
  std::vector<float> before = rays();
  ASSERT_EQ(before.size(), 11u);
  // Ends only because the burst is finite: with endless emission new particles would keep the list
  // from running empty.
  while (!before.empty()) {
    run(engine::Stage::kTickSeconds);
    std::vector<float> now = rays();
    ASSERT_LE(now.size(), before.size());
    for (float angle : now) {
      // Compared by angle and not by index, since the order of the list may change when a particle
      // dies. Each survivor needs a match among the angles of the tick before.
      EXPECT_TRUE(
          std::any_of(before.begin(), before.end(), [&](float b) { return std::abs(b - angle) < 1e-4f; }))
          << "a particle at " << angle << " left its ray among " << now.size();
    }
    before = now;
  }
}

TEST_F(EmitterTest, EndlessEmitterStays) {
  EmitterSettings settings = still();
  settings.life = 0.1f;
  auto emitter = add(settings);
  // Three seconds is thirty lives of 0.1 s, so particles die throughout the run. Their deaths must
  // not be taken for the end of the emitter.
  run(3);
  EXPECT_EQ(emitter->parent(), scene.get());
  EXPECT_TRUE(emitter->isEmitting());
}

TEST_F(EmitterTest, UnusableFileShowsNothingAndLeavesTheScene) {
  for (const char* path : {"particles/nothing_here.plist", "particles/broken.plist"}) {
    LogCapture::clear();
    auto emitter = engine::make<ParticleEmitter>(std::string(path));
    EXPECT_FALSE(emitter->isLoaded());
    ASSERT_EQ(LogCapture::texts().size(), 1u);
    EXPECT_NE(LogCapture::texts()[0].find(path), std::string::npos);
    std::weak_ptr<ParticleEmitter> watch = emitter;
    scene->addChild(emitter);
    // Gives up the test's own pointer so that the scene is the last owner and the weak pointer can
    // show the emitter being freed.
    emitter.reset();
    EXPECT_TRUE(draw().empty());
    run(0.1);
    EXPECT_TRUE(watch.expired()) << path;
  }
}

TEST_F(EmitterTest, EmitterMadeFromAFileEmits) {
  auto emitter = engine::make<ParticleEmitter>(std::string("particles/every_key.plist"));
  ASSERT_TRUE(emitter->isLoaded());
  EXPECT_FLOAT_EQ(emitter->speed(), 120);
  scene->addChild(emitter);
  // Six ticks at 150 a second bring about 15 births, and the shortest life in this file is 0.3 s,
  // so none has died when the pictures are counted.
  run(0.1);
  EXPECT_GT(emitter->particleCount(), 0u);
  EXPECT_EQ(draw().size(), emitter->particleCount());
}

TEST_F(EmitterTest, ParticlesStayInTheParentSpaceOnceBorn) {
  // With a cap of 1 and a life of 10 s, the particle drawn after the move must be the one born
  // before it, at (100, 100).
  auto emitter = add(still(60, 1), {100, 100});
  run(0.1);
  ASSERT_EQ(emitter->particleCount(), 1u);
  emitter->setPosition(200, 150);
  auto drawn = draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].centre.x, 100, 1e-3);
  EXPECT_NEAR(drawn[0].centre.y, 100, 1e-3);
}

TEST_F(EmitterTest, EmitterScaleScalesSpeedsGravityAndSizes) {
  struct Case {
    float scale;
  };
  for (Case c : {Case{1}, Case{0.25f}, Case{3}}) {
    EmitterSettings settings = still(60, 1);
    settings.angle = 0;
    settings.speed = 60;
    settings.gravity = {0, -60};
    settings.startSize = settings.endSize = 8;
    auto emitter = add(settings, {100, 100});
    emitter->setScale(c.scale);
    run(0.5);
    auto drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    // Born on the first tick, moved for the 29 ticks after.
    const float dt = static_cast<float>(engine::Stage::kTickSeconds);
    float travelled = 60 * c.scale * 29 * dt;
    // After n ticks the fall speed is n steps' worth of gravity, so 29 moves add up 1 + 2 + ... +
    // 29 = 435 steps. At scale 1 that is 60 x 435 / 3600 = 7.25 down, against 29 across. Moving
    // before speeding up would give 406 steps instead.
    float fallen = 60 * c.scale * dt * dt * (29 * 30 / 2);  // velocity first, then position, each tick
    EXPECT_NEAR(drawn[0].centre.x, 100 + travelled, 0.01f * c.scale + 1e-3f) << c.scale;
    EXPECT_NEAR(drawn[0].centre.y, 100 - fallen, 0.01f * c.scale + 1e-3f) << c.scale;
    EXPECT_NEAR(drawn[0].width, 8 * c.scale, 1e-3) << c.scale;
    // Without this the next case would draw two particles and fail its check for one.
    emitter->removeFromParent();
  }
}

TEST_F(EmitterTest, RescalingLikeTheShelfEffectKeepsParticlesInsideTheScaledSpread) {
  EmitterSettings settings = still(600, 60);
  settings.positionVariance = {40, 20};
  settings.startSize = 30;
  settings.endSize = 30;
  settings.gravity = {0, -50};
  auto emitter = add(settings, {240, 160});

  // The set-up a katana effect gets: spread and size rescaled, the emitter shrunk, gravity turned.
  const float katanaScale = 0.5f, width = 480;
  // Worked out before the spread is overwritten, because it divides by the spread the file gave.
  // Here it is (0.3 x 480 / 40) / 0.5 = 7.2, and the lines below scale spread and sizes by it.
  float k = (0.3f * width / emitter->positionVariance().x) / katanaScale;
  emitter->setPositionVariance(emitter->positionVariance() * (0.55f * k));
  emitter->setStartSize(emitter->startSize() * 0.5f * k);
  emitter->setEndSize(emitter->endSize() * 0.5f * k);
  emitter->setScale(0.25f);
  emitter->setGravity(emitter->gravity() * -1);
  emitter->setLife(0.35f);
  emitter->setLifeVariance(0.1f);

  // The original 40 cancels out, leaving 0.55 x 0.3 = 0.165 of the width over the scale: 158.4.
  // The height keeps its ratio of 20 to 40, so it is half that, 79.2.
  EXPECT_NEAR(emitter->positionVariance().x, 0.165f * width / katanaScale, 1e-3);
  EXPECT_NEAR(emitter->positionVariance().y, 0.165f * width / katanaScale / 2, 1e-3);
  EXPECT_FLOAT_EQ(emitter->startSize(), 30 * 0.5f * k);
  EXPECT_EQ(emitter->gravity(), (Vec2{0, 50}));

  stage.tick();  // one tick of births, not yet moved
  auto drawn = draw();
  ASSERT_FALSE(drawn.empty());
  // The emitter's scale shrinks the spread as well: 158.4 and 79.2 become 39.6 and 19.8 on the
  // scene. The start size of 30 x 0.5 x 7.2 = 108 is likewise drawn 27 wide.
  Vec2 spread = emitter->positionVariance() * 0.25f;
  float widest = 0, highest = 0;
  for (const auto& d : drawn) {
    widest = std::max(widest, std::abs(d.centre.x - 240));
    highest = std::max(highest, std::abs(d.centre.y - 160));
    EXPECT_NEAR(d.width, emitter->startSize() * 0.25f, 1e-3);
  }
  EXPECT_LE(widest, spread.x + 1e-3f);
  EXPECT_LE(highest, spread.y + 1e-3f);
  EXPECT_GT(widest, spread.x * 0.5f) << "the spread is used, not just the centre";
}

TEST_F(EmitterTest, DrawsWithTheParticleColourTheNodeOpacityAndTheChosenBlend) {
  struct Case {
    bool additive;
    engine::BlendMode blend;
  };
  for (Case c : {Case{true, engine::BlendMode::Additive}, Case{false, engine::BlendMode::Alpha}}) {
    EmitterSettings settings = still(60, 1);
    settings.startColor = settings.endColor = {1, 0.5f, 0, 0.5f};
    settings.additive = c.additive;
    auto emitter = add(settings);
    emitter->setOpacity(128);
    run(0.05);
    auto drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& d = drawn[0].draw;
    EXPECT_EQ(d.blend, c.blend);
    EXPECT_EQ(d.tint, (engine::Color{255, 128, 0}));
    // The particle's own 0.5 and the node's 128 multiply to 64. The tolerance of one leaves room
    // for how the product is rounded.
    EXPECT_NEAR(d.opacity, 64, 1);
    ASSERT_NE(d.picture, nullptr);
    EXPECT_FALSE(d.picture->isPlaceholder()) << "the built-in dot, not the missing-picture checkerboard";
    emitter->removeFromParent();
  }
}

TEST_F(EmitterTest, AnEmitterWithItsOwnGeneratorLeavesTheProcessGeneratorAlone) {
  EmitterSettings spread = still();
  spread.positionVariance = {30, 30};
  // Peeks at the next number through a copy, so that looking does not itself move the shared
  // generator on.
  const std::uint32_t before = engine::Random(random).next();
  auto own = add(spread);
  own->drawFromOwnGenerator(7);
  run(0.5);
  ASSERT_GT(own->particleCount(), 10u);
  EXPECT_EQ(random.next(), before);

  // The same seed spreads the particles the same way; the process generator would not.
  auto again = add(spread);
  again->drawFromOwnGenerator(7);
  auto shared = add(spread);
  run(0.5);
  const auto& drawn = draw();
  ASSERT_EQ(drawn.size(), own->particleCount() + again->particleCount() + shared->particleCount());
  const std::size_t n = own->particleCount();
  EXPECT_EQ(drawn[0].centre, drawn[n].centre);
  EXPECT_NE(drawn[0].centre, drawn[2 * n].centre);
}

// The simulator draws nothing: its emitters keep only their particles' lives, yet must take the
// very draws a drawn emitter takes, or every seeded result after the first effect would change.
TEST_F(EmitterTest, AStageThatDrawsNothingTakesTheSameDrawsAndKeepsTheSameCount) {
  EmitterSettings settings = still(90, 12);  // full at times, so lives decide how many are born
  settings.life = 0.3f;
  settings.lifeVariance = 0.25f;
  settings.positionVariance = {5, 5};
  settings.duration = 1.5f;
  // Starts from the context the fixture installed, so its assets and generator stay in place, and
  // adds the stage. TearDown puts back the one from before the test.
  engine::Context context = engine::Context::current();
  context.stage = &stage;
  engine::Context::install(context);

  std::vector<std::size_t> counts[2];
  std::uint32_t after[2] = {};
  // The flag doubles as the index: 0 holds the drawn pass and 1 the pass that draws nothing.
  for (bool nothingDrawn : {false, true}) {
    stage.setDrawsNothing(nothingDrawn);
    // Both passes must start from the same point in the sequence, or neither the counts nor the
    // final number could be compared.
    random.seed(99);
    auto emitter = add(settings);
    // 120 ticks are 2 s, past the 1.5 s of emission, so the counts cover the filling up, the full
    // list and the dying off.
    for (int tick = 0; tick < 120; ++tick) {
      stage.tick();
      counts[nothingDrawn].push_back(emitter->particleCount());
    }
    // The next number shows where the sequence has got to. A pass that took one draw more or fewer
    // would give a different one, even if its counts agreed.
    after[nothingDrawn] = random.next();
    emitter->removeFromParent();
  }
  EXPECT_EQ(counts[1], counts[0]);
  EXPECT_EQ(after[1], after[0]);
  // Keeps the test from passing on two passes that both emitted nothing.
  EXPECT_GT(*std::max_element(counts[0].begin(), counts[0].end()), 0u);
}

TEST_F(EmitterTest, PausedOrDetachedEmittersDoNotAdvance) {
  auto emitter = add(still());
  run(0.5);
  std::size_t count = emitter->particleCount();
  // Lives of 10 s mean that none dies during the test, so a steady count here shows that births
  // have stopped. The cap of 100 leaves room for the rise after resume().
  emitter->pause();
  run(0.5);
  EXPECT_EQ(emitter->particleCount(), count);
  emitter->resume();
  run(0.5);
  EXPECT_GT(emitter->particleCount(), count);
}

// Counted lives against lives lowered at every step, as a drawn emitter keeps them: the same
// count at every step, and the very same lives when they are handed back.
class UnseenLivesTest : public ::testing::Test {
 protected:
  void add(float life) {
    counted.add(life);
    stepped.push_back(life);
  }
  // Lowers each life and drops those at or below 0, filling the gap with the last one. The index
  // stays put after a removal, because the life moved in has not been lowered yet in this step.
  void age(float dt) {
    counted.age(dt);
    for (std::size_t i = 0; i < stepped.size();) {
      stepped[i] -= dt;
      if (stepped[i] <= 0) {
        stepped[i] = stepped.back();
        stepped.pop_back();
      } else {
        ++i;
      }
    }
  }
  // Ages until every life is gone, or for at most `steps`, comparing the counts at each step.
  void ageAndCompare(float dt, int steps) {
    for (int n = 0; n < steps && !stepped.empty(); ++n) {
      age(dt);
      // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
      // the test still run and may fail in turn.
      ASSERT_EQ(counted.size(), stepped.size()) << "step " << n << " of " << dt;
    }
  }
  // The lives may come back in any order, so both lists are sorted first. They are then compared
  // exactly, with no tolerance: the counted lives must carry the same rounding as repeated
  // subtraction. take() empties the counter, but the stepped list is not cleared here.
  void expectTheSameLives() {
    std::vector<float> taken = counted.take();
    std::sort(taken.begin(), taken.end());
    std::sort(stepped.begin(), stepped.end());
    EXPECT_EQ(taken, stepped);
    EXPECT_TRUE(counted.empty());
  }

  engine::UnseenParticleLives counted;
  std::vector<float> stepped;
};

TEST_F(UnseenLivesTest, CountsWhatLoweringEachLifeAtEveryStepWouldKeep) {
  const float tick = static_cast<float>(engine::Stage::kTickSeconds);
  const struct {
    const char* what;
    // The tiny step has to stay last. 400 of them cover only 0.04 s, so many lives are left in the
    // stepped list for the final comparison, and a row after it would inherit them. The other two
    // steps run until both lists are empty.
    float dt;
  } steps[] = {{"a tick", tick}, {"a long step", 0.37f}, {"a tiny step", 1e-4f}};
  engine::Random random(5);
  for (const auto& s : steps) {
    // Lives on and beside whole numbers of steps, where the last step is decided by rounding.
    for (int n = 1; n < 200; ++n) {
      const float whole = static_cast<float>(n) * s.dt;
      for (float life : {whole, std::nextafter(whole, 0.0f), std::nextafter(whole, 1e9f)}) add(life);
    }
    for (int n = 0; n < 2000; ++n) add(static_cast<float>(random.uniformReal(0, 300 * s.dt)));
    age(s.dt);
    ASSERT_EQ(counted.size(), stepped.size()) << s.what;
    // These join after a step has been taken, so lives are added both before and after the counter
    // has seen this step length.
    for (int n = 0; n < 50; ++n) add(static_cast<float>(random.uniformReal(0, 3)));
    ageAndCompare(s.dt, 400);
    expectTheSameLives();
  }
}

TEST_F(UnseenLivesTest, LongLivesStepsOfAnotherLengthAndLivesGivenBeforeAnyStepKeepTheSameCount) {
  const float tick = static_cast<float>(engine::Stage::kTickSeconds);
  add(0.5f);    // before any step: its length is not known yet
  add(100.0f);  // more steps than are looked up ahead
  add(2.0f);
  age(tick);
  ASSERT_EQ(counted.size(), stepped.size());
  add(70.0f);
  // Infinity less a step is still infinity. It also keeps the stepped list from running empty, so
  // the loops below run their full number of steps.
  add(std::numeric_limits<float>::infinity());  // never gone
  ageAndCompare(tick, 600);
  ageAndCompare(0.05f, 200);  // the steps lengthen mid-life
  // The three runs add up to 10 s, 10 s and about 58.3 s. That is more than 70 s and less than 100
  // s, so the 70 s life goes and the 100 s one stays.
  ageAndCompare(tick, 3500);
  ASSERT_EQ(counted.size(), 2u) << "the 100 s life and the endless one";
  expectTheSameLives();
}

TEST_F(UnseenLivesTest, LivesHandedBackAndAdoptedAgainAgeOnAsBefore) {
  const float tick = static_cast<float>(engine::Stage::kTickSeconds);
  for (float life : {0.2f, 0.9f, 1.5f, 30.0f}) add(life);
  // 20 ticks are a third of a second: the 0.2 s life has gone, and the other three are handed back
  // partly used.
  ageAndCompare(tick, 20);
  const std::vector<float> now = counted.take();
  counted.adopt(now);
  // 3000 ticks are 50 s, enough to outlast the 30 s life. The counts compared on the way are the
  // real test, as both lists are empty by the end.
  ageAndCompare(tick, 3000);
  expectTheSameLives();
}

}  // namespace
