// TrueType fonts opened once per file, pixel size, outline and shaping, shared by every label: faces
// that measure text (FreeType and HarfBuzz), and the font library's fonts that draw it, which start
// that library (and the display libraries it brings) only when text is first drawn.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/ui/font_face.h"
#include "engine/ui/text_shaping.h"

namespace engine {

class FontCache {
 public:
  // The one cache of the process.
  static FontCache& shared();
  ~FontCache();

  // The face that measures text in the font at an asset path and pixel size, shaped as given; null
  // when the file is missing or holds no font. Each path that fails is logged once.
  const FontFace* face(const std::string& path, int pixelSize, const TextShaping& shaping = {});
  // The font that draws it, the same way, and with an outline of some pixels drawing that stroke
  // around each glyph instead of the glyph; the font library starts at the first one.
  TTF_Font* font(const std::string& path, int pixelSize, const TextShaping& shaping = {},
                 int outlinePixels = 0);
  // Whether the asset path names a font that opens.
  bool canLoad(const std::string& path);

  // How text in a font file is shaped unless a label says otherwise: the game names the script of
  // the language it shows in that font. Labels made before keep the shaping they were made with.
  void setShaping(const std::string& path, TextShaping shaping);
  TextShaping shaping(const std::string& path) const;

 private:
  FontCache() = default;
  std::optional<std::string> resolve(const std::string& path);
  TTF_Font* open(const std::string& file, const std::string& path, int pixelSize, const TextShaping& shaping,
                 int outlinePixels);
  void reportOnce(const std::string& path, const std::string& message);
  void reportBadScript(const std::string& path, const TextShaping& shaping);
  // A font file mapped into memory once: each size opens from it instead of reading the file again.
  struct MappedFile;
  const MappedFile& mapFile(const std::string& file);
  SDL_RWops* openFile(const std::string& file);

  using Key = std::tuple<std::string, int, int, TextShaping>;  // resolved file, pixels, outline, shaping
  using FaceKey = std::tuple<std::string, int, TextShaping>;   // resolved file, pixels, shaping
  enum class Library { NotStarted, Ready, Failed };
  Library library_ = Library::NotStarted;
  std::map<std::string, std::unique_ptr<MappedFile>> files_;  // by resolved file; outlive the fonts
  FontLibrary faceLibrary_;                                   // outlives the faces
  std::map<FaceKey, std::unique_ptr<FontFace>, std::less<>> faces_;
  std::map<Key, TTF_Font*, std::less<>> fonts_;  // found without copying the key: a label asks at each making
  std::map<std::string, TextShaping, std::less<>> shapings_;  // by asset path
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
