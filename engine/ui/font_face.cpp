#include "engine/ui/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace engine {
namespace {

// The font library's rounding of FreeType's 26.6 fixed point to whole pixels.
int floorPixels(long fixed) {
  return static_cast<int>((fixed & -64) / 64);
}
int ceilPixels(long fixed) {
  return floorPixels(fixed + 63);
}

// The font library's hinting and kerning: FreeType's default hinting, HarfBuzz's kerning.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// A Unicode character map, the full one before the basic plane's, as the font library picks it.
void chooseCharacterMap(FT_Face face) {
  auto find = [face](auto wanted) -> FT_CharMap {
    for (int i = 0; i < face->num_charmaps; ++i)
      if (wanted(face->charmaps[i]->platform_id, face->charmaps[i]->encoding_id)) return face->charmaps[i];
    return nullptr;
  };
  FT_CharMap map = find([](int platform, int encoding) { return platform == 3 && encoding == 10; });
  if (!map)
    map = find([](int platform, int encoding) {
      return (platform == 3 && (encoding == 1 || encoding == 0)) || (platform == 2 && encoding == 1) ||
             platform == 0;
    });
  if (map) FT_Set_Charmap(face, map);
}

// A script code of four letters is HarfBuzz's tag; anything else leaves no script's rules.
hb_script_t scriptOf(const std::string& code) {
  return code.size() == 4 ? static_cast<hb_script_t>(HB_TAG(code[0], code[1], code[2], code[3]))
                          : HB_SCRIPT_UNKNOWN;
}

bool setPixelSize(FT_Face face, int pixelSize) {
  if (FT_IS_SCALABLE(face)) return FT_Set_Char_Size(face, 0, pixelSize * 64, 0, 0) == 0;
  // A bitmap font: the size picks one of its fixed sizes.
  if (face->num_fixed_sizes <= 0) return false;
  return FT_Select_Size(face, std::clamp(pixelSize, 0, face->num_fixed_sizes - 1)) == 0;
}

}  // namespace

FontFace::FontFace(FT_FaceRec_* face, hb_font_t* shaper, const TextShaping& shaping)
    : face_(face),
      shaper_(shaper),
      direction_(shaping.direction == TextDirection::RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR),
      script_(scriptOf(shaping.script)) {
  if (FT_IS_SCALABLE(face)) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    height_ = ceilPixels(FT_MulFix(face->ascender - face->descender, scale));
    lineSkip_ = ceilPixels(FT_MulFix(face->height, scale));
  } else {
    height_ = lineSkip_ = ceilPixels(face->size->metrics.height);
  }
}

FontFace::~FontFace() {
  hb_font_destroy(shaper_);
  FT_Done_Face(face_);
}

bool FontFace::glyphBox(unsigned index, GlyphBox& box) const {
  if (auto it = glyphs_.find(index); it != glyphs_.end()) {
    box = it->second;
    return true;
  }
  if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return false;
  const FT_GlyphSlot slot = face_->glyph;
  box = {slot->bitmap_left, slot->bitmap_top, static_cast<int>(slot->bitmap.width),
         static_cast<int>(slot->bitmap.rows)};
  // An outline glyph loaded without drawing it has no bitmap yet: its box comes from its metrics.
  if (box.left == 0 && box.top == 0 && box.width == 0 && box.rows == 0) {
    const FT_Glyph_Metrics& metrics = slot->metrics;
    const int minX = floorPixels(metrics.horiBearingX),
              maxX = ceilPixels(metrics.horiBearingX + metrics.width);
    const int maxY = floorPixels(metrics.horiBearingY), minY = maxY - ceilPixels(metrics.height);
    box = {minX, maxY, maxX - minX, maxY - minY};
  }
  glyphs_.emplace(index, box);
  return true;
}

// The union of the glyphs' boxes at their shaped places, and of the pen's last place.
int FontFace::width(std::string_view line) const {
  line = line.substr(0, line.find('\0'));
  if (line.empty()) return 0;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_set_direction(buffer, static_cast<hb_direction_t>(direction_));
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(script_));
  hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, -1);
  hb_shape(shaper_, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
  int x = 0, y = 0, minX = 0, maxX = 0;
  bool whole = true;
  for (unsigned i = 0; i < count && whole; ++i) {
    GlyphBox box;
    whole = glyphBox(glyphs[i].codepoint, box);
    const int left = floorPixels(x + places[i].x_offset) + box.left;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + box.width);
    x += places[i].x_advance;
    y += places[i].y_advance;
  }
  hb_buffer_destroy(buffer);
  if (!whole) return 0;
  maxX = std::max(maxX, floorPixels(x));
  return maxX - minX;
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

std::unique_ptr<FontFace> FontLibrary::open(const void* data, std::size_t size, int pixelSize,
                                            const TextShaping& shaping) const {
  FT_Face face = nullptr;
  if (!library_ || !data ||
      FT_New_Memory_Face(library_, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), 0, &face) !=
          0)
    return nullptr;
  chooseCharacterMap(face);
  hb_font_t* shaper = hb_ft_font_create(face, nullptr);
  // HarfBuzz's advances must be the hinted ones the glyphs are drawn with.
  hb_ft_font_set_load_flags(shaper, kLoadFlags);
  if (!setPixelSize(face, pixelSize)) {
    hb_font_destroy(shaper);
    FT_Done_Face(face);
    return nullptr;
  }
  hb_ft_font_changed(shaper);
  return std::unique_ptr<FontFace>(new FontFace(face, shaper, shaping));
}

}  // namespace engine
