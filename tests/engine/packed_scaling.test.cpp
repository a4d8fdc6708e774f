#include "engine/gfx/packed_scaling.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A picture of three bytes a pixel whose every pixel differs from its neighbours: gradients with
// noise, so a wrong tap, weight or channel order shows.
SurfacePtr packedPicture(int w, int h, Uint32 format) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, format), SDL_FreeSurface);
  unsigned noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const Uint32 colour = SDL_MapRGB(s->format, static_cast<Uint8>(x * 255 / w),
                                       static_cast<Uint8>(y * 255 / h), static_cast<Uint8>(noise >> 24));
      SDL_Rect pixel{x, y, 1, 1};
      SDL_FillRect(s.get(), &pixel, colour);
    }
  return s;
}

// What the pictures were before: converted whole to four bytes a pixel, then stretched by SDL.
SurfacePtr convertedThenStretched(SDL_Surface* source, int w, int h) {
  SurfacePtr whole(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
  EXPECT_EQ(SDL_SoftStretchLinear(whole.get(), nullptr, out.get(), nullptr), 0) << SDL_GetError();
  return out;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(PackedScaling, ShrinksAsSdlStretchesTheConvertedPicture) {
  struct Case {
    int fromW, fromH, toW, toH;
  } cases[] = {{64, 32, 32, 16}, {2048, 1365, 960, 640}, {37, 23, 17, 11},
               {1, 40, 1, 20},   {40, 1, 13, 1},         {5, 3, 11, 7}};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " " << c.fromW << "x" << c.fromH
                                      << " to " << c.toW << "x" << c.toH);
      SurfacePtr source = packedPicture(c.fromW, c.fromH, format);
      SurfacePtr got(scaledFromPacked(source.get(), c.toW, c.toH), SDL_FreeSurface);
      ASSERT_TRUE(got);
      ASSERT_EQ(got->format->format, SDL_PIXELFORMAT_RGB888);
      ASSERT_EQ(got->w, c.toW);
      ASSERT_EQ(got->h, c.toH);
      SurfacePtr expected = convertedThenStretched(source.get(), c.toW, c.toH);
      // SDL places the samples and weighs them in seven bits, dropping the remainder; this rounds
      // eight. On noise that is up to three apart; a sample one pixel off would be far more.
      int worst = 0;
      for (int y = 0; y < c.toH; ++y)
        for (int x = 0; x < c.toW; ++x)
          for (int shift : {0, 8, 16})
            worst =
                std::max(worst, std::abs(static_cast<int>((pixelAt(got.get(), x, y) >> shift) & 255) -
                                         static_cast<int>((pixelAt(expected.get(), x, y) >> shift) & 255)));
      EXPECT_LE(worst, 3);
    }
}

TEST(PackedScaling, RefusesWhatItCannotRead) {
  SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  EXPECT_FALSE(scaledFromPacked(wide.get(), 2, 2)) << "four bytes a pixel go to SDL's own stretch";
  EXPECT_FALSE(scaledFromPacked(nullptr, 2, 2));
  SurfacePtr packed = packedPicture(4, 4, SDL_PIXELFORMAT_RGB24);
  EXPECT_FALSE(scaledFromPacked(packed.get(), 0, 2));
}

}  // namespace
