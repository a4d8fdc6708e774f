// Shared libraries opened at their first use instead of by the system at the program's start: a
// run that plays no sound and decodes no picture (a headless one) loads neither SDL_mixer nor
// SDL_image, nor the thirty-odd libraries they bring with them. The desktop program opens SDL,
// SDL_ttf and Xlib the same way, through stubs of their functions (platform/desktop).
#pragma once

namespace engine {

enum class LateLibrary { Mixer, Image, Sdl, Ttf, X11 };

// The named function of the library, which is opened at the first call; null when the library or
// the function cannot be found (logged once for each).
void* lateFunction(LateLibrary library, const char* name);

}  // namespace engine

// A function of a late library with its declared type. Where the build links the library itself
// (the browser's), the function is taken directly.
#ifdef TG_LATE_LIBRARIES
#define TG_LATE_FUNCTION(library, name) \
  reinterpret_cast<decltype(&::name)>(::engine::lateFunction(::engine::LateLibrary::library, #name))
#else
namespace engine {
// Hides from the compiler that a linked function's address is never null.
template <class F>
F* linkedFunction(F* function) {
  return function;
}
}  // namespace engine
#define TG_LATE_FUNCTION(library, name) ::engine::linkedFunction(&::name)
#endif
