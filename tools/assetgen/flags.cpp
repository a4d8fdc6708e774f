// Language flags, drawn at the wide proportions at which the language lists show them, with the
// emblems kept round. A flag stands for its language, so none carries a word.
#include <cmath>
#include <functional>
#include <string>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

// Registers one picture per language, each holding a callback that draws it. The callback paints
// the whole canvas dark, then flag() clips to a rounded field, runs the language's own field
// function inside it, lays folds of light over the result and draws the border last, with the clip
// gone. Field functions therefore work in plain kW by kH coordinates and may paint past the edges.
constexpr int kW = 384, kH = 142;

void stripes(cairo_t* cr, const std::vector<Rgb>& colours, bool vertical) {
  const double n = static_cast<double>(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // The extra pixel lets the next stripe overlap this one, so no seam shows at fractional edges:
    // three horizontal stripes start at 0, 47.33 and 94.67. The last one's excess falls outside
    // the clip.
    if (vertical)
      cairo_rectangle(cr, kW * i / n, 0, kW / n + 1, kH);
    else
      cairo_rectangle(cr, 0, kH * i / n, kW, kH / n + 1);
    setColor(cr, colours[i]);
    cairo_fill(cr);
  }
}

void unionFlag(cairo_t* cr) {
  setColor(cr, hex(0x1f3f8f));
  cairo_paint(cr);
  // White goes first and wide, about 31 pixels, then red at about 11 on top, which leaves white
  // edges on both sides.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kW, kH);
    cairo_move_to(cr, kW, 0);
    cairo_line_to(cr, 0, kH);
    setColor(cr, pass ? hex(0xc8202e) : pal::white);
    cairo_set_line_width(cr, pass ? kH * 0.08 : kH * 0.22);
    cairo_stroke(cr);
  }
  // Drawn after the diagonals so that the upright cross covers their meeting point.
  for (int pass = 0; pass < 2; ++pass) {
    const double t = pass ? kH * 0.2 : kH * 0.34;
    cairo_rectangle(cr, kW / 2 - t / 2, 0, t, kH);
    cairo_rectangle(cr, 0, kH / 2 - t / 2, kW, t);
    setColor(cr, pass ? hex(0xc8202e) : pal::white);
    cairo_fill(cr);
  }
}

void star(cairo_t* cr, double x, double y, double r, Rgb c) {
  starPath(cr, x, y, r, r * 0.38, 5, 0);
  setColor(cr, c);
  cairo_fill(cr);
}

void wheel(cairo_t* cr, double x, double y, double r) {
  const Rgb navy = hex(0x1a2a8a);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  strokeInk(cr, r * 0.12, navy);
  for (int i = 0; i < 24; ++i) {
    // Steps of 15 degrees, so 24 spokes close the circle.
    double a = i * M_PI / 12;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  strokeInk(cr, r * 0.05, navy);
  cairo_arc(cr, x, y, r * 0.18, 0, 2 * M_PI);
  setColor(cr, navy);
  cairo_fill(cr);
}

void flag(Canvas& c, const std::function<void(cairo_t*)>& field) {
  cairo_t* cr = c.cr;
  const double ink = kH * 0.05, r = kH * 0.12;
  cairo_save(cr);
  // Insetting by half the ink width puts the outline's outer edge exactly on the picture's edge.
  roundRectPath(cr, ink / 2, ink / 2, kW - ink, kH - ink, r);
  cairo_clip(cr);
  // The field must balance its own cairo_save and cairo_restore calls, or the restore below would
  // not lift the clip.
  field(cr);
  // Cloth folds: soft light and shade bands.
  for (int i = 0; i < 4; ++i) {
    double x = kW * (0.12 + 0.26 * i);
    cairo_pattern_t* pat = cairo_pattern_create_linear(x - kW * 0.13, 0, x + kW * 0.13, 0);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pat, 0.5, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
  }
  // Lifts the clip first, since it would cut away the outer half of the ink stroke.
  cairo_restore(cr);
  roundRectPath(cr, ink / 2, ink / 2, kW - ink, kH - ink, r);
  strokeInk(cr, ink);
  roundRectPath(cr, ink * 1.2, ink * 1.2, kW - ink * 2.4, kH - ink * 2.4, r * 0.8);
  strokeInk(cr, ink * 0.35, pal::gold, 0.8);
}

}  // namespace

void addFlags(Pictures& out) {
  auto add = [&out](const char* name, std::function<void(cairo_t*)> field) {
    // Captures field by value: the callback is stored in out and outlives this call's parameter.
    out.push_back({std::string("language/langimg/") + name + ".jpg", kW, kH, [field](Canvas& c) {
                     // The picture is a JPEG: the corners outside the rounded flag are the panel's dark.
                     setColor(c.cr, hex(0x141016));
                     cairo_paint(c.cr);
                     flag(c, field);
                   }});
  };
  add("eng", unionFlag);
  add("fra", [](cairo_t* cr) { stripes(cr, {hex(0x1f3f9f), pal::white, hex(0xd62a30)}, true); });
  add("ger", [](cairo_t* cr) { stripes(cr, {hex(0x141414), hex(0xd0201c), hex(0xf5c400)}, false); });
  add("es", [](cairo_t* cr) {
    // Listing yellow twice gives bands of 1:2:1, or 35.5, 71 and 35.5 pixels.
    stripes(cr, {hex(0xc8182a), hex(0xf7c300), hex(0xf7c300), hex(0xc8182a)}, false);
    // A plain shield stands for the arms.
    smoothClosedPath(cr, {{kW * 0.27, kH * 0.36},
                          {kW * 0.35, kH * 0.36},
                          {kW * 0.35, kH * 0.56},
                          {kW * 0.31, kH * 0.68},
                          {kW * 0.27, kH * 0.56}});
    inked(cr, hex(0xa8182a), kH * 0.015);
  });
  add("rus", [](cairo_t* cr) { stripes(cr, {pal::white, hex(0x1c47a8), hex(0xd62a30)}, false); });
  add("jp", [](cairo_t* cr) {
    setColor(cr, hex(0xf7f4ee));
    cairo_paint(cr);
    cairo_arc(cr, kW / 2, kH / 2, kH * 0.3, 0, 2 * M_PI);
    setColor(cr, hex(0xbc002d));
    cairo_fill(cr);
  });
  add("vn", [](cairo_t* cr) {
    setColor(cr, hex(0xda251d));
    cairo_paint(cr);
    star(cr, kW / 2, kH * 0.53, kH * 0.33, hex(0xffde00));
  });
  add("hindi", [](cairo_t* cr) {
    stripes(cr, {hex(0xff9933), pal::white, hex(0x138808)}, false);
    // The radius is about 20 pixels, so the wheel fits inside the 47-pixel white stripe.
    wheel(cr, kW / 2, kH / 2, kH * 0.14);
  });
}

}  // namespace assetgen
