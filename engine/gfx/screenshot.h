// Renders the stage's current frame offscreen, with SDL's software renderer on a surface, and
// saves it as a PNG. Needs no window, no display and no video subsystem.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace engine {

class Stage;

inline constexpr Size kDefaultScreenshotSize{960, 640};
// A strip's frames are smaller, so a strip of several stays a picture one can look at.
inline constexpr Size kStripFrameSize{480, 320};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The current frame as an RGBA surface of the given pixel size; null with `error` set on failure.
SurfacePtr renderStage(const Stage& stage, Size pixels, std::string& error);
// The current frame written to a PNG file; false with `error` set on failure.
bool saveScreenshot(const Stage& stage, const std::string& pngPath, Size pixels, std::string& error);

// Frames of one size side by side, left to right, written to a PNG file; false with `error` set.
bool saveStrip(const std::vector<SurfacePtr>& frames, const std::string& pngPath, std::string& error);

}  // namespace engine
