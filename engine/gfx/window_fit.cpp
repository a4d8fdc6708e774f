/*
 * Pure arithmetic that places the design area in an output, maps output points back through it,
 * and shrinks window sizes to a screen.
 */
#include "engine/gfx/window_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect designArea(int outputWidth, int outputHeight, Size design, bool stretch) {
  if (stretch || outputWidth <= 0 || outputHeight <= 0 || design.width <= 0 || design.height <= 0)
    return {0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
  // The tighter side decides: a 960x640 design in 1920x1080 gets min(2, 1.6875), so 1620x1080 at x
  // 150.
  double scale = std::min(outputWidth / static_cast<double>(design.width),
                          outputHeight / static_cast<double>(design.height));
  // The clamp keeps rounding from passing the output or reaching 0.
  int width = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, outputWidth);
  int height = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, outputHeight);
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

Vec2 outputToDesign(Vec2 pixel, const PixelRect& area, Size design) {
  if (area.width <= 0 || area.height <= 0) return {};
  // The area's bottom edge becomes y 0, its top edge design.height.
  return {
      (pixel.x - static_cast<float>(area.x)) * design.width / static_cast<float>(area.width),
      (static_cast<float>(area.y + area.height) - pixel.y) * design.height / static_cast<float>(area.height)};
}

void fitInside(int& width, int& height, int usableWidth, int usableHeight) {
  if (width <= 0 || height <= 0 || usableWidth <= 0 || usableHeight <= 0) return;
  if (width <= usableWidth && height <= usableHeight) return;
  double scale =
      std::min(usableWidth / static_cast<double>(width), usableHeight / static_cast<double>(height));
  // Rounded down so the result cannot exceed the screen: 1920x1280 in 1200x900 scales by 0.625 to
  // 1200x800.
  width = std::max(1, static_cast<int>(std::floor(width * scale)));
  height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

}  // namespace engine
