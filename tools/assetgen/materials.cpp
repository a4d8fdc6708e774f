// Forge materials, from common copper to rare plutonium: metals as ingots, the rarer ones as
// crystals, each glowing a little more than the one before.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

// Registers one square picture per row of kMaterials and draws it on demand. drawMaterial layers a
// halo, a ground shadow, the shape chosen by the row's form, and sparkles, each covering what came
// before. The shape helpers get their position, size and outline width from it as fractions of
// kSize, so the picture scales as a whole. Random variation comes from the canvas's generator, so
// adding or reordering draws changes the later ones too.
constexpr int kSize = 256;

enum class Form { Ore, Ingot, Crystal };

struct Material {
  // Also the file name, so changing the spelling changes the output path.
  const char* name;
  Form form;
  Rgb colour;
  // Scales the halo and sets the number of sparkles; 0 gives neither.
  double glowStrength;
};

// Forge order: copper is the commonest, Plutonium the rarest.
const Material kMaterials[] = {
    {"copper", Form::Ore, hex(0xd0793a), 0.0},      {"iron", Form::Ingot, hex(0x7d838c), 0.0},
    {"sliver", Form::Ingot, hex(0xd8dee6), 0.05},   {"gold", Form::Ingot, hex(0xf0bf3a), 0.15},
    {"Titanium", Form::Ingot, hex(0x8fa6c8), 0.2},  {"diamond", Form::Crystal, hex(0xdff4ff), 0.35},
    {"mithirl", Form::Ingot, hex(0xa8e0ff), 0.45},  {"Azurnium", Form::Crystal, hex(0x2f7bff), 0.55},
    {"Lithium", Form::Crystal, hex(0xff7ad0), 0.7}, {"Plutonium", Form::Crystal, hex(0x6dff5a), 0.9},
};

// x and y are the centre of the bar, w and h its full size. The top face takes the upper 35% of
// the height and the front face the rest.
void ingot(cairo_t* cr, Rgb c, double x, double y, double w, double h, double ink) {
  // A trapezoid bar seen from above and the front.
  const double top = h * 0.35;
  polygonPath(cr, {{x - w / 2, y + h / 2},
                   {x + w / 2, y + h / 2},
                   {x + w * 0.38, y - h / 2 + top},
                   {x - w * 0.38, y - h / 2 + top}});
  inkedVertical(cr, c, darker(c, 0.4), y - h / 2 + top, y + h / 2, ink);
  // Starts on the front face's upper edge, 0.76 w wide, and narrows to 0.6 w at the back, which
  // gives the impression of depth.
  polygonPath(cr, {{x - w * 0.38, y - h / 2 + top},
                   {x + w * 0.38, y - h / 2 + top},
                   {x + w * 0.3, y - h / 2},
                   {x - w * 0.3, y - h / 2}});
  inkedVertical(cr, lighter(c, 0.45), lighter(c, 0.1), y - h / 2, y - h / 2 + top, ink);
  sheen(cr, x - w * 0.1, y - h / 2 + top * 0.5, w * 0.25, top * 0.25, 0.7);
}

void ore(cairo_t* cr, Rng& rng, Rgb c, double cx, double cy, double r, double ink) {
  std::vector<Pt> pts;
  for (int i = 0; i < 8; ++i) {
    // One point every 45 degrees, pulled in by up to a fifth to make the outline uneven; heights
    // are flattened to 0.8.
    double a = 2 * M_PI * i / 8, rr = r * rng.range(0.8, 1.0);
    pts.push_back({cx + rr * std::cos(a), cy + rr * 0.8 * std::sin(a)});
  }
  smoothClosedPath(cr, pts);
  inkedRadial(cr, {cx - r * 0.3, cy - r * 0.3}, r * 1.4, hex(0x7a6a60), hex(0x2e2628), ink);
  for (int i = 0; i < 6; ++i) {
    // Angle, distance from the centre and half-width of a speck. An even spread of distances
    // crowds the specks towards the middle.
    double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.6) * r, s = rng.range(0.12, 0.22) * r;
    smoothClosedPath(cr, {{cx + d * std::cos(a) - s, cy + d * std::sin(a)},
                          {cx + d * std::cos(a), cy + d * std::sin(a) - s * 0.8},
                          {cx + d * std::cos(a) + s, cy + d * std::sin(a)},
                          {cx + d * std::cos(a), cy + d * std::sin(a) + s * 0.8}});
    inkedRadial(cr, {cx + d * std::cos(a) - s * 0.3, cy + d * std::sin(a) - s * 0.3}, s * 1.5,
                lighter(c, 0.4), darker(c, 0.2), ink * 0.5);
  }
}

void crystals(cairo_t* cr, Rng& rng, Rgb c, double cx, double cy, double s, double ink) {
  // A cluster of pointed prisms on a rock base, tallest in the middle.
  ellipsePath(cr, cx, cy + s * 0.32, s * 0.42, s * 0.12);
  inked(cr, hex(0x3a3236), ink);
  const double angles[] = {-0.55, -0.25, 0.05, 0.32, 0.6};
  const double heights[] = {0.45, 0.7, 0.9, 0.62, 0.4};
  for (int i = 0; i < 5; ++i) {
    double a = angles[i] + rng.range(-0.05, 0.05), len = s * heights[i], wid = s * 0.11;
    // Bases stand 0.12 s apart but each prism is 0.22 s wide, so neighbours overlap and the later
    // one covers the earlier.
    double bx = cx + (i - 2) * s * 0.12, by = cy + s * 0.3;
    // (dx, dy) points along the prism, with a measured from straight up, and (nx, ny) across it.
    // At a = 0 these are (0, -1) and (1, 0), as y grows downwards.
    double dx = std::sin(a), dy = -std::cos(a), nx = -dy, ny = dx;
    Pt b1{bx - nx * wid, by - ny * wid}, b2{bx + nx * wid, by + ny * wid};
    // The sides run straight for 80% of the length, then close to the tip.
    Pt t1{b1.x + dx * len * 0.8, b1.y + dy * len * 0.8}, t2{b2.x + dx * len * 0.8, b2.y + dy * len * 0.8};
    Pt tip{bx + dx * len, by + dy * len};
    polygonPath(cr, {b1, t1, tip, t2, b2});
    inkedLinear(cr, b1, darker(c, 0.35), t2, lighter(c, 0.35), ink);
    polygonPath(
        cr, {{(b1.x + b2.x) / 2, (b1.y + b2.y) / 2}, {(t1.x + t2.x) / 2, (t1.y + t2.y) / 2}, tip, t2, b2});
    // Brightens the half between the axis and the b2 side, so it reads as a second facet.
    setColor(cr, pal::white, 0.25);
    cairo_fill(cr);
  }
}

void drawMaterial(Canvas& c, const Material& m) {
  cairo_t* cr = c.cr;
  const double s = kSize, ink = s * 0.028, cx = s / 2, cy = s / 2;
  if (m.glowStrength > 0) glow(cr, cx, cy, s * 0.5, m.colour, 0.7 * m.glowStrength);
  ellipsePath(cr, cx, cy + s * 0.36, s * 0.38, s * 0.06);
  setColor(cr, pal::black, 0.35);
  cairo_fill(cr);
  switch (m.form) {
    case Form::Ore:
      ore(cr, c.rng, m.colour, cx, cy + s * 0.04, s * 0.38, ink);
      break;
    case Form::Ingot:
      ingot(cr, m.colour, cx - s * 0.04, cy + s * 0.16, s * 0.62, s * 0.3, ink);
      // Drawn second so that it rests on the wider bar: its lower edge is at y 138.2, the other's
      // top at 130.6.
      ingot(cr, m.colour, cx + s * 0.04, cy - s * 0.1, s * 0.56, s * 0.28, ink);
      break;
    case Form::Crystal:
      crystals(cr, c.rng, m.colour, cx, cy, s * 0.95, ink);
      break;
  }
  // The cast drops the fraction: 0.15 gives 0 sparkles, 0.35 gives 1 and 0.9 gives 4.
  const int twinkles = static_cast<int>(m.glowStrength * 5);
  for (int i = 0; i < twinkles; ++i)
    sparkleStar(cr, c.rng.range(0.2, 0.8) * s, c.rng.range(0.15, 0.7) * s, s * c.rng.range(0.04, 0.07));
}

}  // namespace

void addMaterials(Pictures& out) {
  // The drawing function keeps a reference to the row and runs after this returns, which works
  // because kMaterials lives as long as the program.
  for (const Material& m : kMaterials)
    out.push_back(
        {std::string("img/mate/") + m.name + ".png", kSize, kSize, [&m](Canvas& c) { drawMaterial(c, m); }});
}

}  // namespace assetgen
