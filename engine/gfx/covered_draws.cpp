#include "engine/gfx/covered_draws.h"

namespace engine {

void CoverFinder::drawPicture(const PictureDraw& draw) {
  if (clips_ == 0 && target_.coversOutput(draw)) hidden_ = draws_;
  ++draws_;
}

void CoverFinder::popClip() {
  if (clips_ > 0) --clips_;
}

void SkipFirstDraws::drawPicture(const PictureDraw& draw) {
  if (seen_++ >= skipped_) target_.drawPicture(draw);
}

void SkipFirstDraws::fillRect(const Rect& rect, Color color, std::uint8_t opacity) {
  if (seen_++ >= skipped_) target_.fillRect(rect, color, opacity);
}

}  // namespace engine
