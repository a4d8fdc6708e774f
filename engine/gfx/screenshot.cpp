/*
 * Renders a stage off screen and saves it, or a row of such frames, as a PNG. renderStage draws
 * through a temporary software renderer into a surface that the caller then owns. The save
 * functions encode a surface into memory through SDL callbacks and write the bytes to disk only
 * after that has worked. Failures come back as false or null with a message in the error argument.
 */
#include "engine/gfx/screenshot.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/stage.h"
#include "engine/gfx/image_library.h"
#include "engine/gfx/sdl_render_target.h"

namespace engine {
namespace {

// Larger than any screen the game is looked at on; refuses sizes that would exhaust memory.
constexpr int kMaxScreenshotSide = 8192;

// SDL writes the PNG into this buffer, so that the file itself is written, and checked, in one place.
struct PngBuffer {
  std::vector<unsigned char> bytes;
  // Where the next write lands; it may lie before the end of bytes, or past it after a seek.
  std::size_t at = 0;
};

size_t writeToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* buffer = static_cast<PngBuffer*>(rw->hidden.unknown.data1);
  std::size_t length = size * count;
  // Grows only past the current end, so going back to patch earlier bytes keeps what follows. With
  // 100 bytes held, 4 written at 33 replace 33 to 36 and the size stays 100.
  if (buffer->bytes.size() < buffer->at + length) buffer->bytes.resize(buffer->at + length);
  std::memcpy(buffer->bytes.data() + buffer->at, data, length);
  buffer->at += length;
  return count;
}

Sint64 seekInBuffer(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* buffer = static_cast<PngBuffer*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer->at)
                                        : static_cast<Sint64>(buffer->bytes.size());
  // Only a position before the start is refused. One past the end is accepted, and the next write
  // fills the gap with zeros.
  if (base + offset < 0) return -1;
  buffer->at = static_cast<std::size_t>(base + offset);
  return base + offset;
}

Sint64 bufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<PngBuffer*>(rw->hidden.unknown.data1)->bytes.size());
}

int closeBuffer(SDL_RWops* rw) {
  // Frees the SDL handle alone; the PngBuffer belongs to the caller, who still needs its bytes.
  SDL_FreeRW(rw);
  return 0;
}

bool encodePng(SDL_Surface* surface, PngBuffer& buffer, std::string& error) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("cannot encode the screenshot: ") + SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->write = writeToBuffer;
  rw->seek = seekInBuffer;
  rw->size = bufferSize;
  rw->close = closeBuffer;
  // The callbacks reach the buffer through this pointer, so it must outlive the handle.
  rw->hidden.unknown.data1 = &buffer;
  if (!writePng(surface, rw)) {
    error = std::string("cannot encode the screenshot: ") + SDL_GetError();
    return false;
  }
  return true;
}

// A full disk shows only at the write or at the close; both are checked.
bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write screenshot " + path + ": " + std::strerror(errno);
    return false;
  }
  // The flush pushes out what stdio still holds, so that a write error shows up here rather than
  // at the close.
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Saved now because fclose may overwrite errno.
  int writeErrno = errno;
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // If the writing went well, the close failed and errno is its own; otherwise the saved value
    // tells the cause.
    error = "cannot write screenshot " + path + " whole: " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

}  // namespace

void SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

SurfacePtr renderStage(const Stage& stage, Size pixels, std::string& error) {
  // Tested before rounding, so 0.6 is refused although it would round to 1, and lround gets only
  // values that fit an int.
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
  // The renderer draws straight into the surface's pixels, so the surface has to outlive it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  {
    SdlRenderTarget target(renderer, stage.visibleSize());
    stage.render(target);
    // SDL may queue draw calls; without the flush some might not have reached the surface yet.
    SDL_RenderFlush(renderer);
  }  // the target's textures go before their renderer
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool saveScreenshot(const Stage& stage, const std::string& pngPath, Size pixels, std::string& error) {
  SurfacePtr surface = renderStage(stage, pixels, error);
  if (!surface) return false;
  PngBuffer png;
  // The file is opened only once encoding has succeeded, so an encoding failure leaves an existing
  // file untouched.
  return encodePng(surface.get(), png, error) && writeWhole(pngPath, png.bytes, error);
}

bool saveStrip(const std::vector<SurfacePtr>& frames, const std::string& pngPath, std::string& error) {
  if (frames.empty() || !frames.front()) {
    error = "a strip needs a frame";
    return false;
  }
  // The first frame sets the cell size, and the others are expected to match it. Three frames 200
  // wide make a strip of 600, with the last one at x = 400.
  const int w = frames.front()->w, h = frames.front()->h;
  SurfacePtr strip(
      SDL_CreateRGBSurfaceWithFormat(0, w * static_cast<int>(frames.size()), h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!strip) {
    error = std::string("cannot make a surface for the strip: ") + SDL_GetError();
    return false;
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SDL_Rect at{static_cast<int>(i) * w, 0, w, h};
    // Copies colour and alpha as they are. Blending onto the transparent strip would darken
    // half-transparent pixels. The mode stays set on the caller's frame afterwards.
    SDL_SetSurfaceBlendMode(frames[i].get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(frames[i].get(), nullptr, strip.get(), &at) != 0) {
      error = std::string("cannot put a frame in the strip: ") + SDL_GetError();
      return false;
    }
  }
  PngBuffer png;
  return encodePng(strip.get(), png, error) && writeWhole(pngPath, png.bytes, error);
}

}  // namespace engine
