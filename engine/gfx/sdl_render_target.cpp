/*
 * Draws a frame's pictures and rectangles through a borrowed SDL renderer, keeping a texture for
 * each picture id. A frame starts with clear or clearPart, which both go through beginFrame to
 * advance the frame number, reset the clips and read the viewport again; draws follow and present
 * ends it. The viewport size and the design size together decide how design units become pixels,
 * for draws and clips alike. Textures carry the number of the frame that last used them, and a
 * periodic sweep frees the stale ones.
 */
#include "engine/gfx/sdl_render_target.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/sdl_quad.h"

namespace engine {
namespace {

// Sweeping the cache every frame would cost more than the memory it frees.
constexpr std::uint64_t kSweepEveryFrames = 60;

}  // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, Size designSize)
    : renderer_(renderer), designSize_(designSize) {
  refreshOutputSize();
  SDL_RendererInfo info{};
  // Stays false without a renderer or when SDL cannot describe it, so callers then must not count
  // on the last frame's pixels.
  keepsPixels_ =
      renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures belong to the renderer, so this has to run while the renderer still exists. Entries of
// failed textures hold null and are skipped.
SdlRenderTarget::~SdlRenderTarget() {
  for (auto& [id, cached] : textures_)
    if (cached.texture) SDL_DestroyTexture(cached.texture);
}

void SdlRenderTarget::refreshOutputSize() {
  // The design area fills the viewport: the whole output, or the part a window keeps for it.
  SDL_Rect viewport{};
  if (renderer_) SDL_RenderGetViewport(renderer_, &viewport);
  output_ = Size{static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

Vec2 SdlRenderTarget::toPixels(Vec2 design) const {
  return PixelMapping{designSize_, output_}(design);
}

// The output size is read before any clip of the frame is pushed, because applyClip converts with
// it. SDL's own clip is lifted as well, since the last frame may have left one set.
void SdlRenderTarget::beginFrame() {
  ++frame_;
  draws_ = 0;
  clips_.clear();
  clipEmpty_ = false;
  refreshOutputSize();
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % kSweepEveryFrames == 0) evictUnused();
}

void SdlRenderTarget::clear(Color color) {
  beginFrame();
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderTarget::clearPart(Color color, const Rect& part) {
  beginFrame();
  // The clip stays on the stack after the fill, so the draws that follow keep to the same part
  // until the next beginFrame or a matching popClip.
  pushClip(part);
  if (!renderer_ || clipEmpty_) return;
  // Unlike a clear, a fill keeps to the clip.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

bool SdlRenderTarget::clipsExactly(const PictureDraw& draw) const {
  // SDL cuts a stretched or turned copy by moving where it samples the picture.
  if (!draw.picture || !isUpright(draw.transform)) return false;
  // Every sample of a uniform picture is the same, so moving the sampling point changes nothing.
  if (draw.picture->isUniform()) return true;
  if (draw.mirrored) return false;
  const auto cached = textures_.find(draw.picture->id());
  // A picture without a cached texture has no known pixel size to compare, so the answer is the
  // cautious one until it has been drawn.
  if (cached == textures_.end() || !cached->second.texture) return false;
  const SdlQuad quad = quadOf(draw, cached->second.width, cached->second.height, draw.picture->isOpaque(),
                              PixelMapping{designSize_, output_});
  // Only a copy at one source pixel per target pixel qualifies: a 64 pixel wide source on a 64.005
  // wide target passes, on a 64.5 wide one it does not.
  return quad.upright && quad.flip == SDL_FLIP_NONE &&
         std::abs(quad.target.w - static_cast<float>(quad.source.w)) < 0.01f &&
         std::abs(quad.target.h - static_cast<float>(quad.source.h)) < 0.01f;
}

void SdlRenderTarget::evictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture last used in frame 100 is still kept by the sweep of frame 360, since 400 is not
    // below 360, and goes in that of frame 420.
    if (it->second.lastFrame + kEvictAfterFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

float SdlRenderTarget::pixelDensity() const {
  return designSize_.width > 0 ? output_.width / designSize_.width : 0;
}

// Returns the cached texture, making it on first use, or null when it cannot be made. The pointer
// refers to the map's own entry and holds until that entry is evicted.
const SdlRenderTarget::CachedTexture* SdlRenderTarget::textureFor(const Picture& picture) {
  auto [it, fresh] = textures_.try_emplace(picture.id());
  CachedTexture& cached = it->second;
  cached.lastFrame = frame_;
  // Asking counts as use even for a failed entry, so a failure is tried again only once the
  // picture has gone undrawn long enough to be swept out.
  if (!fresh) return cached.texture ? &cached : nullptr;
  // A failed texture stays cached as null so the failure is logged once, not every frame.
  SDL_Surface* pixels = picture.surfaceFor(pixelDensity());
  SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
  if (!texture) {
    logLine(LogLevel::Warning, "gfx",
            "cannot make a texture of picture " + picture.path() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  cached.texture = texture;
  cached.width = pixels->w;
  cached.height = pixels->h;
  return &cached;
}

void SdlRenderTarget::drawPicture(const PictureDraw& draw) {
  if (!renderer_ || !draw.picture || draw.opacity == 0) return;
  if (clipEmpty_) return;
  const Picture& picture = *draw.picture;
  // Touch targets made of transparent pixels cost a full blend for nothing.
  if (!picture.surface() || picture.isInvisible()) return;
  const CachedTexture* cached = textureFor(picture);
  if (!cached) return;
  SdlQuad quad =
      quadOf(draw, cached->width, cached->height, picture.isOpaque(), PixelMapping{designSize_, output_});
  drawQuad(renderer_, cached->texture, quad);
  ++draws_;
}

// Judges only the draw's box, opacity and blending; transparent pixels within the picture and the
// current clips play no part in the answer.
bool SdlRenderTarget::fillsOutput(const PictureDraw& draw) const {
  if (!draw.picture || draw.opacity != 255 || draw.blend != BlendMode::Alpha) return false;
  if (!isUpright(draw.transform)) return false;
  Vec2 a = toPixels(draw.transform.apply({0, 0}));
  Vec2 b = toPixels(draw.transform.apply({draw.size.width, draw.size.height}));
  // Half a pixel short of an edge still leaves no pixel of what lies below.
  constexpr float kEdge = 0.5f;
  // The corners may come in either order when a scale is negative, hence min and max. On an output
  // 960 wide, a box from 0.4 to 959.6 counts as filling it.
  return std::min(a.x, b.x) <= kEdge && std::min(a.y, b.y) <= kEdge &&
         std::max(a.x, b.x) >= output_.width - kEdge && std::max(a.y, b.y) >= output_.height - kEdge;
}

void SdlRenderTarget::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  if (!renderer_ || opacity == 0) return;
  if (clipEmpty_) return;
  // Design y runs up and pixel y down, so the upper left pixel corner comes from minX and maxY.
  Vec2 topLeft = toPixels({rect.minX(), rect.maxY()});
  Vec2 bottomRight = toPixels({rect.maxX(), rect.minY()});
  SDL_FRect pixels{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, opacity);
  SDL_RenderFillRectF(renderer_, &pixels);
  ++draws_;
}

void SdlRenderTarget::pushClip(const Rect& rect) {
  // Because each entry is already cut by those below it, applyClip needs only the last one, and
  // popping brings back the outer clip unchanged.
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
  applyClip();
}

void SdlRenderTarget::popClip() {
  if (clips_.empty()) {
    logLine(LogLevel::Warning, "gfx", "popClip without a matching pushClip");
    return;
  }
  clips_.pop_back();
  applyClip();
}

void SdlRenderTarget::applyClip() {
  clipEmpty_ = false;
  if (!renderer_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  Vec2 topLeft = toPixels({c.minX(), c.maxY()});
  Vec2 bottomRight = toPixels({c.maxX(), c.minY()});
  // The edges are rounded, not the width, so clips that share an edge meet without gap or overlap:
  // 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  // SDL reads an empty clip rectangle as "no clip", so an empty clip skips the draws instead.
  if (x1 <= x0 || y1 <= y0) {
    // SDL's previous clip rectangle stays in force here, so a draw must check clipEmpty_ first.
    // The next applyClip or beginFrame resets both.
    clipEmpty_ = true;
    return;
  }
  SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void SdlRenderTarget::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
