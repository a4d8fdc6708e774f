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
  static const LibraryFile mixer{"SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}};
  static const LibraryFile image{"SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}};
  return library == LateLibrary::Mixer ? mixer : image;
}

void* open(const LibraryFile& file) {
  std::string reasons;
  for (const char* name : file.files) {
    if (void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL)) return handle;
    if (const char* reason = dlerror()) reasons += std::string(reasons.empty() ? "" : "; ") + reason;
  }
  logLine(LogLevel::Error, "libraries", std::string("cannot load ") + file.shown + ": " + reasons);
  return nullptr;
}

}  // namespace

void* lateFunction(LateLibrary library, const char* name) {
  static std::mutex opening;
  static void* handles[2] = {nullptr, nullptr};
  static bool tried[2] = {false, false};
  const int index = library == LateLibrary::Mixer ? 0 : 1;
  void* handle;
  {
    std::lock_guard lock(opening);
    if (!tried[index]) {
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
