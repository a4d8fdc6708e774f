/*
 * Shows a share of a sprite's picture through its region, recomputed whenever the percent,
 * direction or picture changes.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressBar::ProgressBar(const std::string& picture, BarDirection direction)
    : Sprite(picture), direction_(direction) {
  setAnchor(0.5f, 0.5f);
}

// NaN is caught first because clamp would let it through; it counts as 0.
void ProgressBar::setPercent(float percent) {
  percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  applyRegion();
}

void ProgressBar::setDirection(BarDirection direction) {
  direction_ = direction;
  applyRegion();
}

void ProgressBar::setPicture(const std::string& path) {
  Sprite::setPicture(path);
  applyRegion();
}

void ProgressBar::setPicture(PicturePtr picture) {
  Sprite::setPicture(std::move(picture));
  applyRegion();
}

void ProgressBar::applyRegion() {
  float shown = percent_ / 100.0f;
  float from = direction_ == BarDirection::LeftToRight ? 0.0f : 1.0f - shown;
  setRegion(Rect{{from, 0}, {shown, 1}});
}

}  // namespace engine
