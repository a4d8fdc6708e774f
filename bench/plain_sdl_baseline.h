// The baseline a frame of the engine is measured against: the same quads drawn with the same SDL
// calls by a plain loop, with nothing of the engine in between (no scene, no caches, no skipping).
// Header-only, since every source in bench/ is a program of its own.
#pragma once

#include <SDL.h>

#include <span>

#include "engine/gfx/sdl_quad.h"

namespace bench {

struct BaselineDraw {
  SDL_Texture* texture = nullptr;
  engine::SdlQuad quad;
};

// Draws the quads in order; the caller clears and presents. Returns how many were drawn.
inline int drawBaseline(SDL_Renderer* renderer, std::span<const BaselineDraw> draws) {
  int drawn = 0;
  for (const BaselineDraw& d : draws)
    if (d.texture && engine::drawQuad(renderer, d.texture, d.quad)) ++drawn;
  return drawn;
}

}  // namespace bench
