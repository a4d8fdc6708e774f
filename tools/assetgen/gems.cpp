// Gems: seven colours, each at every level up to its maximum. The colour tells the bonus; the
// level shows in the cut (a rough pebble at level 1, a brilliant with a halo at the top) and in
// how much it sparkles.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;

struct GemColour {
  const char* folder;
  const char* prefix;
  int maxLevel;
  Rgb base;
};

// Same order and levels as the game's colour indexes 0..6.
const GemColour kColours[] = {
    {"red", "r", 10, hex(0xe3313d)},     {"green", "g", 11, hex(0x36c75a)},
    {"pink", "p", 11, hex(0xff78bd)},    {"pp", "pp", 8, hex(0x9650e6)},
    {"blue", "b", 8, hex(0x3a7bff)},     {"yellow", "y", 10, hex(0xffd02e)},
    {"orange", "or", 10, hex(0xff8426)},
};

// Light comes from the upper left, as everywhere in the game.
constexpr double kLightAngle = -2.3;

Rgb facetShade(Rgb base, double angle, double strength) {
  double l = std::cos(angle - kLightAngle);
  return l > 0 ? lighter(base, l * 0.55 * strength) : darker(base, -l * 0.45 * strength);
}

// A cut stone seen from above: an outer ring of facets around a table.
void cutStone(cairo_t* cr, Rgb base, double cx, double cy, double r, int sides, double squash, double rot,
              bool star, double ink) {
  std::vector<Pt> outer, inner;
  for (int i = 0; i < sides; ++i) {
    double a = rot + 2 * M_PI * i / sides;
    outer.push_back({cx + r * std::cos(a), cy + r * squash * std::sin(a)});
    inner.push_back({cx + r * 0.55 * std::cos(a), cy + r * 0.55 * squash * std::sin(a)});
  }
  polygonPath(cr, outer);
  inked(cr, darker(base, 0.2), ink);
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    double mid = rot + 2 * M_PI * (i + 0.5) / sides;
    if (star) {
      // Each side splits into a girdle facet and a star facet pointing at the table.
      Pt m{(outer[i].x + outer[j].x) / 2, (outer[i].y + outer[j].y) / 2};
      Pt tip{cx + r * 0.78 * std::cos(mid), cy + r * 0.78 * squash * std::sin(mid)};
      polygonPath(cr, {outer[i], m, tip, inner[i]});
      inked(cr, facetShade(base, mid - 0.2, 1.0), ink * 0.3);
      polygonPath(cr, {m, outer[j], inner[j], tip});
      inked(cr, facetShade(base, mid + 0.25, 0.8), ink * 0.3);
      polygonPath(cr, {inner[i], tip, inner[j]});
      inked(cr, facetShade(lighter(base, 0.15), mid, 0.7), ink * 0.3);
    } else {
      polygonPath(cr, {outer[i], outer[j], inner[j], inner[i]});
      inked(cr, facetShade(base, mid, 1.0), ink * 0.35);
    }
  }
  polygonPath(cr, inner);
  inkedLinear(cr, {cx - r * 0.5, cy - r * 0.5}, lighter(base, 0.45), {cx + r * 0.5, cy + r * 0.5}, base,
              ink * 0.35);
  polygonPath(cr, outer);
  strokeInk(cr, ink);
}

void roughStone(cairo_t* cr, Rng& rng, Rgb base, double cx, double cy, double r, double ink) {
  std::vector<Pt> pts;
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n, rr = r * rng.range(0.78, 1.0);
    pts.push_back({cx + rr * std::cos(a), cy + rr * 0.85 * std::sin(a)});
  }
  smoothClosedPath(cr, pts);
  inkedRadial(cr, {cx - r * 0.35, cy - r * 0.4}, r * 1.5, lighter(base, 0.3), darker(base, 0.45), ink);
  // A few chipped planes.
  for (int i = 0; i < 3; ++i) {
    double a = rng.range(0, 2 * M_PI);
    Pt p0{cx + r * 0.15 * std::cos(a), cy + r * 0.15 * std::sin(a)};
    Pt p1{cx + r * 0.7 * std::cos(a - 0.5), cy + r * 0.6 * std::sin(a - 0.5)};
    Pt p2{cx + r * 0.7 * std::cos(a + 0.4), cy + r * 0.6 * std::sin(a + 0.4)};
    polygonPath(cr, {p0, p1, p2});
    setColor(cr, facetShade(base, a, 0.8), 0.55);
    cairo_fill(cr);
  }
}

void cabochon(cairo_t* cr, Rgb base, double cx, double cy, double r, double ink) {
  ellipsePath(cr, cx, cy, r, r * 0.8);
  inkedRadial(cr, {cx - r * 0.3, cy - r * 0.35}, r * 1.3, lighter(base, 0.4), darker(base, 0.4), ink);
  ellipsePath(cr, cx, cy + r * 0.1, r * 0.72, r * 0.52);
  setColor(cr, darker(base, 0.15), 0.35);
  cairo_fill(cr);
}

void drawGem(Canvas& c, const GemColour& colour, int level) {
  cairo_t* cr = c.cr;
  const double q = colour.maxLevel > 1 ? (level - 1.0) / (colour.maxLevel - 1.0) : 1.0;
  const int stage = std::min(5, static_cast<int>(q * 6.0));
  const double cx = kSize / 2.0, cy = kSize / 2.0;
  const double r = kSize * (0.3 + 0.14 * q);
  const double ink = kSize * 0.028;
  // Saturation and depth grow with the level.
  Rgb base = mix(mix(colour.base, pal::stoneLight, 0.35 * (1 - q)), colour.base, 0.5 + 0.5 * q);
  if (stage >= 4) glow(cr, cx, cy, r * 1.55, colour.base, 0.35 + 0.35 * q);
  // A soft shadow grounds the stone.
  ellipsePath(cr, cx + r * 0.08, cy + r * 0.9, r * 0.8, r * 0.16);
  setColor(cr, pal::black, 0.35);
  cairo_fill(cr);
  switch (stage) {
    case 0:
      roughStone(cr, c.rng, base, cx, cy, r, ink);
      break;
    case 1:
      cabochon(cr, base, cx, cy, r, ink);
      break;
    case 2:
      cutStone(cr, base, cx, cy, r, 6, 0.9, M_PI / 6, false, ink);
      break;
    case 3:
      cutStone(cr, base, cx, cy, r, 8, 0.85, M_PI / 8, false, ink);
      break;
    case 4:
      cutStone(cr, base, cx, cy, r, 10, 0.95, 0, true, ink);
      break;
    default: {
      // Gold prongs hold the finest stones.
      for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, cx + r * 0.98 * std::cos(a), cy + r * 0.98 * std::sin(a), r * 0.11, 0, 2 * M_PI);
        inked(cr, pal::gold, ink * 0.6);
      }
      cutStone(cr, base, cx, cy, r, 12, 1.0, M_PI / 12, true, ink);
    }
  }
  sheen(cr, cx - r * 0.3, cy - r * 0.38, r * 0.35, r * 0.16, 0.55 + 0.3 * q);
  const int sparkles = level / 3;
  for (int i = 0; i < sparkles; ++i) {
    double a = c.rng.range(0, 2 * M_PI), d = c.rng.range(0.3, 0.95) * r;
    sparkleStar(cr, cx + d * std::cos(a), cy + d * std::sin(a), kSize * c.rng.range(0.04, 0.07), 0.95);
  }
  if (stage >= 5) sparkleStar(cr, cx - r * 0.45, cy - r * 0.5, kSize * 0.11, 1.0);
}

}  // namespace

void addGems(Pictures& out) {
  for (const GemColour& colour : kColours)
    for (int level = 1; level <= colour.maxLevel; ++level)
      out.push_back(
          {std::string("img/gem/") + colour.folder + "/" + colour.prefix + std::to_string(level) + ".png",
           kSize, kSize, [&colour, level](Canvas& c) { drawGem(c, colour, level); }});
}

}  // namespace assetgen
