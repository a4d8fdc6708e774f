// TrueType fonts opened once per file and pixel size, shared by every label.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;  // NOLINT: the font library's own name for its handle

namespace engine {

class AssetReader;

class FontCache {
 public:
  // The one cache of the process; it starts the font library on first use.
  static FontCache& shared();
  ~FontCache();

  // The font at an asset path and pixel size, or null when the file is missing or unreadable; each
  // path that fails is logged once.
  TTF_Font* font(const std::string& path, int pixelSize);
  // Whether the asset path names a font that opens.
  bool canLoad(const std::string& path);

 private:
  FontCache();
  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by resolved file and pixel size
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
