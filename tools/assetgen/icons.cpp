// Buttons and small pictures: menu icons on stone badges, lacquered plates for captions, switches,
// bars, the lock over a closed room, the dungeon core and the rock of the mine. Icons carry
// pictures only, never words, so they read in every language.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"
#include "layout.h"

namespace assetgen {
namespace {

// Builds the list of recipes for the interface's pictures, each one a path, a pixel size and a
// function that paints on a Canvas when the recipe is run. The small pictogram functions work from
// a centre, a box size s and an outline width, so the same shape can serve at several sizes and
// inside other pictograms. menuIcon wraps such a function in a round badge, while plates, bars,
// the lock and the larger scenes paint their canvas directly. addIcons appends the recipes,
// starting with the application icons. Shapes are painted back to front, so the order of calls
// decides what covers what.
const Rgb kBadgeFace = hex(0x3a3340);
const Rgb kBadgeRim = hex(0xb07a3a);
const Rgb kLacquer = hex(0x8e2420);
const Rgb kGreen = hex(0x3f9a45);

// Outline width is 3% of the canvas's shorter side, with a floor of 2 pixels so that small icons
// keep a visible line. A 160 pixel icon gets 4.8, an 800 by 320 plate gets 9.6, and a 32 pixel
// icon would get 0.96 but is raised to 2.
double inkFor(const Canvas& c) {
  return std::max(2.0, std::min(c.w, c.h) * 0.03);
}

// ---- Pictograms, drawn in a box of size s centred on (x, y) --------------------------------

void gearPath(cairo_t* cr, double x, double y, double r, int teeth) {
  // Four points go to each tooth: two on the outer radius, then two at 0.8 of it, which gives the
  // flat tops and flat valleys. With 8 teeth that makes 32 points, 11.25 degrees apart. The
  // function only lays down the path, so the caller must fill it.
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    double a = 2 * M_PI * i / (teeth * 4);
    double rr = (i % 4 < 2) ? r : r * 0.8;
    double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  // Closing the outline leaves a current point on the rim, and cairo_arc_negative would join it to
  // the hole with a straight line. The new sub-path prevents that spoke.
  cairo_new_sub_path(cr);
  // The hole runs against the direction of the outline, so it stays open under the winding fill
  // rule as well as under the even-odd rule the callers set.
  cairo_arc_negative(cr, x, y, r * 0.35, 2 * M_PI, 0);
}

// The handle is one line stroked twice, first at 0.13 s and then at 0.07 s in wood, which leaves a
// border of 0.03 s on both sides. Both copies of the coordinates must stay equal or the border
// becomes uneven.
void pickaxe(cairo_t* cr, double x, double y, double s, double ink) {
  cairo_move_to(cr, x - s * 0.35, y + s * 0.38);
  cairo_line_to(cr, x + s * 0.22, y - s * 0.2);
  strokeInk(cr, s * 0.13);
  cairo_move_to(cr, x - s * 0.35, y + s * 0.38);
  cairo_line_to(cr, x + s * 0.22, y - s * 0.2);
  strokeInk(cr, s * 0.07, pal::woodLight);
  cairo_new_path(cr);
  // The head is drawn after the handle and hides its upper end, which lies inside this shape at
  // (0.22, -0.2) s. The first curve runs along the top from the left tip to the right one, and the
  // other two come back along the underside.
  cairo_move_to(cr, x - s * 0.2, y - s * 0.38);
  cairo_curve_to(cr, x + s * 0.1, y - s * 0.45, x + s * 0.35, y - s * 0.3, x + s * 0.42, y);
  cairo_curve_to(cr, x + s * 0.3, y - s * 0.15, x + s * 0.15, y - s * 0.22, x + s * 0.05, y - s * 0.17);
  cairo_curve_to(cr, x - s * 0.05, y - s * 0.26, x - s * 0.15, y - s * 0.3, x - s * 0.2, y - s * 0.38);
  cairo_close_path(cr);
  inkedLinear(cr, {x, y - s * 0.4}, pal::steelLight, {x, y}, pal::steelDark, ink);
}

// The hammer turns about (x, y), a point on the handle just below the head, not about the middle
// of the tool. At angle 0 the head is on top, and a positive angle tips it to the right, because y
// grows downwards.
void hammer(cairo_t* cr, double x, double y, double s, double ink, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  roundRectPath(cr, -s * 0.05, -s * 0.1, s * 0.1, s * 0.55, s * 0.04);
  inked(cr, pal::woodLight, ink * 0.8);
  // The head reaches down to -0.08 s and the handle starts at -0.1 s, so the two overlap by 0.02 s
  // and no gap opens between them at any angle.
  roundRectPath(cr, -s * 0.22, -s * 0.28, s * 0.44, s * 0.2, s * 0.04);
  inkedVertical(cr, pal::steelLight, pal::steelDark, -s * 0.28, -s * 0.08, ink);
  cairo_restore(cr);
}

// One outline makes the whole anvil: a wide top, a waist at y + 0.05 s and a wider foot. The
// gradient runs between the same top and bottom as the polygon, so a change of height must be made
// in both places.
void anvil(cairo_t* cr, double x, double y, double s, double ink) {
  polygonPath(cr, {{x - s * 0.45, y - s * 0.1},
                   {x + s * 0.4, y - s * 0.1},
                   {x + s * 0.28, y + s * 0.02},
                   {x + s * 0.12, y + s * 0.05},
                   {x + s * 0.18, y + s * 0.25},
                   {x - s * 0.22, y + s * 0.25},
                   {x - s * 0.14, y + s * 0.05},
                   {x - s * 0.3, y + s * 0.02}});
  inkedVertical(cr, hex(0x8a8f99), hex(0x3a3d45), y - s * 0.1, y + s * 0.25, ink);
}

// Fits a katana picture into a box six times as long as it is high, centred on (x, y) before
// turning. A length of 120 gives a box of 120 by 20 starting at (-60, -10). At angle 0 the picture
// lies flat, and a negative angle lifts its right end.
void miniKatana(cairo_t* cr, const char* path, double x, double y, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  embedPicture(cr, path, -len / 2, -len / 12, len, len / 6);
  cairo_restore(cr);
}

void scroll(cairo_t* cr, double x, double y, double s, double ink) {
  roundRectPath(cr, x - s * 0.3, y - s * 0.35, s * 0.6, s * 0.7, s * 0.05);
  inked(cr, pal::paper, ink);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x - s * 0.18, y - s * 0.18 + i * s * 0.15);
    cairo_line_to(cr, x + s * 0.18, y - s * 0.18 + i * s * 0.15);
    strokeInk(cr, ink * 0.7, pal::stoneLight);
  }
  // The two rollers are centred on the paper's top and bottom edges, at 0.35 s from the middle,
  // and come last so that they cover those edges. They stick out 0.06 s past the paper on both
  // sides.
  for (int e = -1; e <= 1; e += 2) {
    roundRectPath(cr, x - s * 0.36, y + e * s * 0.35 - s * 0.06, s * 0.72, s * 0.12, s * 0.06);
    inked(cr, pal::woodDark, ink);
  }
}

// The tick is stroked twice along the same three points, at 0.2 s and then at 0.11 s in the given
// colour, so a border of 0.045 s remains. That border keeps it readable on top of another
// pictogram, such as the scroll of the quest icon.
void checkMark(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_move_to(cr, x - s * 0.3, y);
  cairo_line_to(cr, x - s * 0.08, y + s * 0.22);
  cairo_line_to(cr, x + s * 0.35, y - s * 0.28);
  strokeInk(cr, s * 0.2);
  cairo_move_to(cr, x - s * 0.3, y);
  cairo_line_to(cr, x - s * 0.08, y + s * 0.22);
  cairo_line_to(cr, x + s * 0.35, y - s * 0.28);
  strokeInk(cr, s * 0.11, colour);
}

// A bold arrow pointing along the angle (0: right), centred on (x, y).
void arrowGlyph(cairo_t* cr, double x, double y, double s, double angle, Rgb fill, double ink) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The arrow is defined pointing right and then turned. With y growing downwards, -M_PI / 2
  // points it up, as on btUp, and M_PI points it left, as on btArrB.
  cairo_rotate(cr, angle);
  polygonPath(cr, {{-s * 0.4, -s * 0.12},
                   {s * 0.05, -s * 0.12},
                   {s * 0.05, -s * 0.32},
                   {s * 0.42, 0},
                   {s * 0.05, s * 0.32},
                   {s * 0.05, s * 0.12},
                   {-s * 0.4, s * 0.12}});
  inked(cr, fill, ink);
  cairo_restore(cr);
}

// The ring covers 1.6 pi, or 288 degrees, and leaves a gap of 72 degrees across the top. The wide
// dark pass and the narrower coloured one leave a border of 0.08 r on both sides.
void circularArrow(cairo_t* cr, double x, double y, double r, Rgb fill, double ink) {
  for (int pass = 0; pass < 2; ++pass) {
    // cairo_arc draws a line from the current point if there is one, so the path is emptied before
    // the arc begins.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, -M_PI * 0.35, M_PI * 1.25);
    strokeInk(cr, pass == 0 ? r * 0.38 : r * 0.22, pass == 0 ? pal::ink : fill);
  }
  // This must equal the start angle of the arc above, since the head is placed on that end of the
  // ring. Being drawn last, the head hides the blunt end of both strokes.
  double a = -M_PI * 0.35;
  double hx = x + r * std::cos(a), hy = y + r * std::sin(a);
  polygonPath(cr,
              {{hx - r * 0.4, hy - r * 0.15}, {hx + r * 0.35, hy - r * 0.3}, {hx + r * 0.1, hy + r * 0.45}});
  inked(cr, fill, ink);
}

// The mark for "switched off". Callers draw it after the pictogram, otherwise the pictogram would
// cover the bar. The two strokes leave a border of 0.035 s on both sides of the red.
void offSlash(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.38, y - s * 0.38);
  cairo_line_to(cr, x + s * 0.38, y + s * 0.38);
  strokeInk(cr, s * 0.16);
  cairo_move_to(cr, x - s * 0.38, y - s * 0.38);
  cairo_line_to(cr, x + s * 0.38, y + s * 0.38);
  strokeInk(cr, s * 0.09, hex(0xe03a30));
}

// Both stems and the beam between them are a single open line. The two heads follow because they
// cover the lower ends of the stems.
void note(cairo_t* cr, double x, double y, double s, double ink) {
  cairo_move_to(cr, x - s * 0.1, y + s * 0.25);
  cairo_line_to(cr, x - s * 0.1, y - s * 0.3);
  cairo_line_to(cr, x + s * 0.3, y - s * 0.38);
  cairo_line_to(cr, x + s * 0.3, y + s * 0.15);
  strokeInk(cr, s * 0.09);
  ellipsePath(cr, x - s * 0.2, y + s * 0.27, s * 0.13, s * 0.1);
  inked(cr, pal::gold, ink);
  ellipsePath(cr, x + s * 0.2, y + s * 0.17, s * 0.13, s * 0.1);
  inked(cr, pal::gold, ink);
}

void speaker(cairo_t* cr, double x, double y, double s, double ink) {
  polygonPath(cr, {{x - s * 0.35, y - s * 0.12},
                   {x - s * 0.18, y - s * 0.12},
                   {x + s * 0.05, y - s * 0.32},
                   {x + s * 0.05, y + s * 0.32},
                   {x - s * 0.18, y + s * 0.12},
                   {x - s * 0.35, y + s * 0.12}});
  inked(cr, pal::gold, ink);
  // Two sound waves share a centre on the speaker's mouth, with radii of 0.18 s and 0.32 s. They
  // span 0.8 radians above and below the horizontal, so they open to the right.
  for (int i = 1; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x + s * 0.05, y, s * 0.14 * i + s * 0.04, -0.8, 0.8);
    strokeInk(cr, s * 0.07, pal::gold);
  }
}

// The stone is 0.6 s wide, not s, so callers that need a given width must ask for more. The line
// across joins the two widest corners at y - 0.1 s and must move with them.
void gemGlyph(cairo_t* cr, double x, double y, double s, Rgb c, double ink) {
  polygonPath(cr, {{x - s * 0.3, y - s * 0.1},
                   {x - s * 0.15, y - s * 0.28},
                   {x + s * 0.15, y - s * 0.28},
                   {x + s * 0.3, y - s * 0.1},
                   {x, y + s * 0.3}});
  inkedLinear(cr, {x - s * 0.3, y - s * 0.3}, lighter(c, 0.45), {x + s * 0.3, y + s * 0.3}, darker(c, 0.3),
              ink);
  cairo_move_to(cr, x - s * 0.3, y - s * 0.1);
  cairo_line_to(cr, x + s * 0.3, y - s * 0.1);
  strokeInk(cr, ink * 0.5);
}

// This pictogram is not symmetrical about its centre: the pole reaches up to -0.5 s and the wall
// ends at 0.4 s below. On a 160 pixel badge s is 124.8, so the pole's tip lies 62.4 above the
// middle, inside the badge radius of 76.8.
void towerGlyph(cairo_t* cr, double x, double y, double s, double ink) {
  polygonPath(cr, {{x - s * 0.22, y + s * 0.4},
                   {x - s * 0.17, y - s * 0.2},
                   {x + s * 0.17, y - s * 0.2},
                   {x + s * 0.22, y + s * 0.4}});
  inkedVertical(cr, pal::stoneLight, pal::stoneDark, y - s * 0.2, y + s * 0.4, ink);
  for (int i = -1; i <= 1; ++i) {
    cairo_rectangle(cr, x + i * s * 0.14 - s * 0.05, y - s * 0.32, s * 0.1, s * 0.14);
    inked(cr, pal::stoneLight, ink * 0.7);
  }
  // The band spans -0.22 s to -0.16 s and so covers both the feet of the battlements, which end at
  // -0.18 s, and the top edge of the wall at -0.2 s. It has to come after them.
  cairo_rectangle(cr, x - s * 0.22, y - s * 0.22, s * 0.44, s * 0.06);
  inked(cr, pal::stone, ink * 0.7);
  roundRectPath(cr, x - s * 0.06, y + s * 0.2, s * 0.12, s * 0.2, s * 0.06);
  inked(cr, pal::ink, 0);
  cairo_rectangle(cr, x - s * 0.04, y - s * 0.08, s * 0.08, s * 0.1);
  inked(cr, pal::torch, ink * 0.5);
  cairo_move_to(cr, x, y - s * 0.32);
  cairo_line_to(cr, x, y - s * 0.5);
  strokeInk(cr, ink * 0.8);
  polygonPath(cr, {{x, y - s * 0.5}, {x + s * 0.16, y - s * 0.45}, {x, y - s * 0.4}});
  inked(cr, pal::crimson, ink * 0.6);
}

void book(cairo_t* cr, double x, double y, double s, double ink) {
  // The side is -1 for the left page and 1 for the right, which mirrors one set of corners about
  // the spine at x. The right page is slightly darker so that the fold shows.
  for (int side = -1; side <= 1; side += 2) {
    polygonPath(cr, {{x, y - s * 0.22},
                     {x + side * s * 0.4, y - s * 0.3},
                     {x + side * s * 0.4, y + s * 0.25},
                     {x, y + s * 0.32}});
    inked(cr, side < 0 ? pal::paper : darker(pal::paper, 0.08), ink);
  }
  miniKatana(cr, "img/kata/best/12.png", x, y + s * 0.02, s * 0.75, -0.35);
}

// The rays start at 0.28 s, just outside the disc of 0.25 s, and reach 0.45 s. They are 45 degrees
// apart, and their bases spread 0.25 radians to both sides.
void sunGlyph(cairo_t* cr, double x, double y, double s, double ink) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    polygonPath(cr, {{x + s * 0.28 * std::cos(a - 0.25), y + s * 0.28 * std::sin(a - 0.25)},
                     {x + s * 0.45 * std::cos(a), y + s * 0.45 * std::sin(a)},
                     {x + s * 0.28 * std::cos(a + 0.25), y + s * 0.28 * std::sin(a + 0.25)}});
    inked(cr, pal::torch, ink * 0.7);
  }
  cairo_arc(cr, x, y, s * 0.25, 0, 2 * M_PI);
  inkedRadial(cr, {x - s * 0.08, y - s * 0.08}, s * 0.3, pal::goldLight, pal::ember, ink);
}

void pouch(cairo_t* cr, double x, double y, double s, double ink) {
  smoothClosedPath(cr, {{x - s * 0.12, y - s * 0.2},
                        {x + s * 0.12, y - s * 0.2},
                        {x + s * 0.36, y + s * 0.15},
                        {x + s * 0.2, y + s * 0.36},
                        {x - s * 0.2, y + s * 0.36},
                        {x - s * 0.36, y + s * 0.15}});
  inkedVertical(cr, hex(0xa87046), hex(0x5c3a22), y - s * 0.2, y + s * 0.36, ink);
  cairo_move_to(cr, x - s * 0.16, y - s * 0.16);
  cairo_line_to(cr, x + s * 0.16, y - s * 0.16);
  strokeInk(cr, ink * 1.4, pal::gold);
  // The gem has half the pouch's size and its lower tip reaches y - 0.13 s, below the cord at y -
  // 0.16 s. It is painted last and therefore stands in front of the neck and the cord.
  gemGlyph(cr, x + s * 0.05, y - s * 0.28, s * 0.5, hex(0x3fd0ff), ink * 0.8);
}

void slimeGlyph(cairo_t* cr, double x, double y, double s, Rgb c, double ink) {
  smoothClosedPath(cr, {{x - s * 0.3, y + s * 0.22},
                        {x - s * 0.28, y - s * 0.05},
                        {x, y - s * 0.28},
                        {x + s * 0.28, y - s * 0.05},
                        {x + s * 0.3, y + s * 0.22}});
  inkedVertical(cr, lighter(c, 0.3), darker(c, 0.2), y - s * 0.28, y + s * 0.22, ink);
  for (int e = -1; e <= 1; e += 2) {
    cairo_arc(cr, x + e * s * 0.1, y, s * 0.045, 0, 2 * M_PI);
    inked(cr, pal::ink, 0);
  }
}

// ---- Icon builders ----------------------------------------------------------------------

using Glyph = std::function<void(cairo_t*, double x, double y, double s, double ink)>;

// A round stone badge with a bronze rim and a pictogram: the look of every menu button.
PictureRecipe menuIcon(const std::string& path, int size, Glyph glyph, Rgb face = kBadgeFace) {
  // The glyph and the face colour are captured by value, because the recipe is run after this call
  // has returned. For a size of 160 the badge radius is 76.8, the glyph's box is 124.8 and the ink
  // is 4.8. The corners of that box lie 0.55 of the size from the centre, outside the badge radius
  // of 0.48, so a pictogram has to leave its corners empty.
  return {path, size, size, [glyph, face](Canvas& c) {
            const double s = c.w, ink = inkFor(c);
            badge(c.cr, s / 2, s / 2, s * 0.48, face, kBadgeRim);
            glyph(c.cr, s / 2, s / 2, s * 0.78, ink);
          }};
}

// A lacquered plate, room in the middle for a caption.
void lacquerPlate(Canvas& c, Rgb face) {
  const double ink = inkFor(c);
  plate(c.cr, ink, ink, c.w - 2 * ink, c.h - 2 * ink, c.h * 0.28, face, kBadgeRim);
  for (int s = -1; s <= 1; s += 2) {
    // The studs keep a distance of 0.22 of the height from the ends, whatever the width, so long
    // and short plates have matching ends. On an 800 by 320 plate they sit at x = 70.4 and 729.6.
    double x = c.w / 2 + s * (c.w / 2 - c.h * 0.22);
    cairo_arc(c.cr, x, c.h / 2, c.h * 0.06, 0, 2 * M_PI);
    inked(c.cr, pal::gold, ink * 0.5);
  }
}

void lockRoom(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = 6;
  // The closed room: dark fog over the stone, an iron gate, chains and a padlock.
  cairo_rectangle(cr, 0, 0, w, h);
  // The fog thickens from 0.82 opacity in the middle to 0.94 towards the edges. It never becomes
  // fully opaque, so what lies under the picture still shows faintly.
  cairo_pattern_t* pat = cairo_pattern_create_radial(w / 2, h / 2, h * 0.1, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0.08, 0.06, 0.09, 0.82);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0.02, 0.02, 0.03, 0.94);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  // cairo_set_source took its own reference, so this releases ours. Without it the pattern would
  // leak.
  cairo_pattern_destroy(pat);
  // Nine bars result, from 0.08 w to 0.92 w in steps of 0.105 w, with the fifth at 0.5 w. That
  // keeps the gate symmetrical behind the lock.
  for (double x = w * 0.08; x < w; x += w * 0.105) {
    cairo_rectangle(cr, x - 9, h * 0.04, 18, h * 0.92);
    inkedLinear(cr, {x - 9, 0}, hex(0x5a5560), {x + 9, 0}, hex(0x25222a), ink * 0.7);
  }
  for (int i = 0; i < 3; ++i) {
    double y = h * (0.18 + 0.32 * i);
    cairo_rectangle(cr, w * 0.03, y - 10, w * 0.94, 20);
    inkedVertical(cr, hex(0x5a5560), hex(0x25222a), y - 10, y + 10, ink * 0.7);
    // The rivets repeat the start and the step of the upright bars so that they land on the
    // crossings. If one loop changes, the other has to follow.
    for (double x = w * 0.08; x < w; x += w * 0.105) {
      cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
      inked(cr, hex(0x8a8590), 2);
    }
  }
  // Chains across, meeting at the lock.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 9; ++i) {
      // t runs from 0 at the outer end of a chain to 1 at the middle. A link starts at 0.46 w from
      // the centre and 0.12 h down, and both chains end at (w / 2, 0.5 h). The sine term adds the
      // sag: at t = 0.5 it lowers the link by 0.06 h, from 0.31 h to 0.37 h.
      double t = i / 8.0;
      double x = w / 2 + side * (w * 0.46) * (1 - t),
             y = h * 0.12 + (h * 0.38) * t + std::sin(t * M_PI) * h * 0.06;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Neighbouring links differ by 1.2 radians, so they look threaded through each other. The
      // sign of side leans the two chains in different directions.
      cairo_rotate(cr, side * 0.6 + (i % 2) * 1.2);
      ellipsePath(cr, 0, 0, 22, 12);
      cairo_set_line_width(cr, 11);
      setColor(cr, pal::ink);
      // The ellipse is kept for a second, thinner stroke. Widths of 11 and 6 leave a dark edge of
      // 2.5 on both sides of the metal.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 6);
      setColor(cr, hex(0x9a9088));
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  const double lx = w / 2, ly = h * 0.56, lw = w * 0.17;
  cairo_new_path(cr);
  // From M_PI to 2 * M_PI the arc passes over the top, because y grows downwards. Its feet end at
  // ly - 0.35 lw, exactly the top edge of the body, which is drawn afterwards and closes the
  // joint.
  cairo_arc(cr, lx, ly - lw * 0.35, lw * 0.33, M_PI, 2 * M_PI);
  strokeInk(cr, lw * 0.22);
  cairo_arc(cr, lx, ly - lw * 0.35, lw * 0.33, M_PI, 2 * M_PI);
  strokeInk(cr, lw * 0.12, pal::steel);
  roundRectPath(cr, lx - lw / 2, ly - lw * 0.35, lw, lw * 0.85, lw * 0.12);
  inkedVertical(cr, pal::goldLight, pal::goldDark, ly - lw * 0.35, ly + lw * 0.5, ink);
  cairo_arc(cr, lx, ly + lw * 0.02, lw * 0.1, 0, 2 * M_PI);
  inked(cr, pal::ink, 0);
  // The wedge begins at 0.05 lw, inside the circle that ends at 0.12 lw, so the two dark shapes
  // merge into one keyhole.
  polygonPath(cr, {{lx - lw * 0.05, ly + lw * 0.05},
                   {lx + lw * 0.05, ly + lw * 0.05},
                   {lx + lw * 0.03, ly + lw * 0.3},
                   {lx - lw * 0.03, ly + lw * 0.3}});
  inked(cr, pal::ink, 0);
}

// Painted from the back: a red glow, the pedestal, its gold top and then the crystal. The
// crystal's lower tip is at 0.8 h, slightly under the centre of the gold ellipse at 0.78 h, so it
// appears to stand in it and not to float.
void core(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = 8, cx = w / 2;
  glow(cr, cx, h * 0.4, w * 0.5, hex(0xff4a6a), 0.55);
  // Pedestal.
  polygonPath(cr, {{cx - w * 0.36, h * 0.96},
                   {cx - w * 0.26, h * 0.78},
                   {cx + w * 0.26, h * 0.78},
                   {cx + w * 0.36, h * 0.96}});
  inkedVertical(cr, pal::stoneLight, pal::stoneDark, h * 0.78, h * 0.96, ink);
  ellipsePath(cr, cx, h * 0.78, w * 0.27, h * 0.04);
  inked(cr, pal::gold, ink * 0.7);
  // The crystal heart.
  std::vector<Pt> outer = {{cx, h * 0.05}, {cx + w * 0.26, h * 0.34}, {cx + w * 0.16, h * 0.72},
                           {cx, h * 0.8},  {cx - w * 0.16, h * 0.72}, {cx - w * 0.26, h * 0.34}};
  polygonPath(cr, outer);
  inkedLinear(cr, {cx - w * 0.3, h * 0.1}, hex(0xffb0c8), {cx + w * 0.3, h * 0.8}, hex(0x8a1040), ink);
  // The pale facet shares the crystal's top and bottom points. Its two side corners, at 0.38 h and
  // 0.4 h, are used again by the edge line below, so they have to be moved together.
  polygonPath(cr, {{cx, h * 0.05}, {cx + w * 0.06, h * 0.4}, {cx, h * 0.8}, {cx - w * 0.08, h * 0.38}});
  setColor(cr, pal::white, 0.35);
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.26, h * 0.34);
  cairo_line_to(cr, cx - w * 0.08, h * 0.38);
  cairo_line_to(cr, cx + w * 0.06, h * 0.4);
  cairo_line_to(cr, cx + w * 0.26, h * 0.34);
  strokeInk(cr, ink * 0.5, pal::ink, 0.8);
  // This glow comes after the edge lines and softens them, which makes the light seem to come from
  // inside the stone.
  glow(cr, cx - w * 0.02, h * 0.35, w * 0.16, pal::white, 0.7);
}

void rock(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = 7;
  ellipsePath(cr, w / 2, h * 0.88, w * 0.42, h * 0.07);
  setColor(cr, pal::black, 0.4);
  cairo_fill(cr);
  std::vector<Pt> pts = {{w * 0.1, h * 0.84}, {w * 0.07, h * 0.52}, {w * 0.22, h * 0.24}, {w * 0.45, h * 0.1},
                         {w * 0.7, h * 0.16}, {w * 0.9, h * 0.42},  {w * 0.93, h * 0.82}, {w * 0.5, h * 0.9}};
  smoothClosedPath(cr, pts);
  inkedRadial(cr, {w * 0.38, h * 0.3}, w * 0.7, hex(0x8a7d78), hex(0x3a3233), ink);
  // The outline is built a second time as a clip, so that facets, cracks and ore stay on the rock.
  // The dark facet, for one, has a corner at 0.95 h, below the outline's point at 0.9 h. The
  // matching restore removes the clip again.
  cairo_save(cr);
  smoothClosedPath(cr, pts);
  cairo_clip(cr);
  // Facets and ore veins.
  polygonPath(cr, {{w * 0.45, h * 0.1}, {w * 0.55, h * 0.45}, {w * 0.9, h * 0.42}, {w * 0.7, h * 0.16}});
  setColor(cr, pal::white, 0.1);
  cairo_fill(cr);
  polygonPath(cr, {{w * 0.55, h * 0.45}, {w * 0.93, h * 0.82}, {w * 0.5, h * 0.95}, {w * 0.3, h * 0.6}});
  setColor(cr, pal::black, 0.22);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.45, h * 0.1);
  cairo_line_to(cr, w * 0.55, h * 0.45);
  cairo_line_to(cr, w * 0.3, h * 0.6);
  cairo_line_to(cr, w * 0.07, h * 0.52);
  // A second sub-path in the same stroke. It starts from the corner where the cracks meet, so the
  // line branches without being drawn back over itself.
  cairo_move_to(cr, w * 0.55, h * 0.45);
  cairo_line_to(cr, w * 0.9, h * 0.42);
  strokeInk(cr, ink * 0.6, pal::ink, 0.7);
  const Rgb ores[] = {pal::gold, hex(0x5fd0ff), hex(0xff7ab0), pal::goldLight};
  // Seven nuggets cycle through four colours, so the first three colours appear twice and the last
  // once. Each nugget takes four random numbers in a fixed order: x, y, radius and star rotation.
  // Adding or reordering a draw changes the nuggets that follow.
  for (int i = 0; i < 7; ++i) {
    double x = c.rng.range(0.2, 0.8) * w, y = c.rng.range(0.25, 0.75) * h, r = c.rng.range(0.025, 0.05) * w;
    Rgb o = ores[i % 4];
    glow(cr, x, y, r * 2.5, o, 0.35);
    starPath(cr, x, y, r, r * 0.5, 5, c.rng.range(0, 1));
    inked(cr, o, ink * 0.35);
  }
  cairo_restore(cr);
  sheen(cr, w * 0.35, h * 0.28, w * 0.15, h * 0.07, 0.3);
}

// Both versions use the same outline, so the filled bar lies exactly over the empty one. The path
// is inset by half the ink to keep the full track's outline on the canvas: at a height of 64 the
// ink is 8.96 and the inset 4.48.
void hpBar(Canvas& c, bool fill) {
  cairo_t* cr = c.cr;
  const double ink = c.h * 0.14;
  roundRectPath(cr, ink / 2, ink / 2, c.w - ink, c.h - ink, c.h * 0.4);
  if (fill) {
    // Light enough that the game's tint can turn it green for the charge bar.
    inkedVertical(cr, hex(0xfff0b0), hex(0xffa23a), 0, c.h, ink * 0.6);
    sheen(cr, c.w / 2, c.h * 0.3, c.w * 0.45, c.h * 0.18, 0.6);
  } else {
    inkedVertical(cr, hex(0x151017), hex(0x3a3038), 0, c.h, ink);
  }
}

void fireball(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w;
  glow(cr, s * 0.55, s * 0.5, s * 0.48, pal::ember, 0.6);
  // Tail streaming to the right: it flies left, towards the katana.
  smoothClosedPath(cr, {{s * 0.18, s * 0.5},
                        {s * 0.45, s * 0.25},
                        {s * 0.95, s * 0.38},
                        {s * 0.7, s * 0.5},
                        {s * 0.95, s * 0.64},
                        {s * 0.45, s * 0.75}});
  inkedLinear(cr, {s * 0.2, 0}, pal::flame, {s * 0.95, 0}, hex(0xc0281a), s * 0.025);
  // The white-hot head spans 0.18 s to 0.58 s, so its left edge meets the tip of the flame body.
  // It is drawn last to lie over the flame.
  cairo_arc(cr, s * 0.38, s * 0.5, s * 0.2, 0, 2 * M_PI);
  inkedRadial(cr, {s * 0.33, s * 0.45}, s * 0.24, pal::white, pal::torch, s * 0.02);
}

void moveRing(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w, ink = inkFor(c);
  // The disc has an opacity of 0.18 and the ring 0.75, so the scene under this control remains
  // visible. The path is preserved because the fill and the ring share the same circle.
  cairo_arc(cr, s / 2, s / 2, s * 0.42, 0, 2 * M_PI);
  setColor(cr, pal::white, 0.18);
  cairo_fill_preserve(cr);
  strokeInk(cr, s * 0.04, pal::white, 0.75);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_save(cr);
    // Each arrow is moved out to 0.3 s and then turned by the same angle, so its tip, at 0.08 s
    // along the local x axis, points away from the centre. The tip ends at 0.38 s, short of the
    // ring's inner edge at 0.4 s.
    cairo_translate(cr, s / 2 + std::cos(a) * s * 0.3, s / 2 + std::sin(a) * s * 0.3);
    cairo_rotate(cr, a);
    polygonPath(cr, {{s * 0.08, 0}, {-s * 0.05, -s * 0.08}, {-s * 0.05, s * 0.08}});
    inked(cr, pal::white, ink * 0.6, 0.9);
    cairo_restore(cr);
  }
  cairo_arc(cr, s / 2, s / 2, s * 0.12, 0, 2 * M_PI);
  inked(cr, pal::gold, ink * 0.7, 0.9);
}

void selectFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  const double ink = c.h * 0.05;
  // The same frame is stroked three times from wide to narrow: a faint halo of 3.2 ink, a line of
  // 1.6 and a gold core of 0.9. The reverse order would bury the gold. The inside is not filled,
  // so whatever is selected shows through.
  for (int pass = 0; pass < 3; ++pass) {
    roundRectPath(cr, ink * 1.5, ink * 1.5, c.w - ink * 3, c.h - ink * 3, c.h * 0.12);
    if (pass == 0)
      strokeInk(cr, ink * 3.2, pal::torch, 0.35);
    else if (pass == 1)
      strokeInk(cr, ink * 1.6);
    else
      strokeInk(cr, ink * 0.9, pal::goldLight);
  }
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 0; sy < 2; ++sy) {
      double x = sx ? c.w - ink * 1.5 : ink * 1.5, y = sy ? c.h - ink * 1.5 : ink * 1.5;
      starPath(cr, x, y, ink * 2.2, ink * 0.7, 4, 0);
      inked(cr, pal::goldLight, ink * 0.4);
    }
}

void shelfBoard(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = h * 0.025;
  roundRectPath(cr, ink, ink, w - 2 * ink, h - 2 * ink, h * 0.08);
  inkedVertical(cr, hex(0x5a3a22), hex(0x2e1c12), 0, h, ink * 1.5);
  // The clip keeps the planks and the warm glow inside the inner panel, although both are drawn
  // over the full width and height.
  cairo_save(cr);
  roundRectPath(cr, h * 0.07, h * 0.07, w - h * 0.14, h - h * 0.14, h * 0.05);
  cairo_clip(cr);
  woodPlanks(cr, c.rng, 0, 0, w, h, 3, hex(0x3c2618), false);
  glow(cr, w * 0.5, h * 0.45, w * 0.45, pal::torch, 0.14);
  cairo_restore(cr);
  // The panel's edge is stroked after the clip has been lifted. Inside the clip the outer half of
  // the line would be cut off.
  roundRectPath(cr, h * 0.07, h * 0.07, w - h * 0.14, h - h * 0.14, h * 0.05);
  strokeInk(cr, ink * 0.8, hex(0x8a5a30));
  // Two rack pegs hang from the top rail, nailed through it: the rows' texts run below them.
  for (int s = 0; s < 2; ++s) {
    double x = w * (s ? 0.82 : 0.2);
    // A shadow with the peg's own shape, shifted down by 0.02 h, which is about 8 pixels on the
    // 414 pixel board. It goes first so that the peg covers most of it.
    roundRectPath(cr, x - h * 0.045, h * 0.05, h * 0.09, h * 0.17, h * 0.04);
    setColor(cr, pal::ink, 0.35);
    cairo_fill(cr);
    roundRectPath(cr, x - h * 0.045, h * 0.03, h * 0.09, h * 0.17, h * 0.04);
    inkedVertical(cr, hex(0x9a6a3a), hex(0x4a2e18), h * 0.03, h * 0.2, ink * 0.7);
    cairo_arc(cr, x, h * 0.08, h * 0.022, 0, 2 * M_PI);
    inked(cr, pal::gold, ink * 0.4);
  }
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 0; sy < 2; ++sy) {
      // Both offsets are taken from the height, so a stud is equally far from the side and from
      // the top or bottom, however wide the board is.
      cairo_arc(cr, sx ? w - h * 0.13 : h * 0.13, sy ? h * 0.87 : h * 0.13, h * 0.035, 0, 2 * M_PI);
      inked(cr, pal::gold, ink * 0.6);
    }
}

void questTray(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = h * 0.04;
  // Plain in the middle: the quest's text runs from the left edge, its claim button sits at the right.
  roundRectPath(cr, ink, ink, w - 2 * ink, h - 2 * ink, h * 0.15);
  inkedVertical(cr, hex(0x3e3440), hex(0x211b24), 0, h, ink * 1.2);
  roundRectPath(cr, h * 0.1, h * 0.1, w - h * 0.2, h - h * 0.2, h * 0.1);
  strokeInk(cr, ink * 0.6, hex(0x8a6a3a));
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 0; sy < 2; ++sy) {
      // The studs sit on the square corners of the inner line and hide the middle of its rounded
      // bends. At a height of 256 a bend passes 10.6 pixels from the corner, within the stud's
      // radius of 12.8.
      cairo_arc(cr, sx ? w - h * 0.1 : h * 0.1, sy ? h * 0.9 : h * 0.1, h * 0.05, 0, 2 * M_PI);
      inked(cr, pal::gold, ink * 0.5);
    }
}

void loadingWheel(Canvas& c) {
  cairo_t* cr = c.cr;
  const double s = c.w, ink = inkFor(c);
  // A guard-shaped wheel with four openings, so its turning shows.
  cairo_arc(cr, s / 2, s / 2, s * 0.45, 0, 2 * M_PI);
  inkedLinear(cr, {0, 0}, pal::goldLight, {s, s}, pal::goldDark, ink);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2 + M_PI / 4;
    cairo_save(cr);
    cairo_translate(cr, s / 2 + std::cos(a) * s * 0.27, s / 2 + std::sin(a) * s * 0.27);
    // The extra quarter turn lays the long axis of the opening along the rim instead of along the
    // spoke. The openings stand on the diagonals, between the hub at 0.1 s and the edge at 0.45 s.
    cairo_rotate(cr, a + M_PI / 2);
    ellipsePath(cr, 0, 0, s * 0.1, s * 0.055);
    inked(cr, pal::ink, 0);
    cairo_restore(cr);
  }
  cairo_arc(cr, s / 2, s / 2, s * 0.1, 0, 2 * M_PI);
  inked(cr, pal::ink, 0);
}

void overlayHard(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = inkFor(c);
  // Steel corner braces and crossed blades at both ends; the middle stays clear for the caption.
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 0; sy < 2; ++sy) {
      // dx and dy point from the corner towards the inside, so one polygon serves all four
      // corners. On an 800 by 320 canvas an arm is 144 long, and the two upright arms at one end
      // leave 12.8 between them.
      double x = sx ? w - ink : ink, y = sy ? h - ink : ink, dx = sx ? -1 : 1, dy = sy ? -1 : 1;
      polygonPath(cr, {{x, y},
                       {x + dx * h * 0.45, y},
                       {x + dx * h * 0.45, y + dy * h * 0.12},
                       {x + dx * h * 0.12, y + dy * h * 0.12},
                       {x + dx * h * 0.12, y + dy * h * 0.45},
                       {x, y + dy * h * 0.45}});
      inkedLinear(cr, {x, y}, pal::steelLight, {x + dx * h * 0.4, y + dy * h * 0.4}, pal::steelDark,
                  ink * 0.7);
      cairo_arc(cr, x + dx * h * 0.07, y + dy * h * 0.07, h * 0.03, 0, 2 * M_PI);
      inked(cr, pal::ink, 0);
    }
  for (int sx = 0; sx < 2; ++sx) {
    double x = sx ? w - h * 0.55 : h * 0.55;
    // The two angles are mirror images, so the blades cross at x. With h = 320 the crossings are
    // at 176 and 624, and a blade 240 long reaches about 75 sideways from there, which leaves the
    // centre free.
    miniKatana(cr, "img/kata/normal/40.png", x, h / 2, h * 0.75, 0.9);
    miniKatana(cr, "img/kata/normal/77.png", x, h / 2, h * 0.75, M_PI - 0.9);
  }
}

void overlayHell(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, ink = inkFor(c);
  glow(cr, w / 2, h / 2, w * 0.55, pal::ember, 0.2);
  // Tongues of fire rise from the bottom rim and lick round both ends; horns at the corners.
  // Small flames along the bottom rim only, so the caption in the middle stays clear.
  for (int i = 0; i < 11; ++i) {
    // Eleven flames stand at steps of 0.08 w from 0.1 w to 0.9 w. Their sizes vary between 0.2 h
    // and 0.28 h, so the row does not look stamped. On 800 by 320 they are 64 apart and 64 to 89.6
    // in size.
    const double x = w * (0.1 + 0.08 * i), s = h * c.rng.range(0.2, 0.28);
    flame(cr, x, h - ink - s * 0.3, s, ink * 0.45);
  }
  for (int sx = 0; sx < 2; ++sx) {
    const double x = sx ? w - h * 0.12 : h * 0.12;
    flame(cr, x, h * 0.6, h * 0.42, ink * 0.5);
    // d points outwards here, to the right at the right end and to the left at the left end. The
    // horns therefore mirror each other and their tips lean towards the nearer corner.
    const double d = sx ? 1 : -1, hx = sx ? w - h * 0.3 : h * 0.3;
    smoothClosedPath(cr, {{hx - d * h * 0.12, h * 0.3},
                          {hx + d * h * 0.02, h * 0.02},
                          {hx + d * h * 0.2, h * 0.04},
                          {hx + d * h * 0.04, h * 0.32}});
    inkedVertical(cr, pal::bone, hex(0x6a4a3a), 0, h * 0.35, ink * 0.8);
  }
}

Glyph slimeWithMark(Rgb colour, bool coinMark) {
  // The captures are copies, since the returned function is kept in a recipe and runs long after
  // the arguments are gone. The slime is shrunk to 0.75 s and pushed to the lower left to make
  // room for the mark and the rising arrow at the upper right.
  return [colour, coinMark](cairo_t* cr, double x, double y, double s, double ink) {
    slimeGlyph(cr, x - s * 0.12, y + s * 0.12, s * 0.75, colour, ink);
    if (coinMark) {
      coin(cr, x + s * 0.22, y - s * 0.18, s * 0.16);
    } else {
      starPath(cr, x + s * 0.2, y - s * 0.18, s * 0.2, s * 0.08, 6, 0.2);
      inked(cr, hex(0xff4a3a), ink * 0.6);
    }
    arrowGlyph(cr, x + s * 0.22, y - s * 0.35, s * 0.3, -M_PI / 2, pal::white, ink * 0.6);
  };
}

}  // namespace

// The program's own icon (window, menu entry): a forged katana across an ember glow, at the sizes
// desktops look for.
void addAppIcons(Pictures& out) {
  // One recipe per size, so badge and glow are painted for that size instead of being scaled from
  // a single picture. The file name carries the size.
  for (int size : {32, 48, 64, 128, 256})
    out.push_back(menuIcon("img/app/tamahagane-" + std::to_string(size) + ".png", size,
                           [](cairo_t* cr, double x, double y, double s, double) {
                             glow(cr, x, y, s * 0.45, pal::ember, 0.6);
                             // The blade is longer than the glyph's box but still fits the badge:
                             // 1.1 times 0.78 makes 0.858 of the icon's size, so half of it is
                             // 0.429 against a badge radius of 0.48.
                             miniKatana(cr, "img/kata/best/1.png", x, y, s * 1.1, -M_PI / 4);
                           }));
}

void addIcons(Pictures& out) {
  // Nothing is painted here; the calls only append recipes. The paths act as keys as well: the
  // help pages embed pictures such as img/icon/btSmith.png and img/icon/coin.png by the same
  // strings, so a renamed path has to be changed there too.
  addAppIcons(out);
  const int menu = 160;
  out.push_back(
      menuIcon("img/icon/btmine.png", menu, [](cairo_t* cr, double x, double y, double s, double ink) {
        // The mound is painted first, then the gem set into it, then the pickaxe over both.
        smoothClosedPath(cr, {{x - s * 0.4, y + s * 0.35},
                              {x - s * 0.3, y + s * 0.05},
                              {x, y - s * 0.02},
                              {x + s * 0.35, y + s * 0.1},
                              {x + s * 0.42, y + s * 0.35}});
        inkedVertical(cr, pal::stoneLight, pal::stoneDark, y, y + s * 0.35, ink);
        gemGlyph(cr, x - s * 0.1, y + s * 0.2, s * 0.3, hex(0x5fd0ff), ink * 0.6);
        pickaxe(cr, x + s * 0.05, y - s * 0.08, s * 0.7, ink);
      }));
  out.push_back(
      menuIcon("img/icon/btSmith.png", menu, [](cairo_t* cr, double x, double y, double s, double ink) {
        glow(cr, x, y + s * 0.05, s * 0.4, pal::ember, 0.5);
        anvil(cr, x, y + s * 0.12, s * 0.9, ink);
        hammer(cr, x + s * 0.12, y - s * 0.12, s * 0.6, ink, 0.7);
        starPath(cr, x - s * 0.1, y - s * 0.08, s * 0.1, s * 0.04, 5, 0);
        inked(cr, pal::flame, 0);
      }));
  out.push_back(menuIcon("img/icon/btKata.png", menu, [](cairo_t* cr, double x, double y, double s, double) {
    miniKatana(cr, "img/kata/normal/21.png", x, y - s * 0.14, s * 1.05, -0.15);
    miniKatana(cr, "img/kata/normal/64.png", x, y + s * 0.14, s * 1.05, -0.15);
  }));
  out.push_back(
      menuIcon("img/icon/btUpdate.png", menu, [](cairo_t* cr, double x, double y, double s, double ink) {
        gearPath(cr, x - s * 0.08, y + s * 0.08, s * 0.3, 8);
        // The fill rule belongs to the cairo context and outlasts the gear, so it is set back
        // afterwards. Otherwise the arrow and whatever else is painted on this canvas would be
        // filled by the even-odd rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        inkedVertical(cr, pal::steelLight, pal::steelDark, y - s * 0.2, y + s * 0.4, ink);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        arrowGlyph(cr, x + s * 0.18, y - s * 0.12, s * 0.55, -M_PI / 2, hex(0x6fdc5a), ink);
      }));
  // pouch already has the Glyph signature and is passed as it is. Pictograms that take an extra
  // angle or colour need a lambda to supply it.
  out.push_back(menuIcon("img/icon/btBag.png", menu, pouch));
  out.push_back(
      menuIcon("img/icon/btQuest.png", menu, [](cairo_t* cr, double x, double y, double s, double ink) {
        scroll(cr, x - s * 0.05, y, s * 0.85, ink);
        checkMark(cr, x + s * 0.12, y + s * 0.1, s * 0.45, hex(0x6fdc5a));
      }));
  out.push_back(menuIcon("img/icon/btDungeon.png", menu, towerGlyph));
  out.push_back(menuIcon("img/icon/btLibary.png", menu, book));
  out.push_back(
      menuIcon("img/icon/btSetting.png", menu, [](cairo_t* cr, double x, double y, double s, double ink) {
        // Nine teeth give 36 points, 10 degrees apart. Filling and outlining happen in the single
        // call below, while the even-odd rule is set.
        gearPath(cr, x, y, s * 0.38, 9);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        inkedLinear(cr, {x - s * 0.4, y - s * 0.4}, pal::steelLight, {x + s * 0.4, y + s * 0.4},
                    pal::steelDark, ink);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      }));
  out.push_back(menuIcon("img/icon/btEffect.png", menu, sunGlyph));
  out.push_back({"img/icon/btStart.png", 224, 224, [](Canvas& c) {
                   const double s = c.w, ink = inkFor(c);
                   glow(c.cr, s / 2, s / 2, s * 0.5, pal::ember, 0.5);
                   badge(c.cr, s / 2, s / 2, s * 0.45, kLacquer, pal::gold);
                   miniKatana(c.cr, "img/kata/best/5.png", s / 2, s / 2, s * 0.78, -M_PI / 4);
                   // A turn of 225 degrees puts this picture on the other diagonal with its right
                   // end at the upper left. The first one has its right end at the upper right, so
                   // the two cross symmetrically.
                   miniKatana(c.cr, "img/kata/best/9.png", s / 2, s / 2, s * 0.78, M_PI + M_PI / 4);
                   sparkleStar(c.cr, s / 2, s / 2, s * 0.12);
                   (void)ink;
                 }});

  out.push_back({"img/icon/btmenu.png", 1280, 320, [](Canvas& c) { lacquerPlate(c, hex(0x2b2430)); }});
  // Dark enough that captions in white, yellow, green or red all read on it.
  out.push_back({"img/icon/btBt.png", 800, 320, [](Canvas& c) { lacquerPlate(c, hex(0x3a2026)); }});
  out.push_back({"img/icon/btcm1.png", 800, 320, overlayHard});
  out.push_back({"img/icon/btcm2.png", 800, 320, overlayHell});
  out.push_back({"img/icon/btQbt.png", 432, 246, [](Canvas& c) { lacquerPlate(c, kGreen); }});
  out.push_back({"img/icon/btArrB.png", 192, 192, [](Canvas& c) {
                   badge(c.cr, c.w / 2, c.h / 2, c.w * 0.47, kBadgeFace, kBadgeRim);
                   arrowGlyph(c.cr, c.w / 2, c.h / 2, c.w * 0.7, M_PI, pal::paper, inkFor(c));
                 }});
  out.push_back({"img/icon/btArr.png", 320, 192, [](Canvas& c) {
                   const double ink = inkFor(c), w = c.w, h = c.h;
                   // The tip stops 1.5 ink before the edge of the canvas to leave room for the
                   // outline, which is 1.3 ink wide. The inner gold line repeats the shape with
                   // its tip at 5 ink.
                   polygonPath(c.cr, {{ink, h * 0.12},
                                      {w * 0.72, h * 0.12},
                                      {w - ink * 1.5, h / 2},
                                      {w * 0.72, h * 0.88},
                                      {ink, h * 0.88}});
                   inkedVertical(c.cr, lighter(kGreen, 0.25), darker(kGreen, 0.35), 0, h, ink * 1.3);
                   polygonPath(c.cr, {{ink * 4, h * 0.24},
                                      {w * 0.68, h * 0.24},
                                      {w - ink * 5, h / 2},
                                      {w * 0.68, h * 0.76},
                                      {ink * 4, h * 0.76}});
                   strokeInk(c.cr, ink * 0.6, pal::goldLight, 0.7);
                 }});
  out.push_back({"img/icon/btUp.png", 192, 192, [](Canvas& c) {
                   badge(c.cr, c.w / 2, c.h / 2, c.w * 0.47, kGreen, pal::gold);
                   arrowGlyph(c.cr, c.w / 2, c.h / 2, c.w * 0.7, -M_PI / 2, pal::goldLight, inkFor(c));
                 }});
  out.push_back({"img/icon/btKataShelf.png", 1536, 414, shelfBoard});
  out.push_back({"img/icon/btQtray.png", 1536, 256, questTray});
  out.push_back({"img/icon/btSelect.png", 1024, 276, selectFrame});
  // The size comes from the layout, not from a literal. The help pages cut a room out of the map
  // with the same kLockH, so the lock and the rooms change together.
  out.push_back({"img/icon/btlock.png", kLockW, kLockH, lockRoom});
  out.push_back({"img/icon/btCore.png", 512, 600, core});
  // An empty recipe: the picture exists under its path and keeps the canvas just as it was handed
  // over.
  out.push_back({"img/icon/inviB.png", 32, 32, [](Canvas&) {}});
  out.push_back({"img/icon/btHp1.png", 512, 64, [](Canvas& c) { hpBar(c, true); }});
  out.push_back({"img/icon/btHp2.png", 512, 64, [](Canvas& c) { hpBar(c, false); }});
  out.push_back({"img/icon/fBall.png", 192, 192, fireball});
  out.push_back({"img/icon/btHit.png", 288, 288, [](Canvas& c) {
                   const double s = c.w;
                   badge(c.cr, s / 2, s / 2, s * 0.47, kLacquer, pal::gold);
                   // Three swing trails share a centre at the lower left, with radii of 0.42 s,
                   // 0.48 s and 0.54 s. Their opacity falls from 0.8 to 0.4 going outwards, and
                   // the katana is laid over them.
                   for (int i = 0; i < 3; ++i) {
                     cairo_new_path(c.cr);
                     cairo_arc(c.cr, s * 0.3, s * 0.75, s * (0.42 + 0.06 * i), -1.35, -0.2);
                     strokeInk(c.cr, s * 0.03, pal::white, 0.8 - 0.2 * i);
                   }
                   miniKatana(c.cr, "img/kata/best/30.png", s / 2, s / 2, s * 0.82, -M_PI / 4);
                 }});
  out.push_back({"img/icon/btMove.png", 192, 192, moveRing});
  out.push_back(
      menuIcon("img/icon/bthow.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
        for (int pass = 0; pass < 2; ++pass) {
          cairo_new_path(cr);
          // The hook starts at the left, passes over the top and ends 54 degrees beyond the
          // right-hand side. cairo_line_to continues from that end to the stem, so hook and stem
          // are one line with no seam.
          cairo_arc(cr, x, y - s * 0.14, s * 0.2, M_PI * 1.0, M_PI * 2.3);
          cairo_line_to(cr, x, y + s * 0.12);
          strokeInk(cr, pass ? s * 0.1 : s * 0.17, pass ? pal::goldLight : pal::ink);
        }
        cairo_arc(cr, x, y + s * 0.3, s * 0.07, 0, 2 * M_PI);
        inked(cr, pal::goldLight, ink);
      }));
  out.push_back(menuIcon("img/icon/mOn.png", 256, note));
  out.push_back(menuIcon("img/icon/mOff.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
    note(cr, x, y, s, ink);
    offSlash(cr, x, y, s);
  }));
  out.push_back(menuIcon("img/icon/sOn.png", 256, speaker));
  out.push_back(menuIcon("img/icon/sOff.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
    speaker(cr, x, y, s, ink);
    offSlash(cr, x, y, s);
  }));
  out.push_back(menuIcon("img/icon/btCoinOff.png", 256, slimeWithMark(hex(0x7ad0ff), true)));
  out.push_back(menuIcon("img/icon/btDameOff.png", 256, slimeWithMark(hex(0xff8a6a), false)));
  out.push_back(
      menuIcon("img/icon/btRestart.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
        circularArrow(cr, x, y, s * 0.28, pal::paper, ink);
        // The sun fits inside the ring: its rays reach about 0.16 s, while the ring's inner edge
        // lies near 0.23 s.
        sunGlyph(cr, x, y, s * 0.35, ink * 0.6);
      }));
  out.push_back(
      menuIcon("img/icon/btLike.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
        starPath(cr, x, y + s * 0.03, s * 0.42, s * 0.18, 5, 0);
        inkedLinear(cr, {x - s * 0.4, y - s * 0.4}, pal::goldLight, {x + s * 0.4, y + s * 0.4}, pal::goldDark,
                    ink);
      }));
  out.push_back(
      menuIcon("img/icon/btMore.png", 256, [](cairo_t* cr, double x, double y, double s, double ink) {
        for (int i = 0; i < 4; ++i) {
          // The remainder of i picks the column and the quotient the row. Tiles of 0.3 s start at
          // -0.35 s and 0.05 s, which leaves a gap of 0.1 s and centres the block. The green tile,
          // i = 3, is at the lower right.
          double px = x + ((i % 2) ? 0.05 : -0.35) * s, py = y + ((i / 2) ? 0.05 : -0.35) * s;
          roundRectPath(cr, px, py, s * 0.3, s * 0.3, s * 0.06);
          inked(cr, i == 3 ? hex(0x6fdc5a) : pal::paper, ink);
        }
      }));
  out.push_back({"img/icon/btBtM.png", 410, 303, rock});
  out.push_back(menuIcon("img/icon/btRf.png", 192, [](cairo_t* cr, double x, double y, double s, double ink) {
    circularArrow(cr, x, y, s * 0.3, hex(0x6fdc5a), ink);
  }));
  out.push_back(
      menuIcon("img/icon/btBonusRf.png", 192, [](cairo_t* cr, double x, double y, double s, double ink) {
        circularArrow(cr, x, y, s * 0.3, pal::gold, ink);
        polygonPath(cr, {{x - s * 0.08, y - s * 0.13}, {x + s * 0.15, y}, {x - s * 0.08, y + s * 0.13}});
        inked(cr, pal::white, ink * 0.6);
      }));
  out.push_back(menuIcon(
      "img/icon/btAdd.png", 160,
      [](cairo_t* cr, double x, double y, double s, double ink) {
        // A zigzag bolt of six corners. This icon also replaces the default badge face with green,
        // through the last argument of menuIcon.
        polygonPath(cr, {{x + s * 0.05, y - s * 0.42},
                         {x - s * 0.22, y + s * 0.05},
                         {x - s * 0.02, y + s * 0.05},
                         {x - s * 0.1, y + s * 0.42},
                         {x + s * 0.22, y - s * 0.08},
                         {x + s * 0.02, y - s * 0.08}});
        inked(cr, hex(0x50fafa), ink);
      },
      kGreen));
  out.push_back(
      menuIcon("img/icon/btCombine.png", 192, [](cairo_t* cr, double x, double y, double s, double ink) {
        // These are the red, green and blue base colours of the gem pictures in gems.cpp, written
        // out again, so a change there has to be repeated here.
        const Rgb cs[] = {hex(0xe3313d), hex(0x36c75a), hex(0x3a7bff)};
        for (int i = 0; i < 3; ++i) {
          double a = -M_PI / 2 + i * 2 * M_PI / 3;
          cairo_new_path(cr);
          // The gems stand 120 degrees, or 2.09 radians, apart. An arc covers 0.5 to 1.7 radians
          // after its own gem and stops 0.39 before the next. A gem's half width of 0.114 s takes
          // about 0.38 radians at this radius, so the arcs stay clear of the stones.
          cairo_arc(cr, x, y, s * 0.3, a + 0.5, a + 1.7);
          strokeInk(cr, s * 0.06, pal::goldLight, 0.9);
          gemGlyph(cr, x + s * 0.3 * std::cos(a), y + s * 0.3 * std::sin(a), s * 0.38, cs[i], ink * 0.7);
        }
        sparkleStar(cr, x, y, s * 0.14);
      }));
  out.push_back({"img/icon/btCraftF.png", 512, 256, [](Canvas& c) {
                   lacquerPlate(c, hex(0x3a3038));
                   // The anvil and hammer are sized by the height of the plate. They come after
                   // lacquerPlate, which would otherwise cover them.
                   anvil(c.cr, c.w * 0.5, c.h * 0.58, c.h * 0.9, inkFor(c));
                   hammer(c.cr, c.w * 0.62, c.h * 0.38, c.h * 0.6, inkFor(c), 0.8);
                 }});
  out.push_back({"img/icon/coin.png", 128, 128, [](Canvas& c) { coin(c.cr, c.w / 2, c.h / 2, c.w * 0.45); }});
  out.push_back({"img/load/btLoad.png", 160, 160, loadingWheel});
}

}  // namespace assetgen
