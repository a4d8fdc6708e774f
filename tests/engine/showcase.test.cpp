// One scene that shows what the engine draws: rotated, mirrored and tinted pictures, a label with a
// shadow, a scroll view and a particle emitter, rendered offscreen the way screenshots are.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/screenshot.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/stage_fixture.h"

using namespace engine;

namespace {

// A picture made in code: the left half red, the right half blue, so turns and flips show.
PicturePtr twoToned(Size design) {
  // Sizes are given in design units and turned into whole pixels by dropping any fraction.
  int w = static_cast<int>(design.width * kPixelsPerDesignUnit),
      h = static_cast<int>(design.height * kPixelsPerDesignUnit);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The right half takes whatever the left leaves, so an odd width has no unpainted column.
  SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 230, 40, 40, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 40, 80, 230, 255));
  return std::make_shared<Picture>(s, design, "two-toned");
}

PicturePtr plain(Size design, Uint8 r, Uint8 g, Uint8 b) {
  int w = static_cast<int>(design.width * kPixelsPerDesignUnit),
      h = static_cast<int>(design.height * kPixelsPerDesignUnit);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  return std::make_shared<Picture>(s, design, "plain");
}

SDL_Color pixelAt(SDL_Surface* s, Vec2 design) {
  // Design y grows upwards from the bottom, while surface rows run downwards from the top, hence
  // 320 - y. On a 960 x 640 frame, (50, 250) becomes pixel (100, 140). The point must lie inside
  // the frame: y = 0 would give the row just below the last one.
  int x = static_cast<int>(design.x * s->w / 480), y = static_cast<int>((320 - design.y) * s->h / 320);
  // Rows are stepped in bytes by the pitch, which may exceed the width in pixels, and the cast
  // needs a surface with 4 bytes a pixel.
  Uint32 value = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  SDL_Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class Showcase : public testing_engine::StageFixture {};

TEST_F(Showcase, DrawsTurnedMirroredTintedPicturesTextScrollingAndParticles) {
  auto background = make<Sprite>(plain({480, 320}, 40, 34, 30));
  background->setAnchor(0, 0);
  scene->addChild(background, 0);

  // Each picture is 80 x 40 around its place, so the first covers x from 30 to 110 and a sample at
  // x = 50 falls in its left half. The turned one is 40 wide and 80 high, so y = 275 falls in its
  // upper half.
  Vec2 places[] = {{70, 250}, {170, 250}, {270, 250}, {370, 250}};
  for (int i = 0; i < 4; ++i) {
    auto s = make<Sprite>(twoToned({80, 40}));
    s->setAnchor(0.5f, 0.5f);
    s->setPosition(places[i]);
    if (i == 1) s->setRotation(90);
    if (i == 2) s->setMirrored(true);
    // Scaling red by 120/255 would take 230 down to about 108, well under the 150 checked below.
    if (i == 3) s->setTint({120, 255, 120});
    scene->addChild(s, 1);
  }

  // Without a font the label is left out and the test goes on, as no check depends on the text.
  if (auto font = testing_engine::findTestFont()) {
    assets.addSearchPath(font->parent_path().string());
    auto label = make<Label>("Tamahagane", font->filename().string(), 30);
    label->setPosition(240, 170);
    label->setTextColor({255, 210, 90});
    label->enableShadow(kBlack, {2, -2});
    scene->addChild(label, 2);
  }

  auto scroll = make<ScrollView>(Size{150, 110});
  scroll->setPosition(20, 20);
  scroll->setInnerSize({150, 300});
  for (int row = 0; row < 10; ++row) {
    auto item = make<Button>("missing/row.png");
    // Row centres run from 285 down to 15 in steps of 30, filling the 300 of content from the top.
    item->setPosition(75, 300 - 15 - row * 30.0f);
    item->setScale(4, 0.8f);
    scroll->addChild(item, 1);
  }
  scene->addChild(scroll, 3);

  EmitterSettings sparks;
  // Eighty particles a second that live one second make about 80 at once, which matches this
  // limit.
  sparks.maxParticles = 80;
  sparks.emissionRate = 80;
  sparks.life = 1;
  sparks.speed = 60;
  sparks.angleVariance = 180;
  sparks.startSize = 12;
  sparks.endSize = 4;
  sparks.startColor = {1, 0.7f, 0.2f, 1};
  auto emitter = make<ParticleEmitter>(sparks);
  emitter->setPosition(360, 80);
  scene->addChild(emitter, 4);

  // One second of game time lets the emitter fill up before the frame is drawn.
  for (int i = 0; i < 60; ++i) stage.tick();
  std::string error;
  auto frame = renderStage(stage, {960, 640}, error);
  ASSERT_TRUE(frame) << error;

  // Upright: red on the left. Mirrored: blue on the left. Turned a quarter clockwise: red on top.
  EXPECT_GT(pixelAt(frame.get(), {50, 250}).r, 180);
  EXPECT_GT(pixelAt(frame.get(), {250, 250}).b, 180);
  EXPECT_LT(pixelAt(frame.get(), {250, 250}).r, 80);
  SDL_Color top = pixelAt(frame.get(), {170, 275});
  EXPECT_GT(top.r, 180);
  EXPECT_LT(top.b, 80);
  // Tinted green: the red half loses most of its red.
  EXPECT_LT(pixelAt(frame.get(), {350, 250}).r, 150);

  const char* keep = std::getenv("TG_SHOWCASE_PNG");
  // The picture is saved even when a colour check above has failed, since those checks do not end
  // the test. A file named by the variable is kept; otherwise a temporary one, named by process
  // id, is written and then deleted.
  std::string file = keep ? keep : ::testing::TempDir() + "showcase-" + std::to_string(::getpid()) + ".png";
  ASSERT_EQ(IMG_SavePNG(frame.get(), file.c_str()), 0) << IMG_GetError();
  if (!keep) std::remove(file.c_str());
}

}  // namespace
