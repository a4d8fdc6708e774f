#include "engine/gfx/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextPictureId{1};

// A magenta and black checkerboard: impossible to mistake for real art.
SDL_Surface* makeCheckerboard(int pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const int cell = std::max(1, pixels / 4);
  for (int y = 0; y < pixels; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < pixels; ++x) {
      bool odd = ((x / cell) + (y / cell)) % 2;
      row[x] = odd ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
    }
  }
  return s;
}

}  // namespace

Picture::Picture(SDL_Surface* surface, Size designSize, std::string path, bool placeholder)
    : surface_(surface), designSize_(designSize), path_(std::move(path)), placeholder_(placeholder),
      id_(nextPictureId++) {}

Picture::~Picture() {
  if (surface_) SDL_FreeSurface(surface_);
}

int Picture::pixelWidth() const { return surface_ ? surface_->w : 0; }

int Picture::pixelHeight() const { return surface_ ? surface_->h : 0; }

PicturePtr PictureCache::placeholder(const std::string& path) {
  int pixels = static_cast<int>(kPlaceholderSize.width * kPixelsPerDesignUnit);
  return std::make_shared<Picture>(makeCheckerboard(pixels), kPlaceholderSize, path, true);
}

PicturePtr PictureCache::load(const std::string& path) {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  PicturePtr picture;
  auto full = assets_.resolve(path);
  SDL_Surface* surface = full ? IMG_Load(full->c_str()) : nullptr;
  if (surface) {
    Size design{surface->w / kPixelsPerDesignUnit, surface->h / kPixelsPerDesignUnit};
    picture = std::make_shared<Picture>(surface, design, path);
  } else {
    logLine(LogLevel::Warning, "assets",
            full ? "cannot decode picture " + path + ": " + IMG_GetError() : "missing picture " + path);
    picture = placeholder(path);
  }
  pictures_.emplace(path, picture);
  return picture;
}

bool PictureCache::canLoad(const std::string& path) { return !load(path)->isPlaceholder(); }

PictureCache* currentPictures() { return Context::current().pictures; }

}  // namespace engine
