#include "platform/desktop/desktop_device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// "de_DE.UTF-8" and "de-AT" both give "de"; anything without two leading letters gives nothing.
std::string languageOf(const char* locale) {
  if (!locale || std::strlen(locale) < 2) return {};
  if (!std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])))
    return {};
  return {static_cast<char>(std::tolower(locale[0])), static_cast<char>(std::tolower(locale[1]))};
}

}  // namespace

std::string DesktopDevice::language() const {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string first = languageOf(locales[0].language);
    SDL_free(locales);
    if (!first.empty()) return first;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string code = languageOf(std::getenv(variable));
    if (!code.empty() && code != "c" && code != "po") return code;  // "C" and "POSIX" say nothing
  }
  return "en";
}

}  // namespace platform
