/*
 * Turns asset paths into shared pictures and puts off decoding their pixels until someone asks for
 * them. The cache resolves a path, takes the size from the file's header, checks it against the
 * limit and stores the outcome, a checkerboard where that failed. The first request for pixels
 * goes through decodedFor, which decodes, measures opacity and uniformity once, and sets decoded_.
 * Later surfaceFor may swap the kept surface for a smaller or freshly decoded one, so even const
 * methods change a picture that several holders share.
 */
#include "engine/gfx/picture.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/gfx/image_library.h"
#include "engine/gfx/packed_scaling.h"
#include "engine/gfx/picture_size.h"

namespace engine {
namespace {

// Atomic, so that ids stay distinct when pictures are made on several threads at once.
std::atomic<std::uint64_t> nextPictureId{1};

// Densities this close count as the same: scaling by 2 % would only blur.
constexpr float kDensitySlack = 1.02f;

// A magenta and black checkerboard: impossible to mistake for real art.
SDL_Surface* makeCheckerboard(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // About four cells along the shorter side: 136 pixels give cells of 34. The floor of 1 keeps the
  // divisions below from dividing by zero on a side under 4 pixels.
  const int cell = std::max(1, std::min(width, height) / 4);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      bool odd = ((x / cell) + (y / cell)) % 2;
      row[x] = odd ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
    }
  }
  return s;
}

// A palette counts as alpha because its entries can carry some, so an indexed picture becomes
// RGBA32.
bool hasAlpha(const SDL_Surface* s) {
  return s->format->Amask != 0 || s->format->palette != nullptr ||
         SDL_HasColorKey(const_cast<SDL_Surface*>(s));
}

// Four bytes a pixel, with alpha where the file has any: what scaling and the renderers take best.
SDL_Surface* normalised(SDL_Surface* decoded) {
  // SDL's RGB888 also takes four bytes a pixel, one of them unused, so both choices pass the
  // BytesPerPixel checks in the measuring methods.
  Uint32 format = hasAlpha(decoded) ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
  if (decoded->format->format == format) return decoded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, format, 0);
  // The argument is freed only after a successful conversion; otherwise the caller gets the same
  // surface back in its own format.
  if (!converted) return decoded;
  SDL_FreeSurface(decoded);
  return converted;
}

// The surface scaled to the size, or null when SDL cannot.
SDL_Surface* scaledTo(SDL_Surface* s, int width, int height) {
  // SDL_SoftStretchLinear wants both surfaces in one 32-bit format, hence the source's format
  // here. Freeing the source is left to the caller.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, s->format->format);
  if (!out) return nullptr;
  if (SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool fitsLimit(const std::string& path, int width, int height) {
  if (width <= kLargestPictureSide && height <= kLargestPictureSide) return true;
  logLine(LogLevel::Warning, "assets",
          "picture " + path + " is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, more than " + std::to_string(kLargestPictureSide) + " on a side; it is not decoded");
  return false;
}

}  // namespace

// With file_ left empty there is nothing to decode again, so surfaceFor hands this surface back
// unscaled.
Picture::Picture(SDL_Surface* surface, Size designSize, std::string path, bool placeholder)
    : surface_(surface),
      designSize_(designSize),
      path_(std::move(path)),
      placeholder_(placeholder),
      id_(nextPictureId++) {}

// The design size follows from the header alone, so layout can work before any decoding: 2048
// pixels make 480 units.
Picture::Picture(std::string file, int pixelWidth, int pixelHeight, std::string path)
    : surface_(nullptr),
      designSize_{pixelWidth / kPixelsPerDesignUnit, pixelHeight / kPixelsPerDesignUnit},
      path_(std::move(path)),
      file_(std::move(file)),
      fileWidth_(pixelWidth),
      fileHeight_(pixelHeight),
      placeholder_(false),
      id_(nextPictureId++) {}

Picture::~Picture() {
  if (surface_) SDL_FreeSurface(surface_);
}

int Picture::pixelWidth() const {
  return surface_ ? surface_->w : fileWidth_;
}

int Picture::pixelHeight() const {
  return surface_ ? surface_->h : fileHeight_;
}

// Density 0 turns off shrinking in decode, but a surface that surfaceFor has already shrunk comes
// back at its smaller size.
SDL_Surface* Picture::surface() const {
  return decodedFor(0);
}

SDL_Surface* Picture::decodedFor(float pixelsPerUnit) const {
  if (!decoded_) {
    if (!file_.empty() && !surface_) decode(pixelsPerUnit);
    measureAlpha();
    // Set even when there are no pixels, so that neither decoding nor measuring is repeated here.
    decoded_ = true;
  }
  return surface_;
}

// A picture 2048 pixels and 480 units wide has about 4.27 pixels per unit: denser than an output
// of 2 (limit 2.04), but not than one of 4.2 (limit 4.28). Density 0 gives false, which keeps the
// full size.
bool Picture::denserThan(int pixelWidth, float pixelsPerUnit) const {
  return pixelsPerUnit > 0 && designSize_.width > 0 &&
         static_cast<float>(pixelWidth) / designSize_.width > pixelsPerUnit * kDensitySlack;
}

void Picture::decode(float pixelsPerUnit) const {
  SDL_Surface* decoded = decodeImageFile(file_.c_str());
  // A file replaced since its header was read may be of any size; only the size it had is taken.
  if (decoded && decoded->w == fileWidth_ && decoded->h == fileHeight_) {
    // Scaling straight from the packed pixels avoids a full-size four-byte copy. If that yields
    // null, the full conversion below is used and surfaceFor can still shrink its result.
    if (isPacked(decoded) && denserThan(decoded->w, pixelsPerUnit)) {
      const auto [width, height] = pixelSizeAt(pixelsPerUnit);
      if (SDL_Surface* smaller = scaledFromPacked(decoded, width, height)) {
        SDL_FreeSurface(decoded);
        surface_ = smaller;
        return;
      }
    }
    surface_ = normalised(decoded);
    return;
  }
  // The header read well but the pixels do not: keep the size, show the checkerboard.
  logLine(LogLevel::Warning, "assets",
          "cannot decode picture " + path_ + ": " +
              (decoded ? "its size changed since it was first read" : std::string(SDL_GetError())));
  if (decoded) SDL_FreeSurface(decoded);
  // Made at the header's size, so that the design size computed from it still fits.
  surface_ = makeCheckerboard(fileWidth_, fileHeight_);
  placeholder_ = true;
}

void Picture::measureAlpha() const {
  opaque_ = invisible_ = uniform_ = false;
  if (!surface_) return;
  // Must come before the alpha test, which returns early for a picture without alpha.
  measureUniformity();
  if (!hasAlpha(surface_)) {
    opaque_ = true;
    return;
  }
  if (surface_->format->BytesPerPixel != 4) return;  // not worth knowing for the rare other kinds
  const Uint32 mask = surface_->format->Amask;
  bool anySeen = false, noneSeen = false;  // a pixel with some alpha, one without all of it
  for (int y = 0; y < surface_->h && !(anySeen && noneSeen); ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x) {
      // Comparing against the whole mask needs no shift. An alpha of 128 sets both flags, so a
      // single such pixel makes the picture neither opaque nor invisible.
      const Uint32 alpha = row[x] & mask;
      anySeen |= alpha != 0;
      noneSeen |= alpha != mask;
    }
  }
  opaque_ = !noneSeen;
  invisible_ = !anySeen;
}

void Picture::measureUniformity() const {
  if (surface_->format->BytesPerPixel != 4 || surface_->w <= 0 || surface_->h <= 0) return;
  const Uint32 first = *static_cast<const Uint32*>(surface_->pixels);
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x)
      if (row[x] != first) return;  // most pictures stop at their first few pixels
  }
  uniform_ = true;
}

std::pair<int, int> Picture::pixelSizeAt(float pixelsPerUnit) const {
  // Rounded up so as not to fall below the density asked for: 100 pixels are 23.4375 units, and at
  // 2 per unit 46.875 becomes 47.
  return {std::max(1, static_cast<int>(std::ceil(designSize_.width * pixelsPerUnit))),
          std::max(1, static_cast<int>(std::ceil(designSize_.height * pixelsPerUnit)))};
}

// Replacing the kept surface frees the old one, so a pointer from an earlier call must not be used
// after this one.
SDL_Surface* Picture::surfaceFor(float pixelsPerUnit) const {
  SDL_Surface* s = decodedFor(pixelsPerUnit);
  // Written as a negation so that NaN is turned away along with zero and negative densities.
  if (!s || file_.empty() || placeholder_ || !(pixelsPerUnit > 0) || designSize_.width <= 0) return s;
  const float have = static_cast<float>(s->w) / designSize_.width;
  // A 480-unit picture kept 960 pixels wide has density 2; asked for 3, it falls short of 2.94 and
  // is decoded again. Once it has the file's full width, another decode would gain nothing.
  if (have < pixelsPerUnit / kDensitySlack && s->w < fileWidth_) {
    // Kept smaller for another output; this one wants more of the file's pixels.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    decode(pixelsPerUnit);
    s = surface_;
  }
  if (!s || !denserThan(s->w, pixelsPerUnit)) return s;
  const auto [width, height] = pixelSizeAt(pixelsPerUnit);
  // If scaling fails, the denser surface stays and is returned instead.
  if (SDL_Surface* smaller = scaledTo(s, width, height)) {
    SDL_FreeSurface(surface_);
    surface_ = smaller;
  }
  return surface_;
}

PicturePtr PictureCache::placeholder(const std::string& path) {
  // 32 units come to 136.53 pixels, cut to 136.
  int pixels = static_cast<int>(kPlaceholderSize.width * kPixelsPerDesignUnit);
  return std::make_shared<Picture>(makeCheckerboard(pixels, pixels), kPlaceholderSize, path, true);
}

PicturePtr PictureCache::load(const std::string& path) {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  PicturePtr picture;
  auto full = assets_.resolve(path);
  if (!full) {
    logLine(LogLevel::Warning, "assets", "missing picture " + path);
    picture = placeholder(path);
  } else if (auto size = sizeOf(*full)) {
    // Checked on the header's numbers, before memory for the pixels is taken.
    if (fitsLimit(path, size->width, size->height))
      picture = std::make_shared<Picture>(*full, size->width, size->height, path);
    else
      picture = placeholder(path);
  } else if (SDL_Surface* surface = decodeImageFile(full->c_str())) {
    // A kind of file whose header we do not read: its size comes from decoding it.
    Size design{surface->w / kPixelsPerDesignUnit, surface->h / kPixelsPerDesignUnit};
    if (fitsLimit(path, surface->w, surface->h)) {
      // The design size had to be worked out first, since normalised may free the surface it is
      // given.
      picture = std::make_shared<Picture>(normalised(surface), design, path);
    } else {
      SDL_FreeSurface(surface);
      picture = placeholder(path);
    }
  } else {
    logLine(LogLevel::Warning, "assets", "cannot decode picture " + path + ": " + SDL_GetError());
    picture = placeholder(path);
  }
  // Placeholders are stored too, which is why a failing path is logged only on its first load.
  pictures_.emplace(path, picture);
  return picture;
}

std::optional<PixelSize> PictureCache::sizeOf(const std::string& file) {
  if (auto it = sizes_.find(file); it != sizes_.end()) return it->second;
  std::optional<PixelSize> size = readPictureSize(file);
  // A failed read is not stored, so the header is tried again if the file is asked for later.
  if (size) sizes_.emplace(file, *size);
  return size;
}

bool PictureCache::canLoad(const std::string& path) {
  PicturePtr picture = load(path);
  // The order matters: surface() decodes, and a failed decode is what turns the picture into a
  // placeholder.
  return picture->surface() && !picture->isPlaceholder();
}

void PictureCache::releaseUnused() {
  // Missing pictures stay, so that each is still reported once.
  std::erase_if(pictures_, [](const auto& entry) {
    // A count of 1 means that the map holds the last reference.
    return entry.second.use_count() == 1 && !entry.second->isPlaceholder();
  });
}

PictureCache* currentPictures() {
  return Context::current().pictures;
}

}  // namespace engine
