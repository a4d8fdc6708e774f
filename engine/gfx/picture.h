// Pictures: images with a size in design units that is the same at every resolution, and the
// cache that loads them by asset path. A picture read from a file knows its size from the file's
// header; its pixels are decoded only when something draws it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/gfx/picture_size.h"

struct SDL_Surface;

namespace engine {

class AssetReader;

// Pictures are drawn for the largest screens: this many pixels make one design unit.
inline constexpr float kPixelsPerDesignUnit = 2048.0f / 480.0f;
// A missing picture is shown as a placeholder of this size.
inline constexpr Size kPlaceholderSize{32, 32};
// A picture larger than this on a side is refused like a missing one: decoded whole it would take
// hundreds of megabytes.
inline constexpr int kLargestPictureSide = 8192;

class Picture {
 public:
  // Takes ownership of the surface (which may be null for a picture with no pixels).
  Picture(SDL_Surface* surface, Size designSize, std::string path, bool placeholder = false);
  // A picture of a file whose pixel size is known; it is decoded when its pixels are first wanted.
  Picture(std::string file, int pixelWidth, int pixelHeight, std::string path);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  Size designSize() const { return designSize_; }
  // Of the pixels as they are now (a file's size before it is decoded).
  int pixelWidth() const;
  int pixelHeight() const;
  const std::string& path() const { return path_; }
  // Missing, or found undecodable when its pixels were wanted.
  bool isPlaceholder() const { return placeholder_; }
  // Whether its pixels have been wanted yet (and so decoded, for a file's picture).
  bool isDecoded() const { return decoded_; }
  // Distinct for every picture ever made, so renderers can cache their copies safely.
  std::uint64_t id() const { return id_; }

  // The pixels, decoded now if need be; null for a picture without any.
  SDL_Surface* surface() const;
  // The same, for an output of that many pixels per design unit: a file's picture is kept at no
  // more than the largest density asked for, so a small screen does not hold a phone's pixels.
  SDL_Surface* surfaceFor(float pixelsPerUnit) const;
  // What its pixels say, once they have been decoded; neither, for pixels not yet seen.
  bool isOpaque() const { return surface() && opaque_; }
  bool isInvisible() const { return surface() && invisible_; }
  // Every pixel the same colour: however stretched, a part of it shows as the whole would.
  bool isUniform() const { return surface() && uniform_; }

 private:
  // Decoded now if need be, for an output of that density (0: the file's own).
  SDL_Surface* decodedFor(float pixelsPerUnit) const;
  // A file of three bytes a pixel is shrunk as it is converted, when the output wants fewer pixels.
  void decode(float pixelsPerUnit) const;
  bool denserThan(int pixelWidth, float pixelsPerUnit) const;
  std::pair<int, int> pixelSizeAt(float pixelsPerUnit) const;
  void measureAlpha() const;
  void measureUniformity() const;

  mutable SDL_Surface* surface_;
  Size designSize_;
  std::string path_;
  std::string file_;  // empty for pixels made in code
  int fileWidth_ = 0, fileHeight_ = 0;
  mutable bool placeholder_;
  mutable bool decoded_ = false;
  mutable bool opaque_ = false, invisible_ = false, uniform_ = false;
  std::uint64_t id_;
};

using PicturePtr = std::shared_ptr<const Picture>;

class PictureCache {
 public:
  explicit PictureCache(const AssetReader& assets) : assets_(assets) {}
  // The picture at an asset path; a missing or unreadable one is logged once and comes back as
  // the placeholder.
  PicturePtr load(const std::string& path);
  // Whether the path names a picture that can be decoded (decodes it).
  bool canLoad(const std::string& path);
  static PicturePtr placeholder(const std::string& path);
  // Forgets the pictures nothing else holds any more (those of a scene that has gone).
  void releaseUnused();

 private:
  std::optional<PixelSize> sizeOf(const std::string& file);

  const AssetReader& assets_;
  std::map<std::string, PicturePtr, std::less<>> pictures_;
  // Each file's size, read from its header once a run: a scene's pictures are forgotten when it
  // goes, and the next scene asks for most of them again.
  std::map<std::string, PixelSize, std::less<>> sizes_;
};

// The picture cache of the running context, or null when none is installed.
PictureCache* currentPictures();

}  // namespace engine
