// Times the plain SDL baseline on its own: a screenful of turned, flipped, tinted sprites drawn
// offscreen with the software renderer, so it runs anywhere, display or not.
//   plain_sdl_baseline [sprites] [frames]
#include "plain_sdl_baseline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Draws one fixed list of sprites over and over into a surface in memory and prints the mean time
// of a frame. The textures and every quad are made before the clock starts, so the timed loop
// holds only the clear, drawBaseline and the flush. The two arguments set how many sprites are
// drawn and how many frames the total is divided by.
constexpr int kWidth = 960, kHeight = 640;
constexpr int kTexturePixels = 64;
constexpr int kTextures = 8;

// Gives one flat colour with random red and green, full blue and an alpha of 200. Null when SDL
// fails; main keeps the null in its list, and drawBaseline leaves out the sprites that picked it.
SDL_Texture* makeTexture(SDL_Renderer* renderer, std::mt19937& random) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kTexturePixels, kTexturePixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  std::uniform_int_distribution<int> channel(0, 255);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(channel(random)), Uint8(channel(random)), 255, 200));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// atoi gives 0 for text that is no number, so "abc", "0" and "-5" all end in the fallback, while
// "12x" counts as 12.
int positiveArg(int argc, char** argv, int index, int fallback) {
  if (argc <= index) return fallback;
  int value = std::atoi(argv[index]);
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int spriteCount = positiveArg(argc, argv, 1, 500);
  const int frames = positiveArg(argc, argv, 2, 200);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "plain_sdl_baseline: cannot make a software renderer: %s\n", SDL_GetError());
    return 1;
  }
  std::mt19937 random(1);  // the same scene every run
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < kTextures; ++i) textures.push_back(makeTexture(renderer, random));

  // Turned, flipped, tinted, see-through sprites, as the engine would hand them to SDL.
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), side(16, 96), angle(0, 360);
  std::uniform_int_distribution<int> pick(0, kTextures - 1), flip(0, 1), alpha(64, 255);
  const engine::PixelMapping pixels{{kWidth, kHeight}, {kWidth, kHeight}};
  std::vector<bench::BaselineDraw> sprites(static_cast<std::size_t>(spriteCount));
  for (auto& s : sprites) {
    engine::PictureDraw draw;
    draw.size = {side(random), side(random)};
    // The shift by half the size puts the sprite's middle at the origin, by (-20, -10) for one of
    // 40 by 20, so that it turns about its middle and not a corner.
    draw.transform = engine::Affine::translation(x(random), y(random)) *
                     engine::Affine::rotation(angle(random)) *
                     engine::Affine::translation(-draw.size.width / 2, -draw.size.height / 2);
    draw.mirrored = flip(random) == 1;
    draw.tint = engine::Color{255, 200, 160};
    draw.opacity = static_cast<Uint8>(alpha(random));
    s.texture = textures[static_cast<std::size_t>(pick(random))];
    s.quad = engine::quadOf(draw, kTexturePixels, kTexturePixels, false, pixels);
  }

  auto start = std::chrono::steady_clock::now();
  long drawn = 0;
  for (int f = 0; f < frames; ++f) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawn += bench::drawBaseline(renderer, sprites);
    // SDL may queue draw calls; the flush makes it carry them out inside the timed loop.
    SDL_RenderFlush(renderer);
  }
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("plain SDL baseline: %d sprites, %d frames, %.3f ms a frame, %ld draws\n", spriteCount, frames,
              elapsed.count() / frames, drawn);

  // Textures go before the renderer that owns them, and the surface last, since the renderer draws
  // into it.
  for (SDL_Texture* t : textures)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}
