/*
 * Opens shared libraries with dlopen at first use and looks up their functions by name, in builds
 * that define TG_LATE_LIBRARIES. lateFunction keeps one handle per library in static arrays
 * guarded by a mutex, and open tries the file names from fileOf's table in turn.
 */
#include "engine/core/late_library.h"

#ifdef TG_LATE_LIBRARIES
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct LibraryFile {
  const char* shown;     // for the log
  const char* files[2];  // the runtime name first, then the development link
};

const LibraryFile& fileOf(LateLibrary library) {
  // Indexed by the enumerator's value, so the rows must keep the order of LateLibrary.
  static const LibraryFile files[] = {
      {"SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}},
      {"SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}},
      {"SDL", {"libSDL2-2.0.so.0", "libSDL2.so"}},
      {"SDL_ttf", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}},
      {"Xlib", {"libX11.so.6", "libX11.so"}},
  };
  return files[static_cast<int>(library)];
}

void* open(const LibraryFile& file) {
  std::string reasons;
  for (const char* name : file.files) {
    if (void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL)) return handle;
    // Each failed name adds its reason, which is logged only when no name loads.
    if (const char* reason = dlerror()) reasons += std::string(reasons.empty() ? "" : "; ") + reason;
  }
  logLine(LogLevel::Error, "libraries", std::string("cannot load ") + file.shown + ": " + reasons);
  return nullptr;
}

}  // namespace

void* lateFunction(LateLibrary library, const char* name) {
  static std::mutex opening;
  // Sized from the last enumerator; one added after X11 would index past both arrays.
  constexpr int kLibraries = static_cast<int>(LateLibrary::X11) + 1;
  static void* handles[kLibraries] = {};
  static bool tried[kLibraries] = {};
  const int index = static_cast<int>(library);
  void* handle;
  {
    std::lock_guard lock(opening);
    if (!tried[index]) {
      // Set whatever the outcome, so a failed load is neither retried nor logged again.
      tried[index] = true;
      handles[index] = open(fileOf(library));
    }
    handle = handles[index];
  }
  if (!handle) return nullptr;
  void* function = dlsym(handle, name);
  if (!function)
    logLine(LogLevel::Error, "libraries", std::string(fileOf(library).shown) + " has no function " + name);
  return function;
}

}  // namespace engine
#endif
