// Fonts come from Debian's font packages, copied under the names the game asks for. Each game
// font needs the script of its language: Latin with Vietnamese marks, Cyrillic, Japanese and
// Devanagari.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "render.h"

namespace assetgen {
namespace {

struct FontSource {
  const char* target;   // under the asset folder
  const char* file;     // file name inside the package
  const char* package;  // the Debian package that ships it
};

// Latin, Vietnamese and Cyrillic share one face, so every European language reads the same.
const FontSource kFonts[] = {
    {"fonts/Lora-BoldItalic.ttf", "DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"fonts/Franc.ttf", "DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"fonts/ger.ttf", "DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"fonts/spain.ttf", "DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"fonts/rus.ttf", "DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"fonts/jp.ttf", "ipag.ttf", "fonts-ipafont-gothic"},
    {"fonts/Hindindi.ttf", "Lohit-Devanagari.ttf", "fonts-lohit-deva"},
};

const char* const kFontRoots[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

std::string findFont(const char* file) {
  for (const char* root : kFontRoots) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, ec),
        end;
    for (; !ec && it != end; it.increment(ec))
      if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

}  // namespace

std::vector<std::string> fontPaths() {
  std::vector<std::string> paths;
  for (const FontSource& f : kFonts) paths.push_back(f.target);
  return paths;
}

std::string copyFonts(const std::string& outFolder) {
  std::string errors;
  for (const FontSource& f : kFonts) {
    const std::string from = findFont(f.file);
    if (from.empty()) {
      errors += std::string(errors.empty() ? "" : "\n") + "font " + f.file + " for " + f.target +
                " not found: install the Debian package " + f.package + " (scripts/install-deps)";
      continue;
    }
    const std::filesystem::path to = std::filesystem::path(outFolder) / f.target;
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    if (!ec) std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
      errors += std::string(errors.empty() ? "" : "\n") + "cannot copy " + from + " to " + to.string() +
                ": " + ec.message();
  }
  return errors;
}

}  // namespace assetgen
