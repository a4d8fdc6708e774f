#include "engine/audio/alsa_complaints.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// The shape of ALSA's error handler and of the call that installs it.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void toDebugLog(const char* file, int line, const char*, int, const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  logLine(LogLevel::Debug, "audio",
          std::string("ALSA: ") + message + " (" + file + ":" + std::to_string(line) + ")");
}

}  // namespace

void logAlsaComplaintsAsDebug() {
  // The handle is kept for the whole run: SDL opens the same library later and must find the
  // handler still there.
  static void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(toDebugLog);
}

}  // namespace engine
