/*
 * Draws pictures, rectangles and stages through an SdlRenderTarget into memory and checks the
 * pixels that come out. A Canvas holds the surface, a software renderer and the target; tests draw
 * in design units with y up, and Canvas::at maps a point back to a surface pixel. Colours are
 * compared through near, with a small tolerance, while partial redraws must match a frame drawn
 * whole on a second Canvas exactly. The stage tests count draws as well as pixels, and the
 * screenshot tests render a stage to a surface or a PNG file.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/screenshot.h"
#include "engine/gfx/sdl_render_target.h"
#include "engine/gfx/sprite.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Channels are ints so that near can subtract them without wrapping. Alpha defaults to 255, so a
// colour given as three numbers is opaque.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Filtering and 8-bit blending round differently from one renderer to another.
constexpr int kTolerance = 3;

::testing::AssertionResult near(const Rgba& got, const Rgba& want) {
  // Alpha takes no part in the comparison, though a failure message prints it. With a tolerance of
  // 3, a wanted 128 accepts 125 to 131.
  auto close = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kBlue{0, 0, 255};
constexpr Rgba kGreen{0, 255, 0};
constexpr Color kBlueBackground{0, 0, 255};

// The surface must have 32-bit pixels, since a whole Uint32 is read for each. Here y counts rows
// from the top, unlike the design units used for drawing.
Rgba readPixel(SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
  // the cast to pixels.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// A picture of `pixels` square whose every pixel comes from `paint(x, y)`, y down.
template <class Paint>
PicturePtr paintedPicture(int pixels, Size design, Paint paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      Rgba c = paint(x, y);
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      // The channels are narrowed to 8 bits here, so paint must return values from 0 to 255.
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                           static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
    }
  return std::make_shared<Picture>(s, design, "test");
}

// Sixteen pixels over eight design units is two pixels a unit, the same scale as the default
// Canvas of 96x64 over 48x32. Drawn at kPictureSize there, a picture is neither enlarged nor
// shrunk.
constexpr int kPicturePixels = 16;
constexpr Size kPictureSize{8, 8};

PicturePtr solid(Rgba c) {
  return paintedPicture(kPicturePixels, kPictureSize, [=](int, int) { return c; });
}
PicturePtr leftRight(Rgba left, Rgba right) {
  return paintedPicture(kPicturePixels, kPictureSize,
                        [=](int x, int) { return x < kPicturePixels / 2 ? left : right; });
}
PicturePtr topBottom(Rgba top, Rgba bottom) {
  return paintedPicture(kPicturePixels, kPictureSize,
                        [=](int, int y) { return y < kPicturePixels / 2 ? top : bottom; });
}

// The draw holds the picture by plain pointer: the caller keeps it alive.
PictureDraw at(const PicturePtr& picture, Vec2 bottomLeft, Size size = kPictureSize) {
  PictureDraw d;
  d.picture = picture.get();
  // The picture's own box runs from (0, 0) to its size, so a plain translation puts its
  // bottom-left corner on the given point. Tests that rotate replace this transform.
  d.transform = Affine::translation(bottomLeft.x, bottomLeft.y);
  d.size = size;
  return d;
}

constexpr Size kDesign{48, 32};

// A software renderer over a surface: the smallest thing that shows what the target draws.
struct Canvas {
  // The members are built in this order, each from the one before: the renderer draws into the
  // surface and the target draws through the renderer. Reordering them would hand a constructor
  // something not yet made.
  SurfacePtr surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderTarget> target;

  explicit Canvas(int w = 96, int h = 64, Size design = kDesign)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        target(std::make_unique<SdlRenderTarget>(renderer, design)) {
    // A known background makes a pixel that nothing was drawn on recognisable as blue.
    target->clear(kBlueBackground);
  }
  ~Canvas() {
    // The target has to go while its renderer still exists, because SDL textures belong to a
    // renderer and are freed with it. The surface outlives both, as members are destroyed after
    // this body has run.
    target.reset();
    SDL_DestroyRenderer(renderer);
  }
  // The colour at a point in design units, y up.
  Rgba at(Vec2 design) {
    // SDL may queue draw commands, so without the flush the surface could still hold an earlier
    // state.
    SDL_RenderFlush(renderer);
    Size d = target->designSize();
    // On the default canvas the point (8, 24) gives column 8 * 96 / 48 = 16 and row (32 - 24) * 64
    // / 32 = 16. Subtracting from the height is what turns y up into rows counted downwards.
    int x = static_cast<int>(design.x * surface->w / d.width);
    int y = static_cast<int>((d.height - design.y) * surface->h / d.height);
    // Points on the far edges fall one past the last pixel: y = 0 gives row 64 of a 64-row
    // surface, which is clamped to 63.
    return readPixel(surface.get(), std::clamp(x, 0, surface->w - 1), std::clamp(y, 0, surface->h - 1));
  }
};

struct OutputCase {
  int width, height;
};

class PicturePlacement : public ::testing::TestWithParam<OutputCase> {};

TEST_P(PicturePlacement, LandsWhereItsTransformPutsItWithYUp) {
  Canvas canvas(GetParam().width, GetParam().height);
  // The box covers x 4 to 12 and y 20 to 28. A target that counted y downwards would cover y 4 to
  // 12 instead, which is why the last check looks at (8, 8).
  canvas.target->drawPicture(at(solid(kRed), {4, 20}));
  EXPECT_TRUE(near(canvas.at({8, 24}), kRed));
  EXPECT_TRUE(near(canvas.at({5, 27}), kRed));
  EXPECT_TRUE(near(canvas.at({8, 16}), kBlue)) << "below the box";
  EXPECT_TRUE(near(canvas.at({14, 24}), kBlue)) << "right of the box";
  EXPECT_TRUE(near(canvas.at({8, 8}), kBlue)) << "where a y-down target would put it";
}

// The outputs are twice the design size, exactly the design size, and stretched unevenly: 144x64
// is three times as wide but only twice as high.
INSTANTIATE_TEST_SUITE_P(StretchedOverOutput, PicturePlacement,
                         ::testing::Values(OutputCase{96, 64}, OutputCase{48, 32}, OutputCase{144, 64}));

// Pictures larger than the output, as full-screen backgrounds are, once misdrew along the
// diagonal and could crash the software renderer.
TEST(SdlRenderTarget, FullScreenPictureLargerThanTheOutputIsDrawnWhole) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1280}}) {
    Canvas canvas(w, h, Size{480, 320});
    // The picture's colours meet at its middle column, which lands on x = 240 once the whole width
    // is stretched over 480 units. The points at 230 and 250 therefore sit close to either side of
    // the seam.
    auto big = paintedPicture(2048, {480, 480}, [](int x, int) { return x < 1024 ? kRed : kGreen; });
    PictureDraw whole = at(big, {0, 0}, {480, 320});
    canvas.target->drawPicture(whole);
    // Each colour is sampled both above and below the line from the bottom-left to the top-right
    // corner, so a fault in either triangle of the quad shows up.
    EXPECT_TRUE(near(canvas.at({100, 300}), kRed)) << w;
    EXPECT_TRUE(near(canvas.at({230, 20}), kRed)) << w << ": below the diagonal";
    EXPECT_TRUE(near(canvas.at({470, 10}), kGreen)) << w;
    EXPECT_TRUE(near(canvas.at({250, 310}), kGreen)) << w << ": above the diagonal";
  }
}

TEST(SdlRenderTarget, StretchesThePictureToTheDrawnSize) {
  Canvas canvas;
  // The box covers x 10 to 40 and y 4 to 8, so a square picture is stretched much wider than high.
  // The checks sit just inside two opposite corners and just outside the right and top edges.
  canvas.target->drawPicture(at(solid(kRed), {10, 4}, {30, 4}));
  EXPECT_TRUE(near(canvas.at({11, 5}), kRed));
  EXPECT_TRUE(near(canvas.at({39, 7}), kRed));
  EXPECT_TRUE(near(canvas.at({41, 6}), kBlue));
  EXPECT_TRUE(near(canvas.at({20, 9}), kBlue));
}

TEST(SdlRenderTarget, RegionIsCountedFromThePicturesBottomLeft) {
  Canvas canvas;
  auto redOverGreen = topBottom(kRed, kGreen);
  auto redBesideGreen = leftRight(kRed, kGreen);
  PictureDraw topHalf = at(redOverGreen, {4, 4}, {8, 4});
  // A region is an origin and a size in fractions of the picture. Starting at y = 0.5 with height
  // 0.5 selects the upper half, which is red; counting from the top would select the green one.
  topHalf.region = Rect{{0, 0.5f}, {1, 0.5f}};
  canvas.target->drawPicture(topHalf);
  PictureDraw rightHalf = at(redBesideGreen, {20, 4}, {4, 8});
  // The right half across the full height, which is green, drawn into x 20 to 24 and y 4 to 12.
  rightHalf.region = Rect{{0.5f, 0}, {0.5f, 1}};
  canvas.target->drawPicture(rightHalf);
  EXPECT_TRUE(near(canvas.at({8, 5}), kRed));
  EXPECT_TRUE(near(canvas.at({8, 7}), kRed));
  EXPECT_TRUE(near(canvas.at({21, 6}), kGreen));
  EXPECT_TRUE(near(canvas.at({23, 10}), kGreen));
}

TEST(SdlRenderTarget, MirroringSwapsLeftAndRightWithinTheBox) {
  Canvas canvas;
  auto picture = leftRight(kRed, kGreen);
  // The box covers x 20 to 28. Mirroring about its right edge instead of its middle would move the
  // picture to 28 to 36, which the check at x = 29 would catch.
  PictureDraw d = at(picture, {20, 12});
  d.mirrored = true;
  canvas.target->drawPicture(d);
  EXPECT_TRUE(near(canvas.at({21, 16}), kGreen));
  EXPECT_TRUE(near(canvas.at({27, 16}), kRed));
  EXPECT_TRUE(near(canvas.at({29, 16}), kBlue)) << "the box itself stays put";
}

struct RotationCase {
  float degrees;
  Vec2 redSide;  // offset from the centre where the picture's left half ends up
};

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, TurnsClockwiseAboutTheGivenPoint) {
  Canvas canvas;
  const Vec2 centre{24, 16};
  auto picture = leftRight(kRed, kGreen);
  PictureDraw d = at(picture, {0, 0});
  // The rightmost factor acts first: the picture is moved so that its middle is on the origin,
  // turned there, then carried to the centre. In another order it would swing around some other
  // point.
  d.transform = Affine::translation(centre.x, centre.y) * Affine::rotation(GetParam().degrees) *
                Affine::translation(-kPictureSize.width / 2, -kPictureSize.height / 2);
  canvas.target->drawPicture(d);
  Vec2 red = GetParam().redSide;
  // An offset of 2 lies halfway from the centre to the edge of the 8-unit picture. The opposite
  // offset must show the other half, so a picture that was moved rather than turned fails.
  EXPECT_TRUE(near(canvas.at(centre + red), kRed));
  EXPECT_TRUE(near(canvas.at(centre - red), kGreen));
}

// Clockwise with y up, the left half at (-2, 0) goes to the top after 90 degrees, to the right
// after 180 and to the bottom after 270.
INSTANTIATE_TEST_SUITE_P(QuarterTurns, Rotation,
                         ::testing::Values(RotationCase{0, {-2, 0}}, RotationCase{90, {0, 2}},
                                           RotationCase{180, {2, 0}}, RotationCase{270, {0, -2}}));

struct ColourCase {
  // Also the test's name in gtest, which accepts no spaces there.
  const char* name;
  Rgba picture;
  Color tint;
  std::uint8_t opacity;
  BlendMode blend;
  Rgba expected;  // over the blue background
};

class Colouring : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colouring, MixesPictureTintOpacityAndBackground) {
  const ColourCase& c = GetParam();
  Canvas canvas;
  auto picture = solid(c.picture);
  PictureDraw d = at(picture, {20, 12});
  d.tint = c.tint;
  d.opacity = c.opacity;
  d.blend = c.blend;
  canvas.target->drawPicture(d);
  EXPECT_TRUE(near(canvas.at({24, 16}), c.expected));
}

// Tint multiplies each channel: 200 * 128 / 255 is about 100. Alpha blending at 128 keeps 128 of
// the red and 127 of the 255 blue behind it. Additive blending leaves the background whole, so
// blue stays 255 while opacity scales just the red that is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, Colouring,
    ::testing::Values(
        ColourCase{"opaque", {255, 0, 0}, kWhite, 255, BlendMode::Alpha, {255, 0, 0}},
        ColourCase{"tintMultiplies", {200, 200, 200}, {128, 255, 0}, 255, BlendMode::Alpha, {100, 200, 0}},
        ColourCase{"opacityBlends", {255, 0, 0}, kWhite, 128, BlendMode::Alpha, {128, 0, 127}},
        ColourCase{"pictureAlphaBlends", {255, 0, 0, 128}, kWhite, 255, BlendMode::Alpha, {128, 0, 127}},
        ColourCase{"additiveAdds", {255, 0, 0}, kWhite, 255, BlendMode::Additive, {255, 0, 255}},
        ColourCase{"additiveScalesByOpacity", {255, 0, 0}, kWhite, 128, BlendMode::Additive, {128, 0, 255}},
        ColourCase{"invisibleDrawsNothing", {255, 0, 0}, kWhite, 0, BlendMode::Alpha, {0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlRenderTarget, FillRectBlendsItsColourAtItsPlace) {
  Canvas canvas;
  canvas.target->clear(kBlack);
  // White at opacity 128 over black leaves a grey of 128. The rectangle covers x 0 to 24 and y 0
  // to 8, and the other two points lie above it and to its right.
  canvas.target->fillRect(Rect{{0, 0}, {24, 8}}, kWhite, 128);
  EXPECT_TRUE(near(canvas.at({12, 4}), {128, 128, 128}));
  EXPECT_TRUE(near(canvas.at({12, 12}), {0, 0, 0}));
  EXPECT_TRUE(near(canvas.at({30, 4}), {0, 0, 0}));
}

TEST(SdlRenderTarget, ClipCutsWhatIsDrawnOutsideItWithYUp) {
  Canvas canvas;
  // The clip is the lower half of the design area. Read with y down it would be the upper half,
  // and the two checks below would swap colours.
  canvas.target->pushClip(Rect{{0, 0}, {48, 16}});
  canvas.target->drawPicture(at(solid(kRed), {0, 0}, kDesign));
  canvas.target->popClip();
  EXPECT_TRUE(near(canvas.at({24, 8}), kRed));
  EXPECT_TRUE(near(canvas.at({24, 24}), kBlue));
}

TEST(SdlRenderTarget, NestedClipsIntersectAndPoppingRestoresTheOuter) {
  Canvas canvas;
  canvas.target->pushClip(Rect{{0, 0}, {24, 32}});
  // The clip in force becomes the overlap of both: x 12 to 24 and y 8 to 24. The inner rectangle
  // alone would let the red reach (30, 16).
  canvas.target->pushClip(Rect{{12, 8}, {24, 16}});
  canvas.target->drawPicture(at(solid(kRed), {0, 0}, kDesign));
  canvas.target->popClip();
  // This strip is drawn with only the outer clip left, so it must stop at x = 24, yet reach (6,
  // 2), which the inner clip had cut off.
  canvas.target->drawPicture(at(solid(kGreen), {0, 0}, {48, 4}));
  canvas.target->popClip();
  canvas.target->drawPicture(at(solid(kGreen), {0, 28}, {48, 4}));
  EXPECT_TRUE(near(canvas.at({18, 16}), kRed));
  EXPECT_TRUE(near(canvas.at({30, 16}), kBlue)) << "outside the outer clip";
  EXPECT_TRUE(near(canvas.at({6, 16}), kBlue)) << "outside the inner clip";
  EXPECT_TRUE(near(canvas.at({6, 2}), kGreen)) << "the outer clip holds again";
  EXPECT_TRUE(near(canvas.at({30, 2}), kBlue));
  EXPECT_TRUE(near(canvas.at({40, 30}), kGreen)) << "no clip once all are popped";
}

TEST(SdlRenderTarget, ClipsThatDoNotMeetDrawNothing) {
  Canvas canvas;
  canvas.target->pushClip(Rect{{0, 0}, {10, 10}});
  // The two rectangles have no overlap. That empty result must stop drawing altogether and not be
  // taken for the absence of a clip, for pictures and filled rectangles alike.
  canvas.target->pushClip(Rect{{20, 20}, {10, 10}});
  canvas.target->drawPicture(at(solid(kRed), {0, 0}, kDesign));
  canvas.target->fillRect(Rect{{0, 0}, kDesign}, kWhite, 255);
  canvas.target->popClip();
  canvas.target->popClip();
  // One point lies in the first clip and one in the second, so neither clip may apply by itself.
  EXPECT_TRUE(near(canvas.at({5, 5}), kBlue));
  EXPECT_TRUE(near(canvas.at({25, 25}), kBlue));
}

TEST(SdlRenderTarget, ClearStartsTheFrameWithoutTheLastFramesClip) {
  Canvas canvas;
  // Left pushed on purpose, as by a frame that ended early. The point checked later, (30, 20), is
  // outside this rectangle.
  canvas.target->pushClip(Rect{{0, 0}, {10, 10}});
  canvas.target->clear(kBlueBackground);
  canvas.target->drawPicture(at(solid(kRed), {0, 0}, kDesign));
  EXPECT_TRUE(near(canvas.at({30, 20}), kRed));
}

TEST(SdlRenderTarget, UnbalancedPopIsLoggedAndHarmless) {
  Canvas canvas;
  std::vector<std::string> logged;
  {
    LogCapture log;
    canvas.target->popClip();
    // The texts are copied while the capture is alive, and the scope ends it before the assertions
    // run.
    logged = LogCapture::texts();
  }
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("popClip"), std::string::npos);
  // Drawing over the full area shows that the extra pop left no broken clip behind.
  canvas.target->drawPicture(at(solid(kRed), {0, 0}, kDesign));
  EXPECT_TRUE(near(canvas.at({30, 20}), kRed));
}

TEST(SdlRenderTarget, ANewPictureNeverShowsAGonePicturesTexture) {
  Canvas canvas;
  for (Rgba colour : {kRed, kGreen, kRed}) {
    // Each picture dies at the end of its pass, so the next may be allocated at the same address.
    // A texture cache that told pictures apart by address alone would then show the previous
    // colour.
    auto picture = solid(colour);  // likely at the address the last one had
    canvas.target->clear(kBlueBackground);
    canvas.target->drawPicture(at(picture, {20, 12}));
    EXPECT_TRUE(near(canvas.at({24, 16}), colour));
  }
}

TEST(SdlRenderTarget, KeepsOneTextureAPictureAndFreesThoseNoLongerDrawn) {
  Canvas canvas;
  auto kept = solid(kRed);
  auto dropped = solid(kGreen);
  canvas.target->drawPicture(at(kept, {0, 0}));
  // Drawing the same picture again at another place must reuse its texture, so three draws leave
  // two textures.
  canvas.target->drawPicture(at(kept, {10, 0}));
  canvas.target->drawPicture(at(dropped, {20, 0}));
  EXPECT_EQ(canvas.target->cachedTextureCount(), 2u);
  dropped.reset();
  // Every clear begins a new frame, and an unused texture is dropped after some frames, not at
  // once. Running for twice the limit keeps the test independent of the exact frame on which that
  // happens.
  for (std::uint64_t frame = 0; frame < 2 * SdlRenderTarget::kEvictAfterFrames; ++frame) {
    canvas.target->clear(kBlueBackground);
    canvas.target->drawPicture(at(kept, {0, 0}));
  }
  EXPECT_EQ(canvas.target->cachedTextureCount(), 1u);
  EXPECT_TRUE(near(canvas.at({4, 4}), kRed));
}

TEST(SdlRenderTarget, PictureWithoutPixelsDrawsNothing) {
  Canvas canvas;
  // The picture has a size but a null surface, so there is nothing to make a texture from.
  auto empty = std::make_shared<Picture>(nullptr, kPictureSize, "empty");
  canvas.target->drawPicture(at(empty, {20, 12}));
  EXPECT_TRUE(near(canvas.at({24, 16}), kBlue));
}

TEST(SdlRenderTarget, FullyTransparentPictureIsNeverDrawn) {
  Canvas canvas;
  auto clear = solid({255, 0, 0, 0});
  canvas.target->drawPicture(at(clear, {20, 12}));
  // The draw count tells a skipped picture from one that was drawn without visible effect, which
  // the pixel alone cannot.
  EXPECT_EQ(canvas.target->drawCount(), 0u);
  EXPECT_TRUE(near(canvas.at({24, 16}), kBlue));
}

// A small picture, then a full-screen one above it; the stage draws into the target.
struct CoveredStage : ::testing::Test {
  Stage stage;
  Canvas canvas;
  std::shared_ptr<Sprite> below, cover;
  // Some tests call this again between cases: it runs a fresh scene with new sprites, so changes
  // made to the old ones do not carry over. The green picture covers 8x8 units in the corner and
  // the red one is stretched over all 48x32.
  void SetUp() override {
    stage.setDesignResolution(kDesign);
    auto scene = make<Scene>("covered", false);
    below = make<Sprite>(solid(kGreen));
    below->setAnchor(0, 0);
    scene->addChild(below, 0);
    cover = make<Sprite>(solid(kRed));
    cover->setAnchor(0, 0);
    cover->setContentSize(kDesign);
    scene->addChild(cover, 1);
    stage.runScene(scene);
  }
};

// How many pixels of what an output shows differ from the stage's frame drawn whole, but one.
int pixelsApartFromWhole(const Stage& stage, Canvas& shown, std::optional<SDL_Point> except = std::nullopt) {
  // This canvas has the default size, so the output compared with it must be 96x64 too.
  Canvas whole;
  stage.render(*whole.target);
  // Both renderers are flushed because the surfaces are read directly here, without going through
  // Canvas::at.
  SDL_RenderFlush(shown.renderer);
  SDL_RenderFlush(whole.renderer);
  int differing = 0;
  for (int y = 0; y < shown.surface->h; ++y)
    for (int x = 0; x < shown.surface->w; ++x) {
      if (except && x == except->x && y == except->y) continue;
      const Rgba a = readPixel(shown.surface.get(), x, y), b = readPixel(whole.surface.get(), x, y);
      // The comparison is exact and includes alpha, with no tolerance. A pixel counts once however
      // many of its channels differ.
      differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
  return differing;
}

TEST_F(CoveredStage, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
  stage.render(*canvas.target);
  // Two sprites are in the scene, but the lower one must not even be submitted.
  EXPECT_EQ(canvas.target->drawCount(), 1u);
  EXPECT_TRUE(near(canvas.at({4, 4}), kRed));
}

TEST_F(CoveredStage, APictureThatLetsAnythingThroughHidesNothing) {
  struct Case {
    const char* what;
    std::function<void(Sprite&)> change;
  } cases[] = {
      {"faded", [](Sprite& s) { s.setOpacity(128); }},
      {"smaller than the screen",
       [](Sprite& s) {
         // This cover is 28 units high and still lies over the whole 8x8 picture below. Both are
         // expected to be drawn all the same, as the cover does not fill the screen.
         s.setContentSize({kDesign.width, kDesign.height - 4});
       }},
      {"turned", [](Sprite& s) { s.setRotation(10); }},
      {"half transparent",
       [](Sprite& s) {
         // The size is set again after the picture, so that transparency is the one difference
         // from the fixture's cover.
         s.setPicture(solid({255, 0, 0, 128}));
         s.setContentSize(kDesign);
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(*cover);
    stage.render(*canvas.target);
    // The same canvas serves all the cases, so the count has to be that of the last frame and not
    // a running total.
    EXPECT_EQ(canvas.target->drawCount(), 2u) << c.what;
  }
}

TEST_F(CoveredStage, AnUnchangedFrameIsNotDrawnAgain) {
  EXPECT_TRUE(stage.renderIfChanged(*canvas.target));
  EXPECT_FALSE(stage.renderIfChanged(*canvas.target));
  EXPECT_TRUE(stage.renderIfChanged(*canvas.target, true)) << "forced, as when the window was uncovered";
  // The cover hides this sprite completely, so no pixel changes, but the frame still counts as
  // changed.
  below->setPosition(1, 0);
  EXPECT_TRUE(stage.renderIfChanged(*canvas.target)) << "even a hidden picture that moved counts";
  cover->setTint({200, 0, 0});
  EXPECT_TRUE(stage.renderIfChanged(*canvas.target));
  Canvas other;
  // Nothing in the stage has changed since the previous call; what was last shown is remembered
  // for a particular target.
  EXPECT_TRUE(stage.renderIfChanged(*other.target)) << "another target has not shown the frame";
}

// An idle screen's turning wheel alone is drawn ten times a second, not sixty; anything else that
// changes, the wheel's showing or hiding included, is drawn at once.
TEST_F(CoveredStage, AmbientMotionAloneIsDrawnAtTheLowerRate) {
  // At half width the cover no longer fills the screen, so it does not cause the picture below to
  // be left out.
  cover->setContentSize({kDesign.width / 2, kDesign.height});
  below->setAmbient(true);
  EXPECT_TRUE(stage.renderIfChanged(*canvas.target));
  int drawn = 0;
  for (int tick = 1; tick <= 60; ++tick) {
    stage.tick();
    below->setRotation(static_cast<float>(tick));
    // Each call that draws adds one. The wheel turns on every tick, so a stage that ignored the
    // ambient flag would reach 60.
    drawn += stage.renderIfChanged(*canvas.target);
  }
  EXPECT_EQ(drawn, 60 / static_cast<int>(Stage::kAmbientFrameTicks));

  const struct {
    const char* what;
    std::function<void()> change;
  } atOnce[] = {
      {"another picture changed",
       [&] {
         cover->setTint({200, 0, 0});
       }},
      {"the wheel hidden", [&] { below->setVisible(false); }},
      {"the wheel shown again", [&] { below->setVisible(true); }},
  };
  for (const auto& c : atOnce) {
    // One tick is too soon for the wheel's own motion to be due, so the frame has to come from the
    // change that follows. The order matters: the wheel is hidden before it is shown again.
    stage.tick();
    below->setRotation(below->rotation() + 1);
    c.change();
    EXPECT_TRUE(stage.renderIfChanged(*canvas.target)) << c.what;
  }
}

// With only ambient motion to show, a software output draws again the part where the ambient nodes
// were and are, and is left with the pixels of a whole frame.
TEST_F(CoveredStage, AnAmbientPartDrawnAloneLeavesTheWholeFramesPixels) {
  // One colour stretched, which the part may cut, up to the middle of the wheel.
  cover->setContentSize({kDesign.width / 2, kDesign.height});
  // Stretched and half clear over the wheel, so that the part cuts through it.
  auto over = make<Sprite>(topBottom(kRed, kBlue));
  over->setAnchor(0, 0);
  // Fractional positions and sizes put the edges between pixels, where a part that was scaled or
  // rounded differently from the whole frame would give other colours.
  over->setPosition(10.3f, 3.7f);
  over->setContentSize({21.5f, 13.3f});
  over->setOpacity(128);
  stage.runningScene()->addChild(over, 2);
  below->setAmbient(true);
  below->setAnchor(0.5f, 0.5f);
  below->setPosition(24, 12);
  // The first frame is drawn in full and gives the later parts pixels to build on.
  ASSERT_TRUE(stage.renderIfChanged(*canvas.target));
  bool drawn = false;
  for (int tick = 1; tick <= 4 * static_cast<int>(Stage::kAmbientFrameTicks); ++tick) {
    stage.tick();
    below->setRotation(7.0f * static_cast<float>(tick));
    // The wheel moves as well as turns, so the part must cover both its old and its new place, or
    // traces of the old one would remain.
    below->setPosition(24 + 0.35f * static_cast<float>(tick), 12);
    // Only the last result is kept. The loop ends on a multiple of kAmbientFrameTicks, when motion
    // is due; otherwise the output would lag behind the stage and the comparison would mean
    // nothing.
    drawn = stage.renderIfChanged(*canvas.target);
  }
  ASSERT_TRUE(drawn) << "the last motion was drawn";
  EXPECT_EQ(pixelsApartFromWhole(stage, canvas), 0);
}

// Any other change is drawn at once, and on a software output only around it (the rest keeps its
// pixels), together with the ambient motion when it is due or would be cut: every frame drawn
// shows what a whole one would.
TEST_F(CoveredStage, AChangedPictureIsDrawnInAPartThatShowsWhatTheWholeFrameWould) {
  // The pulsing sprite reaches about x 27 to 36 and y 17 to 24 at its largest. A wheel at (12, 10)
  // stays clear of that at any angle, while one at (33, 21) overlaps it and must be drawn along
  // with it.
  const struct {
    const char* what;
    bool wheelTurns;
    Vec2 wheelAt;
    bool wheelWaits;  // for its turn, being apart from the part
  } cases[] = {
      {"beside a still wheel", false, {12, 10}, false},
      {"beside a turning wheel", true, {12, 10}, true},
      {"across a turning wheel", true, {33, 21}, false},
  };
  constexpr int kPokedX = 95, kPokedY = 0;  // the top-right pixel, far from every change
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the scene, which drops the pulsing sprite added by the previous case.
    SetUp();
    Canvas shown;  // a new output, which a first frame fills
    cover->setContentSize({kDesign.width / 2, kDesign.height});
    below->setAmbient(true);
    below->setAnchor(0.5f, 0.5f);
    below->setPosition(c.wheelAt.x, c.wheelAt.y);
    // Stretched and pulsing, as a hint to press a button does.
    auto pulsing = make<Sprite>(topBottom(kRed, kBlue));
    pulsing->setAnchor(0.5f, 0.5f);
    pulsing->setPosition(31.3f, 20.6f);
    pulsing->setContentSize({5.5f, 4.3f});
    stage.runningScene()->addChild(pulsing, 2);
    ASSERT_TRUE(stage.renderIfChanged(*shown.target));
    // The first frame must reach the surface before the pixel is written, or its queued commands
    // would paint over the mark.
    SDL_RenderFlush(shown.renderer);
    // A magenta mark is put straight into the surface, unknown to the renderer. A later frame
    // drawn whole would erase it, so its survival proves that just parts were drawn.
    auto* poked = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown.surface->pixels) +
                                            kPokedY * shown.surface->pitch) +
                  kPokedX;
    *poked = SDL_MapRGBA(shown.surface->format, 255, 0, 255, 255);
    for (int tick = 1; tick <= 4 * static_cast<int>(Stage::kAmbientFrameTicks); ++tick) {
      stage.tick();
      // The scale runs from 1 to 1.6 and starts over, differing from the tick before each time, so
      // every tick has a change to draw.
      pulsing->setScale(1 + 0.1f * static_cast<float>(tick % 7));
      if (c.wheelTurns) below->setRotation(7.0f * static_cast<float>(tick));
      ASSERT_TRUE(stage.renderIfChanged(*shown.target)) << "tick " << tick;
      // Between its turns a wheel apart from the part is left as it was, so the output is compared
      // with a whole frame only on ticks when the wheel is due.
      if (c.wheelWaits && tick % Stage::kAmbientFrameTicks != 0) continue;
      EXPECT_EQ(pixelsApartFromWhole(stage, shown, SDL_Point{kPokedX, kPokedY}), 0) << "tick " << tick;
    }
    EXPECT_TRUE(near(readPixel(shown.surface.get(), kPokedX, kPokedY), {255, 0, 255}))
        << "drawn in parts only";
  }
}

// The smallest stage that shows a picture: a red quarter in the bottom-left corner.
struct RedCornerStage : ::testing::Test {
  Stage stage;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("tg_screenshot_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(folder);
    auto scene = make<Scene>("shot", false);
    auto sprite = make<Sprite>(solid(kRed));
    sprite->setAnchor(0, 0);
    sprite->setPosition(0, 0);
    sprite->setContentSize({240, 160});
    scene->addChild(sprite);
    stage.runScene(scene);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

bool hasPngSignature(const std::filesystem::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  unsigned char head[8] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A file shorter than eight bytes makes the read fail, so it is reported as having no signature
  // instead of being compared with zeros.
  return in && std::equal(std::begin(head), std::end(head), std::begin(kSignature));
}

TEST_F(RedCornerStage, ScreenshotIsAPngOfTheRequestedSizeShowingTheFrame) {
  const Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
  auto file = folder / "frame.png";
  std::string error;
  ASSERT_TRUE(saveScreenshot(stage, file.string(), {120, 80}, error)) << error;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), videoBefore) << "a screenshot needs no video subsystem";
  EXPECT_TRUE(hasPngSignature(file));
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  ASSERT_TRUE(loaded) << IMG_GetError();
  EXPECT_EQ(loaded->w, 120);
  EXPECT_EQ(loaded->h, 80);
  // A loaded PNG may have another pixel layout, such as 24 bits, while readPixel needs 32-bit
  // pixels.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // Rows count from the top here, so the red quarter is x below 60 and y from 40 down in a 120x80
  // image.
  EXPECT_TRUE(near(readPixel(rgba.get(), 10, 70), kRed)) << "bottom-left quarter";
  EXPECT_TRUE(near(readPixel(rgba.get(), 110, 10), {0, 0, 0})) << "the stage clears to black";
}

TEST_F(RedCornerStage, ScreenshotOfTheDefaultSizeRendersTheWholeDesignArea) {
  std::string error;
  SurfacePtr frame = renderStage(stage, kDefaultScreenshotSize, error);
  ASSERT_TRUE(frame) << error;
  EXPECT_EQ(frame->w, 960);
  EXPECT_EQ(frame->h, 640);
  // At 960x640 the quarter ends at column 480 and begins at row 320, so these two points lie ten
  // pixels to either side of its corner.
  EXPECT_TRUE(near(readPixel(frame.get(), 470, 330), kRed)) << "just inside the quarter";
  EXPECT_TRUE(near(readPixel(frame.get(), 490, 310), {0, 0, 0})) << "just outside it";
}

struct BadShot {
  const char* name;
  // Empty means a file in the fixture's own folder, whose path is not known when the parameters
  // are made.
  std::string path;
  Size pixels;
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class ScreenshotRefusal : public RedCornerStage, public ::testing::WithParamInterface<BadShot> {};

TEST_P(ScreenshotRefusal, FailsWithAMessageInsteadOfCrashing) {
  std::string error;
  std::string path = GetParam().path.empty() ? (folder / "refused.png").string() : GetParam().path;
  EXPECT_FALSE(saveScreenshot(stage, path, GetParam().pixels, error));
  EXPECT_FALSE(error.empty());
}

// A million pixels each way is far too much to allocate, and 1e20 does not fit an int, so it must
// be refused before any conversion. NaN compares false with everything, so a plain check for sizes
// of zero or less would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotRefusal,
                         ::testing::Values(BadShot{"zeroSize", "", {0, 640}},
                                           BadShot{"negativeSize", "", {960, -1}},
                                           BadShot{"hugeSize", "", {1e6f, 1e6f}},
                                           BadShot{"beyondAnyInt", "", {1e20f, 64}},
                                           BadShot{"notANumber", "", {std::nanf(""), 64}},
                                           BadShot{"missingFolder", "no/such/folder/frame.png", {64, 32}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
