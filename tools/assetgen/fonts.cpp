// The game's fonts are faces of the system's font packages, copied under the names the game asks
// for; the build finds each face through fontconfig (fonts.cmake) and names it with --font.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "render.h"

namespace assetgen {

bool parseFontCopy(const std::string& argument, FontCopy& copy) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) return false;
  copy = {argument.substr(0, equals), argument.substr(equals + 1)};
  return true;
}

std::string copyFonts(const std::vector<FontCopy>& fonts, const std::string& outFolder) {
  std::string errors;
  for (const FontCopy& f : fonts) {
    const std::filesystem::path to = std::filesystem::path(outFolder) / f.target;
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    if (!ec) std::filesystem::copy_file(f.source, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
      errors += std::string(errors.empty() ? "" : "\n") + "cannot copy the font " + f.source + " to " +
                to.string() + ": " + ec.message();
  }
  return errors;
}

}  // namespace assetgen
