// Shrinking a picture of three bytes a pixel (what a JPEG decodes to) straight into four bytes a
// pixel at its drawn size: the file's whole size is never converted first, which for a backdrop
// is 11 MB of memory touched once and thrown away.
#pragma once

struct SDL_Surface;

namespace engine {

// Whether scaledFromPacked can read this surface.
bool isPacked(const SDL_Surface* surface);

// A new surface of the size in SDL_PIXELFORMAT_RGB888, each pixel the bilinear mix of the four
// source pixels around its centre (as SDL_SoftStretchLinear samples); null when the surface is not
// packed or SDL cannot make one.
SDL_Surface* scaledFromPacked(const SDL_Surface* surface, int width, int height);

}  // namespace engine
