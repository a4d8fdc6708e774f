// TrueType fonts opened once per file, pixel size, outline and shaping, shared by every label.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/ui/text_shaping.h"

namespace engine {

class FontCache {
 public:
  // The one cache of the process; it starts the font library on first use.
  static FontCache& shared();
  ~FontCache();

  // The font at an asset path and pixel size, shaped as given and, with an outline of some pixels,
  // drawing that stroke around each glyph instead of the glyph; null when the file is missing or
  // unreadable. Each path that fails is logged once.
  TTF_Font* font(const std::string& path, int pixelSize, const TextShaping& shaping = {},
                 int outlinePixels = 0);
  // Whether the asset path names a font that opens.
  bool canLoad(const std::string& path);

  // How text in a font file is shaped unless a label says otherwise: the game names the script of
  // the language it shows in that font. Labels made before keep the shaping they were made with.
  void setShaping(const std::string& path, TextShaping shaping);
  TextShaping shaping(const std::string& path) const;

 private:
  FontCache();
  TTF_Font* open(const std::string& file, const std::string& path, int pixelSize, const TextShaping& shaping,
                 int outlinePixels);
  void reportOnce(const std::string& path, const std::string& message);
  // A font file mapped into memory once: each size opens from it instead of reading the file again.
  struct MappedFile;
  SDL_RWops* openFile(const std::string& file);

  using Key = std::tuple<std::string, int, int, TextShaping>;  // resolved file, pixels, outline, shaping
  bool ready_ = false;
  std::map<std::string, std::unique_ptr<MappedFile>> files_;  // by resolved file; outlive the fonts
  std::map<Key, TTF_Font*, std::less<>> fonts_;  // found without copying the key: a label asks at each making
  std::map<std::string, TextShaping, std::less<>> shapings_;  // by asset path
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
