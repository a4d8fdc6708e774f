#include "engine/gfx/packed_scaling.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kWeightBits = 8;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

// Where an output pixel's centre falls in the source, along one side: the first of the two source
// pixels to mix, and the second one's weight.
struct Tap {
  int first;
  std::uint32_t weight;
};

std::vector<Tap> tapsAlong(int from, int to) {
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
    const int first = std::min(static_cast<int>(at), std::max(0, from - 2));
    const double weight = std::min(1.0, at - first);
    taps[static_cast<std::size_t>(i)] = {first, static_cast<std::uint32_t>(weight * kWeightOne + 0.5)};
  }
  return taps;
}

}  // namespace

bool isPacked(const SDL_Surface* surface) {
  return surface && surface->format->BytesPerPixel == 3 &&
         (surface->format->format == SDL_PIXELFORMAT_RGB24 ||
          surface->format->format == SDL_PIXELFORMAT_BGR24);
}

SDL_Surface* scaledFromPacked(const SDL_Surface* surface, int width, int height) {
  if (!isPacked(surface) || width <= 0 || height <= 0 || surface->w <= 0 || surface->h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!out) return nullptr;
  // Bytes of red, green and blue within a source pixel; RGB888 keeps blue in its lowest byte.
  const bool rgb = surface->format->format == SDL_PIXELFORMAT_RGB24;
  const int red = rgb ? 0 : 2, blue = rgb ? 2 : 0;
  const std::vector<Tap> across = tapsAlong(surface->w, width), down = tapsAlong(surface->h, height);
  const int rowBytes = surface->w * 3, lastRow = surface->h - 1;
  // Each output row mixes two source rows first, over their whole width (a loop the compiler
  // vectorises), then mixes the two columns around each pixel of that.
  std::vector<std::uint16_t> mixed(static_cast<std::size_t>(rowBytes) + 3);
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    const Tap& row = down[static_cast<std::size_t>(y)];
    const Uint8* top = pixels + row.first * surface->pitch;
    const Uint8* bottom = pixels + std::min(row.first + 1, lastRow) * surface->pitch;
    const std::uint16_t below = static_cast<std::uint16_t>(row.weight),
                        above = static_cast<std::uint16_t>(kWeightOne - row.weight);
    for (int i = 0; i < rowBytes; ++i)
      mixed[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(top[i] * above + bottom[i] * below);
    // A one-pixel-wide source mixes its only column with itself.
    for (int i = rowBytes; i < rowBytes + 3; ++i) mixed[static_cast<std::size_t>(i)] = mixed[i - 3];
    auto* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      const Tap& column = across[static_cast<std::size_t>(x)];
      const std::uint16_t* left = mixed.data() + column.first * 3;
      const std::uint32_t rightWeight = column.weight, leftWeight = kWeightOne - rightWeight;
      const auto mix = [&](int channel) -> Uint32 {
        return (left[channel] * leftWeight + left[channel + 3] * rightWeight +
                (1u << (2 * kWeightBits - 1))) >>
               (2 * kWeightBits);
      };
      target[x] = mix(red) << 16 | mix(1) << 8 | mix(blue);
    }
  }
  return out;
}

}  // namespace engine
