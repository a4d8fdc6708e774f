// A bar that shows part of a picture by percent, growing from the left edge (or from the right).
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/sprite.h"

namespace engine {

enum class BarDirection { LeftToRight, RightToLeft };

class ProgressBar : public Sprite {
 public:
  // Starts full; the content size stays the whole picture's whatever the percent. Anchored at
  // its centre unless set.
  explicit ProgressBar(const std::string& picture, BarDirection direction = BarDirection::LeftToRight);

  const char* kind() const override { return "progressbar"; }

  // Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(BarDirection direction);
  BarDirection direction() const { return direction_; }

  // A new picture keeps the percent shown.
  void setPicture(const std::string& path);
  void setPicture(PicturePtr picture);

 private:
  void applyRegion();

  float percent_ = 100;
  BarDirection direction_;
};

using ProgressBarPtr = std::shared_ptr<ProgressBar>;

}  // namespace engine
