// The surface the game is shown on: a window on the desktop, or an invisible one headless.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace engine {

class RenderTarget;

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

class View {
 public:
  virtual ~View() = default;
  // The surface's size in device pixels.
  virtual Size frameSize() const = 0;
  // Where frames are drawn; null when nothing is shown.
  virtual RenderTarget* renderTarget() { return nullptr; }
};

// A view that shows nothing, with the screen size a test or script asks for.
class NullView final : public View {
 public:
  explicit NullView(Size frame = {960, 640}) : frame_(frame) {}
  Size frameSize() const override { return frame_; }

 private:
  Size frame_;
};

}  // namespace engine
