// SDL_image's two calls, through the library opened at the first of them (late_library.h).
#pragma once

#include <SDL.h>

namespace engine {

// The picture in the file, decoded; null with the reason in SDL_GetError().
SDL_Surface* decodeImageFile(const char* file);
// The surface written as a PNG into destination, which is closed either way; false with the reason
// in SDL_GetError().
bool writePng(SDL_Surface* surface, SDL_RWops* destination);

}  // namespace engine
