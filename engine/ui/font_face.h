// A font at one pixel size, measured with FreeType and HarfBuzz directly: the sizes the font library
// (SDL_ttf) gives the same text, without loading it, so a run that measures text and draws none
// (a headless one) never loads the display libraries SDL_ttf brings.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/ui/text_shaping.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The width in pixels of one line of UTF-8 as drawn; 0 for an empty line or a glyph that fails.
  int width(std::string_view line) const;
  // A line's height, and the distance from one line to the next, in pixels.
  int height() const { return height_; }
  int lineSkip() const { return lineSkip_; }

 private:
  friend class FontLibrary;
  // The box of a glyph's pixels, from the pen position on the baseline (y up).
  struct GlyphBox {
    int left = 0, top = 0, width = 0, rows = 0;
  };
  FontFace(FT_FaceRec_* face, hb_font_t* shaper, const TextShaping& shaping);
  bool glyphBox(unsigned index, GlyphBox& box) const;

  FT_FaceRec_* face_;
  hb_font_t* shaper_;
  unsigned direction_, script_;  // HarfBuzz's values
  int height_ = 0, lineSkip_ = 0;
  mutable std::unordered_map<unsigned, GlyphBox> glyphs_;
};

// FreeType, started when made; its faces must go before it.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font in the bytes (which must outlive it) at a pixel size; null when they hold no font.
  std::unique_ptr<FontFace> open(const void* data, std::size_t size, int pixelSize,
                                 const TextShaping& shaping) const;

 private:
  FT_LibraryRec_* library_ = nullptr;
};

}  // namespace engine
