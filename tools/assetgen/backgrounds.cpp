// Full-screen pictures: the title banner and loading backdrop, the hall where the tower and the
// mine are played, the panel and shelf backgrounds, and the two veils (80 % black and clear).
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"
#include "layout.h"

namespace assetgen {
namespace {

// A stone hall: a wall with torches above a tiled floor in perspective.
void hall(Canvas& c, double horizon, int torches) {
  // The horizon is a y position in pixels, not a fraction: towerHall passes c.h * 0.55 and banner
  // h * 0.72. The layers go on from back to front, so moving a step changes what it hides.
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  stoneBlocks(cr, c.rng, 0, 0, w, horizon, w / 11, h / 13, mix(pal::stoneDark, pal::stone, 0.55), h * 0.008);
  // The vault above is lost in darkness.
  cairo_rectangle(cr, 0, 0, w, horizon);
  // The darkness has an alpha of 0.75 at the top, falls to 0.1 at six tenths of the wall and rises
  // to 0.3 at the horizon. At the torches' height, 0.45 of the wall, that leaves about 0.26.
  cairo_pattern_t* dark = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgba(dark, 0, 0.03, 0.02, 0.04, 0.75);
  cairo_pattern_add_color_stop_rgba(dark, 0.6, 0.03, 0.02, 0.04, 0.1);
  cairo_pattern_add_color_stop_rgba(dark, 1, 0.03, 0.02, 0.04, 0.3);
  cairo_set_source(cr, dark);
  cairo_fill(cr);
  // The context took its own reference to the pattern when it became the source, so this gives
  // back the one held here.
  cairo_pattern_destroy(dark);
  // Floor: rows get taller towards the viewer.
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  inkedVertical(cr, darker(pal::floor, 0.35), pal::floor, horizon, h, 0);
  // The first row takes 8 % of the floor's depth and each later row is a quarter taller, so lines
  // fall at 0, 8, 18, 30.5, 46, 66 and 90 % of the way down, and the next would lie below the
  // picture.
  double y = horizon, step = (h - horizon) * 0.08;
  while (y < h) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    strokeInk(cr, h * 0.004, pal::ink, 0.6);
    y += step;
    step *= 1.25;
  }
  // Joints are 0.04 w apart at the horizon and 0.16 w apart at the bottom edge, which gives the
  // perspective. The outermost lines end 1.92 w from the middle, far outside the picture, because
  // the bottom corners would stay bare without them.
  for (int i = -12; i <= 12; ++i) {
    cairo_move_to(cr, w / 2 + i * w * 0.04, horizon);
    cairo_line_to(cr, w / 2 + i * w * 0.16, h);
    strokeInk(cr, h * 0.004, pal::ink, 0.5);
  }
  // A dark plinth where wall meets floor.
  cairo_rectangle(cr, 0, horizon - h * 0.02, w, h * 0.035);
  // The plinth reaches from 0.02 h above the horizon to 0.015 h below it, so it covers the seam
  // and the upper ends of the floor joints.
  inkedVertical(cr, pal::stoneDark, pal::stoneDeep, horizon - h * 0.02, horizon + h * 0.015, 0);
  for (int i = 0; i < torches; ++i) {
    // Each torch stands in the middle of its own equal column: four of them fall at 1/8, 3/8, 5/8
    // and 7/8 of the width.
    double x = w * (i + 0.5) / torches, ty = horizon * 0.45;
    torchLight(cr, x, ty, h * 0.35, 1.0);
    roundRectPath(cr, x - w * 0.008, ty, w * 0.016, h * 0.08, w * 0.004);
    inked(cr, pal::woodDark, h * 0.004);
    polygonPath(cr, {{x - w * 0.018, ty},
                     {x + w * 0.018, ty},
                     {x + w * 0.01, ty + h * 0.025},
                     {x - w * 0.01, ty + h * 0.025}});
    inked(cr, pal::steelDark, h * 0.004);
    flame(cr, x, ty - h * 0.03, h * 0.08, h * 0.003);
    // The torch also lights the floor below it.
    glow(cr, x, horizon + h * 0.05, h * 0.3, pal::torch, 0.12);
  }
  // Callers draw their own things after this, so towerHall's banners are not darkened by it, while
  // banner applies a second vignette over the whole picture.
  vignette(cr, w, h, 0.65);
}

void towerHall(Canvas& c) {
  hall(c, c.h * 0.55, 4);
  // Banners between the torches.
  for (int i = 0; i < 3; ++i) {
    // With three banners the positions are 1/4, 1/2 and 3/4 of the width, midway between hall's
    // four torches; changing the torch count there means changing this too.
    double x = c.w * (i + 1) / 4.0, top = c.h * 0.06;
    polygonPath(c.cr, {{x - c.w * 0.035, top},
                       {x + c.w * 0.035, top},
                       {x + c.w * 0.035, c.h * 0.36},
                       {x, c.h * 0.4},
                       {x - c.w * 0.035, c.h * 0.36}});
    inkedVertical(c.cr, pal::crimson, pal::blood, top, c.h * 0.4, c.h * 0.005);
    cairo_arc(c.cr, x, c.h * 0.2, c.w * 0.02, 0, 2 * M_PI);
    inked(c.cr, pal::gold, c.h * 0.004);
  }
  // Grain works on the pixels of the surface rather than through the context, so it comes after
  // the drawing. Under embedPicture the surface handed over here is null.
  grain(c.surface, c.rng, 0.03);
}

// Overlapping wave scales, an old pattern, drawn faintly over panels.
void waves(cairo_t* cr, double x0, double y0, double w, double h, double r, Rgb colour, double alpha) {
  // The loops below run past the rectangle so that its edges are filled too; the clip cuts off the
  // excess and the restore at the end lifts it.
  cairo_save(cr);
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_clip(cr);
  int row = 0;
  // Each scale is the upper half of a disc standing on y. Rows are half a radius apart and odd
  // rows shift sideways by r, so a row covers the lower half of the one before. The radius must be
  // above zero, or neither loop would advance.
  for (double y = y0; y < y0 + h + r; y += r * 0.5, ++row) {
    for (double x = x0 + ((row % 2) ? r : 0); x < x0 + w + r; x += 2 * r) {
      // The largest arc goes first, then those of 2/3 and 1/3 of the radius on top; the middle one
      // takes the darker colour, which makes the bands.
      for (int k = 3; k >= 1; --k) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * k / 3.0, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColor(cr, k % 2 ? colour : darker(colour, 0.25), alpha);
        cairo_fill_preserve(cr);
        strokeInk(cr, r * 0.04, pal::ink, alpha);
      }
    }
  }
  cairo_restore(cr);
}

void ornateFrame(cairo_t* cr, double x, double y, double w, double h, double t) {
  // Three strokes of falling width share one outline: ink at 0.9 t, dark gold at 0.5 t and light
  // gold at 0.18 t. An ink border 0.2 t wide therefore stays visible on either side of the gold.
  roundRectPath(cr, x, y, w, h, t);
  strokeInk(cr, t * 0.9);
  roundRectPath(cr, x, y, w, h, t);
  strokeInk(cr, t * 0.5, pal::goldDark);
  roundRectPath(cr, x, y, w, h, t);
  strokeInk(cr, t * 0.18, pal::goldLight);
  for (int sx = 0; sx < 2; ++sx)
    for (int sy = 0; sy < 2; ++sy) {
      double cx = sx ? x + w : x, cy = sy ? y + h : y;
      // The corner stars reach up to 1.8 t from the corner, so the frame needs a margin. In
      // panelBackground that is 0.0324 h against an inset of 0.035 h from the top.
      starPath(cr, cx, cy, t * 1.8, t * 0.7, 4, M_PI / 4);
      inked(cr, pal::gold, t * 0.2);
      cairo_arc(cr, cx, cy, t * 0.45, 0, 2 * M_PI);
      inked(cr, pal::crimson, t * 0.15);
    }
}

void panelBackground(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  cairo_rectangle(cr, 0, 0, w, h);
  inkedRadial(cr, {w / 2, h * 0.45}, w * 0.65, hex(0x3a2f36), hex(0x120d12), 0);
  waves(cr, 0, 0, w, h, w * 0.035, hex(0x2a2230), 0.45);
  cairo_rectangle(cr, 0, 0, w, h);
  // This second gradient lies over the waves: it mutes them most within 0.15 h of the centre and
  // fades out at 0.6 w, so the pattern shows more clearly towards the sides.
  cairo_pattern_t* pat = cairo_pattern_create_radial(w / 2, h / 2, h * 0.15, w / 2, h / 2, w * 0.6);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0.1, 0.07, 0.1, 0.75);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0.1, 0.07, 0.1, 0.0);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  ornateFrame(cr, w * 0.025, h * 0.035, w * 0.95, h * 0.93, h * 0.018);
  grain(c.surface, c.rng, 0.025);
}

// One recess of a shelf: a dark rounded hollow with a lit lower lip.
void recess(cairo_t* cr, double cx, double cy, double w, double h, bool round) {
  // The outline follows the smaller side, so wide and tall recesses keep a line in proportion. The
  // centre, not a corner, is what callers pass.
  const double ink = std::min(w, h) * 0.06;
  if (round)
    ellipsePath(cr, cx, cy, w / 2, h / 2);
  else
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, std::min(w, h) * 0.18);
  inkedVertical(cr, hex(0x0f0b0e), hex(0x3a2c26), cy - h / 2, cy + h / 2, ink);
  if (round)
    ellipsePath(cr, cx, cy, w / 2, h / 2);
  else
    roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, std::min(w, h) * 0.18);
  // A thinner brown line runs along the middle of the ink outline, at 0.45 of its width, leaving
  // ink on both sides.
  strokeInk(cr, ink * 0.45, hex(0xa07040), 0.8);
}

// The left half of both forge panels: five sockets in a pyramid feeding the furnace below.
// Positions are fractions of the picture, as the game lays out its slots over it.
void forgeSide(Canvas& c, bool gems) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  const Pt slots[] = {{0.25, 0.1}, {0.175, 0.275}, {0.325, 0.275}, {0.125, 0.475}, {0.375, 0.475}};
  const Pt furnace{0.25 * w, 0.83 * h};
  // The channels for all five sockets are drawn before the first socket, so that the recesses
  // cover their upper ends. They stop 0.08 h above the furnace's centre, where the stone arch
  // drawn later hides them.
  for (const Pt& s : slots) {
    cairo_move_to(cr, s.x * w, s.y * h);
    cairo_line_to(cr, furnace.x, furnace.y - h * 0.08);
    strokeInk(cr, w * 0.012, hex(0x1a1215), 0.8);
    cairo_move_to(cr, s.x * w, s.y * h);
    cairo_line_to(cr, furnace.x, furnace.y - h * 0.08);
    strokeInk(cr, w * 0.004, pal::ember, 0.45);
  }
  for (const Pt& s : slots) {
    if (gems) glow(cr, s.x * w, s.y * h, w * 0.07, hex(0x9a7aff), 0.25);
    // Gem sockets are oval and a little smaller. On the 1741 by 1229 craft shelf a square-cornered
    // socket comes to about 174 by 178 pixels; width and height are fractions of different sides,
    // so another picture ratio changes its shape.
    recess(cr, s.x * w, s.y * h, w * (gems ? 0.085 : 0.1), h * (gems ? 0.12 : 0.145), gems);
  }
  // The furnace mouth, where the game lights its flame.
  cairo_new_path(cr);
  cairo_arc(cr, furnace.x, furnace.y, w * 0.14, M_PI, 2 * M_PI);
  cairo_line_to(cr, furnace.x + w * 0.14, furnace.y + h * 0.12);
  cairo_line_to(cr, furnace.x - w * 0.14, furnace.y + h * 0.12);
  cairo_close_path(cr);
  inkedVertical(cr, pal::stoneLight, pal::stoneDark, furnace.y - w * 0.14, furnace.y + h * 0.12, w * 0.006);
  cairo_new_path(cr);
  // The opening is narrower than the stone around it, 0.09 w against 0.14 w, and ends 0.02 h
  // higher at the bottom, which leaves a sill.
  cairo_arc(cr, furnace.x, furnace.y + h * 0.02, w * 0.09, M_PI, 2 * M_PI);
  cairo_line_to(cr, furnace.x + w * 0.09, furnace.y + h * 0.1);
  cairo_line_to(cr, furnace.x - w * 0.09, furnace.y + h * 0.1);
  cairo_close_path(cr);
  inkedRadial(cr, {furnace.x, furnace.y + h * 0.08}, w * 0.1, pal::flame, hex(0x5a1a0a), w * 0.004);
  glow(cr, furnace.x, furnace.y, w * 0.2, pal::ember, 0.35);
}

void craftShelf(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  woodPlanks(cr, c.rng, 0, 0, w, h, 8, hex(0x4a3020), true);
  // This dark layer dulls the planks alone, because the sockets and cubbies come after it.
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, pal::black, 0.35);
  cairo_fill(cr);
  forgeSide(c, false);
  // Material cubbies: two columns of five, each with room for its count at the right.
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 5; ++row) {
      // The cubby centre lies 0.0275 w left of this right-hand mark. The first column therefore
      // spans 0.5225 w to 0.7225 w and the second 0.7725 w to 0.9725 w, with rows 0.2 h apart and
      // 0.02 h between them.
      double right = (0.65 + 0.25 * col) * w, cy = (0.1 + 0.2 * row) * h;
      recess(cr, right - w * 0.0575 + w * 0.03, cy, w * 0.2, h * 0.18, false);
    }
  ornateFrame(cr, w * 0.012, h * 0.012, w * 0.976, h * 0.976, h * 0.014);
  vignette(cr, w, h, 0.4);
  grain(c.surface, c.rng, 0.03);
}

void gemShelf(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  stoneBlocks(cr, c.rng, 0, 0, w, h, w / 10, h / 9, pal::stoneDark, h * 0.006);
  forgeSide(c, true);
  // The gem tray on the right half, where the game lists the gems.
  roundRectPath(cr, w * 0.51, h * 0.07, w * 0.47, h * 0.86, h * 0.03);
  inkedVertical(cr, hex(0x2a1830), hex(0x140c18), h * 0.07, h * 0.93, h * 0.008);
  waves(cr, w * 0.51, h * 0.07, w * 0.47, h * 0.86, w * 0.025, hex(0x2e1c36), 0.5);
  // The waves have painted over the inner part of the tray's outline, so the path is built again
  // and its gold edge goes on top.
  roundRectPath(cr, w * 0.51, h * 0.07, w * 0.47, h * 0.86, h * 0.03);
  strokeInk(cr, h * 0.006, pal::gold, 0.8);
  vignette(cr, w, h, 0.5);
  grain(c.surface, c.rng, 0.03);
}

void emblem(cairo_t* cr, double cx, double cy, double r) {
  // A crest: a red sun in a gold ring, crossed by a blade.
  glow(cr, cx, cy, r * 1.4, pal::torch, 0.4);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  inkedLinear(cr, {cx - r, cy - r}, pal::goldLight, {cx + r, cy + r}, pal::goldDark, r * 0.05);
  // The black disc leaves a gold ring from 0.82 r to r. The twelve studs below sit on its middle
  // line at 0.91 r, one every 30 degrees.
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  inked(cr, pal::ink, 0);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  inkedRadial(cr, {cx - r * 0.2, cy - r * 0.2}, r * 0.7, hex(0xff6a4a), hex(0xa01818), r * 0.03);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_arc(cr, cx + std::cos(a) * r * 0.91, cy + std::sin(a) * r * 0.91, r * 0.04, 0, 2 * M_PI);
    inked(cr, pal::gold, 0);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // With y pointing down, a negative angle turns the blade counter-clockwise and lifts its right
  // end.
  cairo_rotate(cr, -0.45);
  // embedPicture stretches the picture to this box, so the ratio of about 6 to 1 decides the
  // blade's proportions.
  embedPicture(cr, "img/kata/best/35.png", -r * 1.25, -r * 0.21, r * 2.5, r * 0.42);
  cairo_restore(cr);
}

void banner(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  hall(c, h * 0.72, 2);
  // A great gate behind the menu, glowing from within.
  const double gx = w / 2, gw = w * 0.36, top = h * 0.2, bottom = h * 0.74;
  cairo_new_path(cr);
  cairo_arc(cr, gx, top + gw / 2, gw / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, gx + gw / 2, bottom);
  cairo_line_to(cr, gx - gw / 2, bottom);
  cairo_close_path(cr);
  inkedVertical(cr, hex(0x3a1a14), hex(0x0c0809), top, bottom, h * 0.012);
  glow(cr, gx, bottom - h * 0.1, gw * 0.7, pal::ember, 0.45);
  for (int s = -1; s <= 1; s += 2) {
    // Each pillar is 0.06 w wide and touches the gate's edge: the left one spans 0.26 w to 0.32 w,
    // where the opening begins.
    cairo_rectangle(cr, gx + s * (gw / 2 + w * 0.03) - w * 0.03, top + gw * 0.3, w * 0.06,
                    bottom - top - gw * 0.3);
    inkedVertical(cr, pal::stoneLight, pal::stoneDark, top, bottom, h * 0.008);
  }
  // Crossed blades on the walls either side of the gate.
  for (int side = -1; side <= 1; side += 2) {
    const double x = gx + side * w * 0.385, y = h * 0.42;
    glow(cr, x, y, h * 0.25, pal::torch, 0.25);
    for (int k = -1; k <= 1; k += 2) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // The two blades of a pair lean 0.6 radians either way. The left pair gets a further half
      // turn, so it points the opposite way to the right pair.
      cairo_rotate(cr, k * 0.6 + (side < 0 ? M_PI : 0));
      embedPicture(cr, k < 0 ? "img/kata/best/31.png" : "img/kata/best/22.png", -w * 0.13, -w * 0.0217,
                   w * 0.26, w * 0.0433);
      cairo_restore(cr);
    }
    cairo_arc(cr, x, y, h * 0.035, 0, 2 * M_PI);
    inked(cr, pal::gold, h * 0.006);
  }
  // The sparks draw on the picture's own generator, which is seeded from its path, so they fall in
  // the same places on each run.
  for (int i = 0; i < 40; ++i) {
    double x = c.rng.range(0.25, 0.75) * w, y = c.rng.range(0.35, 0.75) * h;
    glow(cr, x, y, c.rng.range(4, 10), pal::flame, c.rng.range(0.4, 0.9));
  }
  vignette(cr, w, h, 0.55);
  grain(c.surface, c.rng, 0.03);
}

void logo(Canvas& c) {
  // Nothing fills the background, so it stays transparent. In the 683-pixel picture r is about
  // 260, and the tilted blade spans about 632 pixels across, which still fits.
  emblem(c.cr, c.w / 2, c.h / 2, c.w * 0.38);
}

void loadBackdrop(Canvas& c) {
  cairo_rectangle(c.cr, 0, 0, c.w, c.h);
  inkedRadial(c.cr, {c.w / 2, c.h / 2}, c.w * 0.6, hex(0x2a2026), hex(0x080608), 0);
  waves(c.cr, 0, 0, c.w, c.h, c.w * 0.04, hex(0x1e171c), 0.5);
  vignette(c.cr, c.w, c.h, 0.7);
}

}  // namespace

void addBackgrounds(Pictures& out) {
  // JPEG holds no transparency, so the drawings under .jpg paths cover their whole canvas.
  out.push_back({"img/bg/bg3.jpg", kScreenW, kScreenH, towerHall});
  out.push_back({"img/bg/banner.jpg", kScreenW, kScreenH, banner});
  out.push_back({"img/bg/bgSS.jpg", kScreenW, kScreenH, panelBackground});
  out.push_back({"img/bg/bgshelf.jpg", 1741, 1229, craftShelf});
  out.push_back({"img/bg/bgshelfG.jpg", kScreenW, kScreenH, gemShelf});
  // The veils are stretched over the screen; a few pixels are enough.
  out.push_back({"img/bg/bgB80.png", 96, 64, [](Canvas& c) {
                   cairo_set_source_rgba(c.cr, 0, 0, 0, 0.8);
                   cairo_paint(c.cr);
                 }});
  // An empty drawing is enough here, because a new ARGB surface starts out fully transparent.
  out.push_back({"img/bg/bg00.png", 96, 64, [](Canvas&) {}});
  out.push_back({"img/load/bgB.png", kScreenW, kScreenH, loadBackdrop});
  out.push_back({"img/load/logo.png", 683, 683, logo});
}

}  // namespace assetgen
