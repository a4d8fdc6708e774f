/*
 * Turns an asset path, pixel size and shaping into a face for measuring or a font for drawing, and
 * keeps each one that opens until the cache is destroyed. Both lookups first resolve the path,
 * then search their map by the resolved file, and on a miss open the font over one shared mapping
 * of that file. One file drawn at 24 pixels with outlines 0 and 2 is therefore two fonts over a
 * single mapping. Failed opens are not cached, so they are tried again on the next call, but their
 * warning is logged once.
 */
#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

TTF_Direction libraryDirection(TextDirection direction) {
  return direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR;
}

}  // namespace

// data stays MAP_FAILED when the file could not be opened or mapped; callers test that, not size.
struct FontCache::MappedFile {
  void* data = MAP_FAILED;
  std::size_t size = 0;
  ~MappedFile() {
    if (data != MAP_FAILED) munmap(data, size);
  }
};

FontCache& FontCache::shared() {
  static FontCache cache;
  return cache;
}

FontCache::~FontCache() {
  // Fonts must close before TTF_Quit, and while their mappings still exist: files_ is destroyed
  // only after this body has run.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (library_ == Library::Ready) TTF_Quit();
}

std::optional<std::string> FontCache::resolve(const std::string& path) {
  const AssetReader* assets = Context::current().assets;
  auto full = assets ? assets->resolve(path) : std::nullopt;
  if (!full) reportOnce(path, "missing font " + path);
  return full;
}

const FontFace* FontCache::face(const std::string& path, int pixelSize, const TextShaping& shaping) {
  if (pixelSize <= 0) return nullptr;
  auto full = resolve(path);
  if (!full) return nullptr;
  // std::tie builds a key of references, which the map's transparent comparison accepts, so a hit
  // copies no strings.
  if (auto it = faces_.find(std::tie(*full, pixelSize, shaping)); it != faces_.end()) return it->second.get();
  const MappedFile& file = mapFile(*full);
  std::unique_ptr<FontFace> face =
      file.data == MAP_FAILED ? nullptr : faceLibrary_.open(file.data, file.size, pixelSize, shaping);
  if (!face) {
    reportOnce(path, "cannot open font " + path);
    return nullptr;
  }
  if (!shaping.script.empty() && shaping.script.size() != 4) reportBadScript(path, shaping);
  return faces_.emplace(FaceKey{*full, pixelSize, shaping}, std::move(face)).first->second.get();
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize, const TextShaping& shaping,
                          int outlinePixels) {
  if (library_ == Library::NotStarted) {
    // A failed start is remembered: later calls return null without trying or logging again.
    library_ = TTF_WasInit() > 0 || TTF_Init() == 0 ? Library::Ready : Library::Failed;
    if (library_ == Library::Failed)
      logLine(LogLevel::Error, "text", std::string("cannot start the font library: ") + TTF_GetError());
  }
  if (library_ != Library::Ready || pixelSize <= 0) return nullptr;
  auto full = resolve(path);
  if (!full) return nullptr;
  if (auto it = fonts_.find(std::tie(*full, pixelSize, outlinePixels, shaping)); it != fonts_.end())
    return it->second;
  TTF_Font* font = open(*full, path, pixelSize, shaping, outlinePixels);
  if (font) fonts_.emplace(Key{*full, pixelSize, outlinePixels, shaping}, font);
  return font;
}

TTF_Font* FontCache::open(const std::string& file, const std::string& path, int pixelSize,
                          const TextShaping& shaping, int outlinePixels) {
  SDL_RWops* source = openFile(file);
  // The 1 hands the source to the library, which closes it with the font or when opening fails.
  TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    reportOnce(path, "cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
  // A script the library does not take leaves its default shaping, which still draws every letter.
  if (!shaping.script.empty() && TTF_SetFontScriptName(font, shaping.script.c_str()) != 0)
    reportBadScript(path, shaping);
  // Failing to set left-to-right is ignored, as text runs that way by default.
  if (TTF_SetFontDirection(font, libraryDirection(shaping.direction)) != 0 &&
      shaping.direction != TextDirection::LeftToRight)
    reportOnce(path + "#direction", "cannot set the text direction of " + path + ": " + TTF_GetError());
  return font;
}

// Mapped, the pages of a large font that no text needs are never read.
const FontCache::MappedFile& FontCache::mapFile(const std::string& file) {
  auto it = files_.find(file);
  if (it == files_.end()) {
    auto mapped = std::make_unique<MappedFile>();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0) {
      mapped->size = static_cast<std::size_t>(info.st_size);
      mapped->data = mmap(nullptr, mapped->size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
    // A failed mapping is stored too, so the file is not tried again.
    it = files_.emplace(file, std::move(mapped)).first;
  }
  return *it->second;
}

SDL_RWops* FontCache::openFile(const std::string& file) {
  const MappedFile& mapped = mapFile(file);
  // A file that cannot be mapped is opened by name, as before.
  if (mapped.data == MAP_FAILED) return nullptr;
  // The stream reads the mapped bytes in place, so the mapping must outlive any font opened from
  // it.
  return SDL_RWFromConstMem(mapped.data, static_cast<int>(mapped.size));
}

bool FontCache::canLoad(const std::string& path) {
  // Goes through the measuring face, so the font library is not started; a face that opens stays
  // cached.
  return face(path, 12) != nullptr;
}

void FontCache::setShaping(const std::string& path, TextShaping shaping) {
  // Keyed by the asset path as given, not by the resolved file.
  shapings_[path] = std::move(shaping);
}

TextShaping FontCache::shaping(const std::string& path) const {
  auto it = shapings_.find(path);
  return it == shapings_.end() ? TextShaping{} : it->second;
}

void FontCache::reportBadScript(const std::string& path, const TextShaping& shaping) {
  // The script is part of the key, so measuring and drawing with the same bad one give a single
  // warning.
  reportOnce(path + "#" + shaping.script,
             "cannot shape " + path + " as script \"" + shaping.script + "\": not a four-letter script code");
}

void FontCache::reportOnce(const std::string& what, const std::string& message) {
  if (reported_.insert(what).second) logLine(LogLevel::Warning, "text", message);
}

}  // namespace engine
