// The game's name, drawn for the title: gold letters in a thick ink outline over a red sun, a blade
// laid under them and a red seal with the name in kanji.
#include <cmath>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

constexpr int kWordmarkW = 1600, kWordmarkH = 400;
constexpr const char* kName = "TAMAHAGANE";

// Sets the path of the text centred on (cx, baseline) at a size, and returns its width.
double textPath(cairo_t* cr, const char* text, const char* family, double size, double cx, double baseline) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_text_path(cr, text);
  return e.width;
}

void seal(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 0.06);
  roundRectPath(cr, -size / 2, -size / 2, size, size, size * 0.12);
  inked(cr, pal::crimson, size * 0.05);
  roundRectPath(cr, -size * 0.4, -size * 0.4, size * 0.8, size * 0.8, size * 0.08);
  strokeInk(cr, size * 0.03, pal::paper, 0.9);
  cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size * 0.34);
  // The name in kanji, one character above the other as a seal reads.
  const char* characters[] = {"玉", "鋼"};
  for (int i = 0; i < 2; ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, characters[i], &e);
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, (i == 0 ? -0.04 : 0.34) * size);
    cairo_text_path(cr, characters[i]);
  }
  setColor(cr, pal::paper);
  cairo_fill(cr);
  cairo_restore(cr);
}

void wordmark(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, cx = w * 0.46, baseline = h * 0.62;
  // The letters fill most of the width, leaving the right end to the seal.
  const double size = h * 0.45 * (w * 0.76) / textPath(cr, kName, "DejaVu Serif", h * 0.45, cx, baseline);
  // The red sun behind the middle of the name, and a soft ember light around it.
  glow(cr, cx, h * 0.48, h * 0.62, pal::ember, 0.35);
  cairo_arc(cr, cx, h * 0.45, h * 0.33, 0, 2 * M_PI);
  inkedRadial(cr, {cx - h * 0.1, h * 0.35}, h * 0.4, hex(0xff5a3c), hex(0x9a1414), h * 0.012);
  // A blade under the letters, tip to the left.
  const double bladeH = h * 0.36;
  embedPicture(cr, "img/kata/best/35.png", cx - bladeH * 3, h * 0.6, bladeH * 6, bladeH);
  // The letters: a dark drop, a thick ink outline, a gold face lit from above, a thin bright edge.
  cairo_save(cr);
  cairo_translate(cr, h * 0.02, h * 0.03);
  textPath(cr, kName, "DejaVu Serif", size, cx, baseline);
  setColor(cr, pal::black, 0.6);
  cairo_set_line_width(cr, h * 0.07);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  textPath(cr, kName, "DejaVu Serif", size, cx, baseline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeInk(cr, h * 0.05);
  textPath(cr, kName, "DejaVu Serif", size, cx, baseline);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  cairo_pattern_add_color_stop_rgb(face, 0.0, pal::goldLight.r, pal::goldLight.g, pal::goldLight.b);
  cairo_pattern_add_color_stop_rgb(face, 0.45, pal::gold.r, pal::gold.g, pal::gold.b);
  cairo_pattern_add_color_stop_rgb(face, 1.0, pal::goldDark.r, pal::goldDark.g, pal::goldDark.b);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  setColor(cr, pal::white, 0.5);
  cairo_set_line_width(cr, h * 0.008);
  cairo_stroke(cr);
  seal(cr, w * 0.92, h * 0.4, h * 0.3);
}

}  // namespace

void addWordmark(Pictures& out) {
  out.push_back({"img/load/wordmark.png", kWordmarkW, kWordmarkH, wordmark});
}

}  // namespace assetgen
