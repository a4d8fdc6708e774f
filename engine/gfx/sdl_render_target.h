// Draws frames through any SDL_Renderer: a window's, or a software renderer over a surface for
// screenshots. The design area is stretched over the renderer's viewport, y up.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gfx/render_target.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderTarget final : public RenderTarget {
 public:
  // A texture not drawn for this many frames is freed; pictures are never told to the target
  // when they die, so this is how the copies of gone pictures are let go.
  static constexpr std::uint64_t kEvictAfterFrames = 300;

  // The renderer is borrowed and must outlive the target.
  SdlRenderTarget(SDL_Renderer* renderer, Size designSize);
  ~SdlRenderTarget() override;
  SdlRenderTarget(const SdlRenderTarget&) = delete;
  SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

  void setDesignSize(Size size) { designSize_ = size; }
  Size designSize() const { return designSize_; }
  // The viewport in pixels (the whole output unless the window keeps a part), as of the last clear().
  Size outputSize() const { return output_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Starts a frame: clears the clips and the draw count, and frees textures long unused.
  void clear(Color color) override;
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect& rect, Color color, std::uint8_t opacity) override;
  void pushClip(const Rect& rect) override;
  void popClip() override;
  void present() override;
  bool keepsPixels() const override { return keepsPixels_; }
  void clearPart(Color color, const Rect& part) override;
  bool clipsExactly(const PictureDraw& draw) const override;
  bool fillsOutput(const PictureDraw& draw) const override;
  std::size_t drawCount() const override { return draws_; }
  std::size_t cachedTextureCount() const { return textures_.size(); }
  // Pixels of the output per design unit across; pictures are kept at no more than this.
  float pixelDensity() const override;

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
  };

  const CachedTexture* textureFor(const Picture& picture);
  void evictUnused();
  // What clear() and clearPart() share: the frame's count, clips and textures.
  void beginFrame();
  void refreshOutputSize();
  Vec2 toPixels(Vec2 design) const;
  void applyClip();

  SDL_Renderer* renderer_;
  Size designSize_;
  Size output_;
  std::uint64_t frame_ = 0;
  std::size_t draws_ = 0;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  std::vector<Rect> clips_;   // design units, each already intersected with the one below
  bool clipEmpty_ = false;    // the innermost clip covers no pixel
  bool keepsPixels_ = false;  // a software renderer draws into memory that stays
};

}  // namespace engine
