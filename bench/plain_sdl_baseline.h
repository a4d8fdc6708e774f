// The baseline a frame of the engine is measured against: the same sprites drawn by a plain SDL
// loop, one SDL_RenderCopyExF each, with nothing of the engine in between. Header-only, since
// every source in bench/ is a program of its own.
#pragma once

#include <SDL.h>

#include <span>

namespace bench {

struct BaselineSprite {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};   // pixels, y down
  double angle = 0;  // degrees clockwise, about the centre of dst
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};
  Uint8 alpha = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// Draws the sprites in order; the caller clears and presents. Returns how many were drawn.
inline int drawBaseline(SDL_Renderer* renderer, std::span<const BaselineSprite> sprites) {
  int drawn = 0;
  for (const BaselineSprite& s : sprites) {
    if (!s.texture) continue;
    SDL_SetTextureColorMod(s.texture, s.tint.r, s.tint.g, s.tint.b);
    SDL_SetTextureAlphaMod(s.texture, s.alpha);
    SDL_SetTextureBlendMode(s.texture, s.blend);
    if (SDL_RenderCopyExF(renderer, s.texture, nullptr, &s.dst, s.angle, nullptr, s.flip) == 0) ++drawn;
  }
  return drawn;
}

}  // namespace bench
