/*
 * Builds cairo paths and paints them as inked shapes, soft lights, textures and small props. The
 * path functions append an outline to the context's current path without painting it, and the fill
 * helpers then paint that outline and leave the path empty. That handover sets the call order:
 * build one shape, consume it, then start the next. Larger drawings such as plates, badges and
 * coins layer these steps from back to front. Source colour, line width, caps and joins are shared
 * state on the context, and they outlast a call unless it is wrapped in save and restore.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The radius is capped at half the shorter side so opposite corners cannot overlap: w = 40, h =
// 10, r = 8 gives r = 5, a pill shape. Cairo joins successive arcs with straight lines, so the
// four corner arcs, starting at the top right, also produce the sides.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from any existing current point to the first
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Traces a unit circle under a scaled matrix. The matrix is restored before anything is painted,
// so a later stroke has an even width instead of being stretched with the ellipse. Both radii must
// be nonzero, since a singular scale puts the cairo context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// Places 2 * points vertices at equal angles, alternating between the outer and inner radius. With
// points = 4 the step is 45 degrees. The final -M_PI / 2 makes the first tip point up at rotation
// 0, because y grows downwards.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
  for (int i = 0; i < 2 * points; ++i) {
    double a = rotation + M_PI * i / points - M_PI / 2;
    double r = (i % 2 == 0) ? rOuter : rInner;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Draws a closed Catmull-Rom curve as Bezier segments, passing through the given points. The
// handles at a point follow the line between its two neighbours, which keeps the joins smooth.
// Fewer than three points add nothing to the path.
void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& p) {
  const std::size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0. With
    // n = 4 and i = 3, the four points are 2, 3, 0 and 1.
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

void strokeInk(cairo_t* cr, double width, Rgb ink, double alpha) {
  setColor(cr, ink, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Fills the current path and optionally outlines it. The stroke is centred on the edge, so half of
// the ink width covers the fill. Both branches leave the path empty, which lets callers start the
// next shape directly.
void inked(cairo_t* cr, Rgb fill, double inkWidth, double alpha) {
  setColor(cr, fill, alpha);
  cairo_fill_preserve(cr);
  if (inkWidth > 0)
    strokeInk(cr, inkWidth, pal::ink, alpha);
  else
    cairo_new_path(cr);
}

// Takes ownership of the pattern. The context holds its own reference once the source is set, so
// the caller's reference can be dropped here.
static void fillWithPattern(cairo_t* cr, cairo_pattern_t* pat, double inkWidth) {
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  if (inkWidth > 0)
    strokeInk(cr, inkWidth);
  else
    cairo_new_path(cr);
}

// The gradient runs along y only, so the x coordinate of its end points has no effect. y0 and y1
// are user-space positions, not fractions of the shape.
void inkedVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double inkWidth) {
  inkedLinear(cr, {0, y0}, top, {0, y1}, bottom, inkWidth);
}

void inkedLinear(cairo_t* cr, Pt p0, Rgb c0, Pt p1, Rgb c1, double inkWidth) {
  cairo_pattern_t* pat = cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y);
  cairo_pattern_add_color_stop_rgb(pat, 0, c0.r, c0.g, c0.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, c1.r, c1.g, c1.b);
  fillWithPattern(cr, pat, inkWidth);
}

void inkedRadial(cairo_t* cr, Pt c, double radius, Rgb inner, Rgb outer, double inkWidth) {
  cairo_pattern_t* pat = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, radius);
  cairo_pattern_add_color_stop_rgb(pat, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, outer.r, outer.g, outer.b);
  fillWithPattern(cr, pat, inkWidth);
}

// The middle stop makes the light fall off faster than a straight ramp: at 35% of the radius it is
// down to 55% of alpha, where a linear fade would still have 65%. Any pending path is discarded.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  if (radius <= 0) return;
  cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(pat, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(pat, 0.35, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(pat, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, pat);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
}

// Paints a white highlight that fades to nothing at the ellipse's edge. Expects an empty path,
// since the arc would otherwise be joined to the existing current point. The radii must be
// nonzero.
void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
  // The pattern is fixed to the matrix in force here, so the round gradient is squashed into the
  // same ellipse as the arc.
  cairo_set_source(cr, pat);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_restore(cr);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
  // Half the diagonal reaches exactly to the corners, which get the full strength. For 600 by 800,
  // r is 500 and the middle stays clear out to 175.
  double r = std::hypot(w, h) / 2;
  cairo_pattern_t* pat = cairo_pattern_create_radial(w / 2, h / 2, r * 0.35, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, strength);
  cairo_set_source(cr, pat);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
}

// Adds brightness noise directly to 32-bit pixels that hold alpha in the top byte. Fully
// transparent pixels are skipped without drawing a random number, so the generator's state
// afterwards depends on the image's coverage.
void grain(cairo_surface_t* s, Rng& rng, double amount) {
  if (!s) return;
  // Pending drawing must reach the pixel buffer before it is read, and cairo must be told about
  // the direct writes afterwards through mark_dirty.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int spread = static_cast<int>(amount * 255);
  if (spread <= 0) return;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by stride in bytes, because a row may be padded beyond w pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t px = row[x];
      const int a = px >> 24;
      if (a == 0) continue;
      // Premultiplied: the noise is scaled by alpha so edges stay clean.
      const int n = (static_cast<int>(rng.next() % (2 * spread + 1)) - spread) * a / 255;
      // One noise value is shared by the three channels, so hue barely shifts. With spread 25, a
      // remainder of 50 gives +25, which becomes +5 at alpha 51. The upper limit is a because a
      // premultiplied channel may not exceed its alpha.
      auto ch = [&](int shift) { return std::clamp(static_cast<int>((px >> shift) & 0xff) + n, 0, a); };
      row[x] = (static_cast<std::uint32_t>(a) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

// Lays blocks over a dark ground that shows through as mortar. bw and bh must be positive or the
// loops would not advance, and they should exceed mortar for a block to have any size.
void stoneBlocks(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double bw, double bh,
                 Rgb base, double mortar) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  setColor(cr, darker(base, 0.55));
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  int row = 0;
  for (double yy = y; yy < y + h; yy += bh, ++row) {
    // Odd rows start half a block to the left for a staggered bond, and the clip trims whatever
    // sticks out.
    double offset = (row % 2) ? -bw / 2 : 0;
    for (double xx = x + offset; xx < x + w; xx += bw) {
      double jitter = rng.range(-0.08, 0.08);
      // The sign selects the helper, so the amount passed is not negative.
      Rgb c = jitter > 0 ? lighter(base, jitter) : darker(base, -jitter);
      double bx = xx + mortar / 2, by = yy + mortar / 2, ww = bw - mortar, hh = bh - mortar;
      roundRectPath(cr, bx, by, ww, hh, mortar * 1.2);
      inkedVertical(cr, lighter(c, 0.06), darker(c, 0.12), by, by + hh, 0);
      // A lit top edge and a worn crack now and then.
      setColor(cr, lighter(c, 0.2), 0.35);
      cairo_set_line_width(cr, mortar * 0.5);
      cairo_move_to(cr, bx + mortar, by + mortar * 0.6);
      cairo_line_to(cr, bx + ww - mortar, by + mortar * 0.6);
      cairo_stroke(cr);
      if (rng.chance(0.18)) {
        // The crack starts at most 0.4 of the way down and takes three steps of up to 0.2, so it
        // ends no lower than the block's bottom edge.
        double cx = bx + rng.range(0.2, 0.8) * ww, cy = by + rng.range(0.1, 0.4) * hh;
        cairo_move_to(cr, cx, cy);
        for (int i = 0; i < 3; ++i) {
          cx += rng.range(-0.08, 0.08) * ww;
          cy += rng.range(0.1, 0.2) * hh;
          cairo_line_to(cr, cx, cy);
        }
        strokeInk(cr, mortar * 0.35, pal::ink, 0.6);
      }
    }
  }
  cairo_restore(cr);
}

void woodPlanks(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int planks, Rgb base,
                bool vertical) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double step = (vertical ? w : h) / planks;
  for (int i = 0; i < planks; ++i) {
    // Planks alternate between lighter and darker tones, and the random weight decides how far
    // each one moves away from base.
    Rgb c = mix(base, i % 2 ? lighter(base, 0.08) : darker(base, 0.08), rng.unit());
    double px = vertical ? x + i * step : x, py = vertical ? y : y + i * step;
    double pw = vertical ? step : w, ph = vertical ? h : step;
    cairo_rectangle(cr, px, py, pw, ph);
    setColor(cr, c);
    cairo_fill(cr);
    // Grain lines along the plank.
    int lines = 5 + static_cast<int>(rng.unit() * 4);
    for (int l = 0; l < lines; ++l) {
      double t = rng.range(0.1, 0.9);
      cairo_new_path(cr);
      if (vertical) {
        // Only the control points wander sideways. The line starts and ends at the same distance
        // across the plank, so it bows without drifting.
        double gx = px + t * pw;
        cairo_move_to(cr, gx, py);
        cairo_curve_to(cr, gx + rng.range(-1, 1) * step * 0.2, py + ph * 0.3,
                       gx + rng.range(-1, 1) * step * 0.2, py + ph * 0.6, gx, py + ph);
      } else {
        double gy = py + t * ph;
        cairo_move_to(cr, px, gy);
        cairo_curve_to(cr, px + pw * 0.3, gy + rng.range(-1, 1) * step * 0.2, px + pw * 0.6,
                       gy + rng.range(-1, 1) * step * 0.2, px + pw, gy);
      }
      setColor(cr, darker(c, 0.3), 0.35);
      cairo_set_line_width(cr, step * 0.03);
      cairo_stroke(cr);
    }
    // Outlining comes after the grain so the seam covers the ends of the grain lines.
    cairo_rectangle(cr, px, py, pw, ph);
    strokeInk(cr, step * 0.06, pal::ink, 0.85);
  }
  cairo_restore(cr);
}

// Layers a tight, stronger core over a wide, weaker halo.
void torchLight(cairo_t* cr, double x, double y, double radius, double strength) {
  glow(cr, x, y, radius, pal::torch, 0.35 * strength);
  glow(cr, x, y, radius * 0.35, pal::flame, 0.5 * strength);
}

// Stacks a smaller face on a rim, both shaded from light to dark. For 100 by 40, ink is raised
// from 1.8 to 2 and the face is inset by 4. Subtracting the inset from r keeps the two corner
// curves concentric until the minimum of 1 applies.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb rim) {
  const double ink = std::max(2.0, std::min(w, h) * 0.045);
  roundRectPath(cr, x, y, w, h, r);
  inkedVertical(cr, lighter(rim, 0.25), darker(rim, 0.35), y, y + h, ink);
  const double in = std::min(w, h) * 0.1;
  roundRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
  inkedVertical(cr, lighter(face, 0.18), darker(face, 0.25), y + in, y + h - in, ink * 0.5);
  // The upper half catches the light.
  cairo_save(cr);
  // The face outline is rebuilt because the previous fill consumed it. The highlight is centred on
  // the face's top edge, so this clip removes its upper half.
  roundRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, r - in));
  cairo_clip(cr);
  sheen(cr, x + w / 2, y + in, w * 0.45, (h - 2 * in) * 0.4, 0.22);
  cairo_restore(cr);
}

void badge(cairo_t* cr, double cx, double cy, double r, Rgb face, Rgb rim) {
  const double ink = std::max(2.0, r * 0.07);
  cairo_new_path(cr);
  // Pulling the path in by half the ink makes the outline end exactly at r: for r = 100, ink is 7
  // and the path radius is 96.5.
  cairo_arc(cr, cx, cy, r - ink / 2, 0, 2 * M_PI);
  inkedLinear(cr, {cx, cy - r}, lighter(rim, 0.3), {cx, cy + r}, darker(rim, 0.4), ink);
  cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
  // Moving the gradient's centre up and left suggests light from that side. The far edge of the
  // face lies about 1.27r away, past the gradient's 1.2r, and so gets the plain outer colour.
  inkedRadial(cr, {cx - r * 0.25, cy - r * 0.35}, r * 1.2, lighter(face, 0.25), darker(face, 0.35),
              ink * 0.5);
  sheen(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3, 0.18);
}

// Draws an arrow along pts, with its tip on the last point. All ink goes down before any fill, so
// no outline crosses the place where shaft and head meet. If the last two points coincide, atan2
// yields 0 and the head points right.
void fatArrow(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill) {
  if (pts.size() < 2) return;
  const Pt& a = pts[pts.size() - 2];
  const Pt& b = pts.back();
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  const double head = width * 2.2;
  // Stop the shaft inside the head so the two read as one shape.
  Pt end{b.x - std::cos(ang) * head * 0.7, b.y - std::sin(ang) * head * 0.7};
  // Interior points act as control points that pull the curve without being touched, and segments
  // meet at midpoints between neighbours. Two points give a plain straight shaft.
  auto shaft = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      const Pt& p = pts[i];
      const Pt& q = (i + 2 < pts.size()) ? pts[i + 1] : end;
      cairo_curve_to(cr, p.x, p.y, p.x, p.y, (p.x + q.x) / 2, (p.y + q.y) / 2);
    }
    cairo_line_to(cr, end.x, end.y);
  };
  auto headPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x - std::cos(ang - 0.5) * head, b.y - std::sin(ang - 0.5) * head);
    cairo_line_to(cr, b.x - std::cos(ang + 0.5) * head, b.y - std::sin(ang + 0.5) * head);
    cairo_close_path(cr);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double ink = width * 0.22;
  shaft();
  setColor(cr, pal::ink);
  // The border shows on both sides of the later fill: width 10 gives ink 2.2 and a 14.4 wide
  // stroke.
  cairo_set_line_width(cr, width + 2 * ink);
  cairo_stroke(cr);
  headPath();
  setColor(cr, pal::ink);
  cairo_set_line_width(cr, 2 * ink);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  shaft();
  setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  headPath();
  setColor(cr, fill);
  cairo_fill(cr);
}

void sparkleStar(cairo_t* cr, double x, double y, double r, double alpha) {
  // The glow has to come first because it clears the current path, which would discard the star.
  glow(cr, x, y, r * 1.6, pal::white, alpha * 0.5);
  starPath(cr, x, y, r, r * 0.18, 4, 0);
  setColor(cr, pal::white, alpha);
  cairo_fill(cr);
}

// Spans from 0.55s above y to 0.3s below it, so y is not the vertical middle. The two sides differ
// slightly to avoid a mirrored look, and a smaller core without ink is painted on top.
void flame(cairo_t* cr, double x, double y, double s, double ink) {
  smoothClosedPath(cr, {{x, y - s * 0.55},
                        {x + s * 0.18, y - s * 0.2},
                        {x + s * 0.28, y + s * 0.1},
                        {x, y + s * 0.3},
                        {x - s * 0.28, y + s * 0.1},
                        {x - s * 0.16, y - s * 0.22}});
  inkedVertical(cr, pal::flame, pal::ember, y - s * 0.55, y + s * 0.3, ink);
  smoothClosedPath(
      cr, {{x, y - s * 0.15}, {x + s * 0.12, y + s * 0.08}, {x, y + s * 0.24}, {x - s * 0.12, y + s * 0.08}});
  setColor(cr, pal::goldLight);
  cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
  const double ink = std::max(1.5, r * 0.1);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - ink / 2, 0, 2 * M_PI);
  inkedLinear(cr, {cx - r, cy - r}, pal::goldLight, {cx + r, cy + r}, pal::goldDark, ink);
  cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
  // The gradient runs opposite to the rim's, light at the lower right, which makes the inner disc
  // look sunken.
  inkedLinear(cr, {cx + r, cy + r}, pal::goldLight, {cx - r, cy - r}, pal::gold, ink * 0.5);
  // The square hole of an old coin.
  double s = r * 0.22;
  cairo_rectangle(cr, cx - s, cy - s, 2 * s, 2 * s);
  inked(cr, pal::goldDark, ink * 0.5);
  sheen(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2, 0.6);
}

}  // namespace assetgen
