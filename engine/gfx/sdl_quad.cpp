#include "engine/gfx/sdl_quad.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Below this a transform's diagonal counts as zero: the picture is turned by a quarter.
constexpr float kAxisEpsilon = 1e-6f;

constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
constexpr int kFourTriangles[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};

// Unturned pictures go through SDL's plain copy: its triangle fill is several times slower for
// them, and it misdraws (and can crash on) pictures larger than the output.
void placeUpright(SdlQuad& q, const PictureDraw& draw, int textureWidth, int textureHeight,
                  const PixelMapping& toPixels) {
  const Rect& r = draw.region;
  const auto w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
  q.source = SDL_Rect{static_cast<int>(r.minX() * w), static_cast<int>((1 - r.maxY()) * h),
                      static_cast<int>(r.size.width * w), static_cast<int>(r.size.height * h)};
  Vec2 bottomLeft = toPixels(draw.transform.apply({0, 0}));
  Vec2 topRight = toPixels(draw.transform.apply({draw.size.width, draw.size.height}));
  q.target = SDL_FRect{std::min(bottomLeft.x, topRight.x), std::min(bottomLeft.y, topRight.y),
                       std::abs(topRight.x - bottomLeft.x), std::abs(topRight.y - bottomLeft.y)};
  int flip = SDL_FLIP_NONE;
  // A negative scale turns the picture over just as mirroring does; both together cancel out.
  if ((topRight.x < bottomLeft.x) != draw.mirrored) flip |= SDL_FLIP_HORIZONTAL;
  if (topRight.y > bottomLeft.y) flip |= SDL_FLIP_VERTICAL;
  q.flip = static_cast<SDL_RendererFlip>(flip);
}

void placeTurned(SdlQuad& q, const PictureDraw& draw, const PixelMapping& toPixels) {
  // Texture coordinates run from the top-left; regions are given from the bottom-left.
  const Rect& r = draw.region;
  float u0 = r.minX(), u1 = r.maxX();
  float vBottom = 1 - r.minY(), vTop = 1 - r.maxY();
  if (draw.mirrored) std::swap(u0, u1);
  const float w = draw.size.width, h = draw.size.height;
  const Vec2 box[5] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {w / 2, h / 2}};
  const SDL_FPoint uv[5] = {
      {u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}, {(u0 + u1) / 2, (vBottom + vTop) / 2}};
  for (int i = 0; i < 5; ++i) {
    Vec2 p = toPixels(draw.transform.apply(box[i]));
    q.vertices[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, q.color, uv[i]};
  }
  // SDL's software renderer draws two triangles that form an upright rectangle as a plain copy,
  // which cannot swap the axes: a quarter turn would come out unturned. Four triangles around the
  // centre never form one.
  const Affine& t = draw.transform;
  const bool quarterTurn = std::abs(t.a) < kAxisEpsilon && std::abs(t.d) < kAxisEpsilon;
  q.vertexCount = quarterTurn ? 5 : 4;
  q.indices = quarterTurn ? kFourTriangles : kTwoTriangles;
  q.indexCount = quarterTurn ? 12 : 6;
}

}  // namespace

bool isUpright(const Affine& t) {
  return std::abs(t.b) < kAxisEpsilon && std::abs(t.c) < kAxisEpsilon;
}

SdlQuad quadOf(const PictureDraw& draw, int textureWidth, int textureHeight, bool opaque,
               const PixelMapping& toPixels) {
  SdlQuad q;
  q.color = SDL_Color{draw.tint.r, draw.tint.g, draw.tint.b, draw.opacity};
  // Blending an opaque picture drawn at full opacity changes no pixel, and is many times slower.
  q.blend = draw.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
            : opaque && draw.opacity == 255   ? SDL_BLENDMODE_NONE
                                              : SDL_BLENDMODE_BLEND;
  q.upright = isUpright(draw.transform);
  if (q.upright)
    placeUpright(q, draw, textureWidth, textureHeight, toPixels);
  else
    placeTurned(q, draw, toPixels);
  return q;
}

bool drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SdlQuad& q) {
  SDL_SetTextureBlendMode(texture, q.blend);
  if (!q.upright)
    return SDL_RenderGeometry(renderer, texture, q.vertices, q.vertexCount, q.indices, q.indexCount) == 0;
  SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(texture, q.color.a);
  bool drawn = SDL_RenderCopyExF(renderer, texture, &q.source, &q.target, 0, nullptr, q.flip) == 0;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return drawn;
}

}  // namespace engine
