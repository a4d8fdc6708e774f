// How the design area sits in a window, and how a window fits on a screen. Pixels, y down.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where the design area is drawn in an output of that many pixels: as large as fits, centred,
// its shape kept (black bars on two sides), or the whole output when stretched.
PixelRect designArea(int outputWidth, int outputHeight, Size design, bool stretch);

// A point of the output (pixels, y down) in design units (y up), through that area.
Vec2 outputToDesign(Vec2 pixel, const PixelRect& area, Size design);

// A window size no larger than the usable area of a screen, its shape kept.
void fitInside(int& width, int& height, int usableWidth, int usableHeight);

}  // namespace engine
