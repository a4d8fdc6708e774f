// Leaving out what an opaque full-screen picture hides: one pass finds the last such picture of a
// frame, the next draws the frame from it on.
#pragma once

#include <cstddef>

#include "engine/gfx/render_target.h"

namespace engine {

// Draws nothing; counts the draws of a frame and remembers how many come before the last one
// that covers the whole output (outside any clip).
class CoverFinder final : public RenderTarget {
 public:
  explicit CoverFinder(const RenderTarget& target) : target_(target) {}
  void clear(Color) override {}
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect&, Color, std::uint8_t) override { ++draws_; }
  void pushClip(const Rect&) override { ++clips_; }
  void popClip() override;
  std::size_t hiddenDraws() const { return hidden_; }

 private:
  const RenderTarget& target_;
  std::size_t draws_ = 0, hidden_ = 0;
  int clips_ = 0;
};

// Hands every call on to the target but the first few draws.
class SkipFirstDraws final : public RenderTarget {
 public:
  SkipFirstDraws(RenderTarget& target, std::size_t skipped) : target_(target), skipped_(skipped) {}
  void clear(Color color) override { target_.clear(color); }
  void drawPicture(const PictureDraw& draw) override;
  void fillRect(const Rect& rect, Color color, std::uint8_t opacity) override;
  void pushClip(const Rect& rect) override { target_.pushClip(rect); }
  void popClip() override { target_.popClip(); }
  void present() override { target_.present(); }
  std::size_t drawCount() const override { return target_.drawCount(); }

 private:
  RenderTarget& target_;
  std::size_t skipped_, seen_ = 0;
};

}  // namespace engine
