#include "engine/ui/text_fit.h"

#include <algorithm>

#include "engine/ui/label.h"

namespace engine {
namespace {

// Each try of a wrapped text is this much smaller than the last; a few dozen reach any size.
constexpr float kWrapShrinkStep = 0.94f;
constexpr int kWrapTries = 60;

bool fits(Size size, float scale, Size area) {
  return size.width * scale <= area.width && size.height * scale <= area.height;
}

float shrinkToFit(Size size, Size area, float largest) {
  float scale = largest;
  if (size.width > 0) scale = std::min(scale, area.width / size.width);
  if (size.height > 0) scale = std::min(scale, area.height / size.height);
  return std::max(0.0f, scale);
}

}  // namespace

float fitText(Label& label, Size area, TextFit fit, float largestScale) {
  float scale = largestScale;
  if (fit == TextFit::Wrap && area.width > 0) {
    for (int i = 0; i < kWrapTries; ++i, scale *= kWrapShrinkStep) {
      label.setWrapWidth(area.width / scale);
      if (fits(label.contentSize(), scale, area)) break;
    }
  }
  // A word wider than the area, or too many lines at the smallest try, still ends inside it.
  scale = shrinkToFit(label.contentSize(), area, scale);
  label.setScale(scale);
  return scale;
}

}  // namespace engine
