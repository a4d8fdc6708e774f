// Drawing helpers shared by every picture family: ink-outlined shapes, gradients, glows, stone and
// wood surfaces, button bases and arrows.
#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

#include "palette.h"
#include "rng.h"

namespace assetgen {

struct Pt {
  double x, y;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (they only build the path; fill or stroke afterwards).
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation);
// A closed smooth blob through the points (Catmull-Rom turned into Bezier curves).
void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts);

// Fills the current path with a colour and outlines it in ink; the path is consumed.
void inked(cairo_t* cr, Rgb fill, double inkWidth, double alpha = 1.0);
// Fills the current path with a vertical gradient (top colour to bottom colour) between y0 and
// y1, then outlines it in ink.
void inkedVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double inkWidth);
void inkedLinear(cairo_t* cr, Pt p0, Rgb c0, Pt p1, Rgb c1, double inkWidth);
void inkedRadial(cairo_t* cr, Pt centre, double radius, Rgb inner, Rgb outer, double inkWidth);
void strokeInk(cairo_t* cr, double width, Rgb ink = pal::ink, double alpha = 1.0);

// A soft round light that fades to nothing at the radius.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// A white sheen ellipse, the highlight of a glossy surface.
void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// Darkens the corners of the whole w x h picture.
void vignette(cairo_t* cr, double w, double h, double strength);
// Adds fine per-pixel noise to the surface (keeps alpha), for a hand-made, less flat look.
void grain(cairo_surface_t* s, Rng& rng, double amount);

// Surfaces.
void stoneBlocks(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double blockW, double blockH,
                 Rgb base, double mortar);
void woodPlanks(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int planks, Rgb base,
                bool vertical);
void torchLight(cairo_t* cr, double x, double y, double radius, double strength);

// A bevelled plate (the body of most buttons): rounded rectangle, rim, highlight, ink outline.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb rim);
// A round badge (the body of round buttons).
void badge(cairo_t* cr, double cx, double cy, double r, Rgb face, Rgb rim);

// A thick arrow along a polyline (smoothed), with an arrow head at the last point.
void fatArrow(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill);

// A four-pointed white twinkle with a soft halo.
void sparkleStar(cairo_t* cr, double x, double y, double r, double alpha = 1.0);
// A candle-like flame (torches, the forge), tip up, centred on (x, y), about s tall.
void flame(cairo_t* cr, double x, double y, double s, double ink);

// The usual coin, reused by icons, help pages and particles.
void coin(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
