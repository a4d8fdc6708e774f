// Pictures: decoded images with a size in design units that is the same at every resolution, and
// the cache that loads them by asset path.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace engine {

class AssetReader;

// Pictures are drawn for the largest screens: this many pixels make one design unit.
inline constexpr float kPixelsPerDesignUnit = 2048.0f / 480.0f;
// A missing picture is shown as a placeholder of this size.
inline constexpr Size kPlaceholderSize{32, 32};

class Picture {
 public:
  // Takes ownership of the surface (which may be null for a picture with no pixels).
  Picture(SDL_Surface* surface, Size designSize, std::string path, bool placeholder = false);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  Size designSize() const { return designSize_; }
  int pixelWidth() const;
  int pixelHeight() const;
  const std::string& path() const { return path_; }
  bool isPlaceholder() const { return placeholder_; }
  // Distinct for every picture ever made, so renderers can cache their copies safely.
  std::uint64_t id() const { return id_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_;
  Size designSize_;
  std::string path_;
  bool placeholder_;
  std::uint64_t id_;
};

using PicturePtr = std::shared_ptr<const Picture>;

class PictureCache {
 public:
  explicit PictureCache(const AssetReader& assets) : assets_(assets) {}
  // The picture at an asset path; a missing or unreadable one is logged once and comes back as
  // the placeholder.
  PicturePtr load(const std::string& path);
  // Whether the path names a picture that can be decoded.
  bool canLoad(const std::string& path);
  static PicturePtr placeholder(const std::string& path);

 private:
  const AssetReader& assets_;
  std::map<std::string, PicturePtr, std::less<>> pictures_;
};

// The picture cache of the running context, or null when none is installed.
PictureCache* currentPictures();

}  // namespace engine
