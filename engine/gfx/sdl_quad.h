// One picture draw in SDL's own terms: the plain copy of an upright picture or the triangles of a
// turned one, with its colour and blending. The SDL render target draws these; the benchmarks'
// plain SDL loop draws the very same ones, so that it measures SDL and nothing of the engine.
#pragma once

#include <SDL.h>

#include "engine/core/geometry.h"
#include "engine/gfx/render_target.h"

namespace engine {

struct SdlQuad {
  bool upright = true;
  // An upright picture: source pixels, target pixels, flips.
  SDL_Rect source{};
  SDL_FRect target{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // A turned one: the corners and, for a quarter turn, the centre.
  SDL_Vertex vertices[5]{};
  int vertexCount = 0;
  const int* indices = nullptr;
  int indexCount = 0;
  SDL_Color color{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// Maps design units, y up, to the output's pixels, y down.
struct PixelMapping {
  Size design, output;
  Vec2 operator()(Vec2 p) const {
    if (design.width <= 0 || design.height <= 0) return {};
    return {p.x * output.width / design.width, output.height - p.y * output.height / design.height};
  }
};

bool isUpright(const Affine& transform);
// The quad of a draw of a texture of the given size; `opaque` says the picture has no
// transparent pixel, which lets it be copied without blending.
SdlQuad quadOf(const PictureDraw& draw, int textureWidth, int textureHeight, bool opaque,
               const PixelMapping& toPixels);
// Its SDL calls; returns whether SDL drew it.
bool drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SdlQuad& quad);

}  // namespace engine
