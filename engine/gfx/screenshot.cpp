#include "engine/gfx/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "engine/core/stage.h"
#include "engine/gfx/sdl_render_target.h"

namespace engine {
namespace {

// Larger than any screen the game is looked at on; refuses sizes that would exhaust memory.
constexpr int kMaxScreenshotSide = 8192;

}  // namespace

void SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

SurfacePtr renderStage(const Stage& stage, Size pixels, std::string& error) {
  auto inRange = [](float side) { return side >= 1 && side <= kMaxScreenshotSide; };  // false for NaN too
  if (!inRange(pixels.width) || !inRange(pixels.height)) {
    char text[96];
    std::snprintf(text, sizeof text, "screenshot size %gx%g is out of range 1..%d", pixels.width,
                  pixels.height, kMaxScreenshotSide);
    error = text;
    return nullptr;
  }
  const int w = static_cast<int>(std::lround(pixels.width));
  const int h = static_cast<int>(std::lround(pixels.height));
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make a surface for the screenshot: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  {
    SdlRenderTarget target(renderer, stage.visibleSize());
    stage.render(target);
    SDL_RenderFlush(renderer);
  }  // the target's textures go before their renderer
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool saveScreenshot(const Stage& stage, const std::string& pngPath, Size pixels, std::string& error) {
  SurfacePtr surface = renderStage(stage, pixels, error);
  if (!surface) return false;
  if (IMG_SavePNG(surface.get(), pngPath.c_str()) != 0) {
    error = "cannot write screenshot " + pngPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
