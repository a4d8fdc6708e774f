/*
 * Decodes picture files and writes PNGs through SDL_image functions looked up once, at first use;
 * a failed lookup is kept and reported through SDL_SetError on each call.
 */
#include "engine/gfx/image_library.h"

#include <SDL_image.h>

#include "engine/core/late_library.h"

namespace engine {
namespace {

constexpr const char* kMissing = "the picture library SDL_image could not be loaded";

}  // namespace

SDL_Surface* decodeImageFile(const char* file) {
  static const auto load = TG_LATE_FUNCTION(Image, IMG_Load);
  if (load) return load(file);
  SDL_SetError("%s", kMissing);
  return nullptr;
}

bool writePng(SDL_Surface* surface, SDL_RWops* destination) {
  static const auto save = TG_LATE_FUNCTION(Image, IMG_SavePNG_RW);
  // The 1 makes SDL_image close destination itself, so only the fallback below closes it by hand.
  if (save) return save(surface, destination, 1) == 0;
  SDL_RWclose(destination);
  SDL_SetError("%s", kMissing);
  return false;
}

}  // namespace engine
