// Where a frame is drawn: a window, an offscreen surface for screenshots, or nowhere (headless).
// Coordinates are design units of the scene, y up; the target maps them to its pixels.
#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/gfx/picture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

struct PictureDraw {
  const Picture* picture = nullptr;
  // The part of the picture to draw, as fractions of its size (0..1), bottom-left origin.
  Rect region{{0, 0}, {1, 1}};
  // Maps the drawn part's own box, (0, 0) to `size`, to the scene.
  Affine transform;
  Size size;
  Color tint = kWhite;
  std::uint8_t opacity = 255;
  bool mirrored = false;
  BlendMode blend = BlendMode::Alpha;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual void clear(Color color) = 0;
  virtual void drawPicture(const PictureDraw& draw) = 0;
  virtual void fillRect(const Rect& rect, Color color, std::uint8_t opacity) = 0;
  // Clips are nested: each is intersected with the one around it.
  virtual void pushClip(const Rect& rect) = 0;
  virtual void popClip() = 0;
  virtual void present() {}
  // Whether the output keeps a frame's pixels until they are drawn over (a software renderer's),
  // so that the next frame may draw a part of it only.
  virtual bool keepsPixels() const { return false; }
  // Starts a frame as clear() does, but over this part of the output (design units) only: the rest
  // keeps the last frame's pixels, and every draw of the frame is cut to the part.
  virtual void clearPart(Color color, const Rect& part) {
    (void)part;
    clear(color);
  }
  // Whether a clip cuts the draw without changing a pixel of what it leaves (a copy at the picture's
  // own size); a part of a frame takes any other draw it meets in whole.
  virtual bool clipsExactly(const PictureDraw&) const { return false; }
  // Around the draws of a node marked ambient (idle motion such as a turning wheel), nested.
  virtual void beginAmbient() {}
  virtual void endAmbient() {}
  // Whether the draw would hide the whole output if its picture is opaque, so that whatever was
  // drawn before it in the frame need not be drawn at all. Looks at no pixel: the caller asks the
  // picture, and only of the last such draw, so that pictures hidden below are never decoded.
  virtual bool fillsOutput(const PictureDraw&) const { return false; }
  // Pixels of the output per design unit across, or 0 where nothing is really drawn.
  virtual float pixelDensity() const { return 0; }
  // Draw calls made since the frame began (for benchmarks and tests).
  virtual std::size_t drawCount() const { return 0; }
};

// Draws nothing; used headless between screenshots.
class NullRenderTarget final : public RenderTarget {
 public:
  void clear(Color) override { draws_ = 0; }
  void drawPicture(const PictureDraw&) override { ++draws_; }
  void fillRect(const Rect&, Color, std::uint8_t) override { ++draws_; }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  std::size_t drawCount() const override { return draws_; }

 private:
  std::size_t draws_ = 0;
};

}  // namespace engine
