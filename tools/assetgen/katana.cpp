// Katanas: 30 wooden, 115 steel and 35 ornate blades, each lying flat with the tip to the left and
// the grip to the right, the guard about three quarters of the way across (the game pivots a
// katana there). The blade fills the middle band of the height, where the game puts its body.
// On the map a katana is only about fifty units long, so the tiers differ in outline and colour
// (a straight brown wooden sword with a blunt end; a curved silver blade; a wide, sweeping, glowing
// blade with a gold guard), and the numbers of a tier in the bold parts: cord colour, guard shape
// and metal, the blade's tint and its temper line.
#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

// Katanas are drawn in a 1200 x 200 space and written at 900 x 150: sharp on the shelf and in the
// detail view, and not so large that the map, where a katana is about 205 pixels wide, has to
// shrink it more than four times.
constexpr int kWidth = 1200;
constexpr int kHeight = 200;
constexpr int kFileWidth = 900;
constexpr int kFileHeight = 150;
constexpr double kGuardX = 0.745 * kWidth;

enum class Tier { Wood, Normal, Best };
enum class Hamon { Straight, Wave, Teeth, Clove, Wild, Cedar };
enum class GuardShape { Round, Lobed, Square, Octagon, Petal, None };

struct Look {
  Tier tier;
  int n;
  // Blade.
  double tipX;   // where the point is
  double curve;  // how much the tip rises, in picture heights
  double thick;  // half thickness of the blade at its base, in picture heights
  Hamon hamon;
  double hamonDepth;
  bool groove;
  Rgb steel;  // body of the blade
  Rgb edge;   // hardened edge
  // Wooden blades.
  Rgb woodTone;
  int woodKind;  // 0 plain bokken, 1 bamboo practice sword, 2 polished, 3 lacquered
  // Fittings.
  GuardShape guard;
  Rgb guardColor;
  Rgb guardRim;
  int guardHoles;
  Rgb collar;     // the small metal sleeve at the blade's base and the grip's ends
  Rgb wrap;       // grip cord
  Rgb underWrap;  // what shows between the cord crossings
  int wrapCrossings;
  bool ornaments;  // gold grip ornaments under the cord
  bool tassel;
  Rgb tasselColour;
  double guardScale;
  Rgb glow;  // best blades only
  double glowStrength;
  bool engraving;
};

// Cord colours bright enough to read on the map's dark floor.
const Rgb kWraps[] = {hex(0x2a2630), hex(0x2f5fc8), hex(0xc82a2a), hex(0x8a5a2a),
                      hex(0xf0ead8), hex(0x7a3ab8), hex(0x2f9a4a), hex(0xe0a020)};
const Rgb kGuardMetals[] = {hex(0x2e2a28), hex(0x7a5a32), hex(0xb0683a), hex(0x9a9aa2), hex(0xc8a450)};
const Rgb kGlows[] = {hex(0x7fd0ff), hex(0xc58aff), hex(0xff6a5a), hex(0xffd36a), hex(0x7affb0)};
const Rgb kWoods[] = {hex(0xc89a64), hex(0xa5703f), hex(0x8a4f2e), hex(0xd6b27c), hex(0x6e4527)};

Look lookFor(Tier tier, int n, Rng& rng) {
  Look k{};
  k.tier = tier;
  k.n = n;
  k.tipX = rng.range(0.012, 0.06) * kWidth;
  k.curve = rng.range(0.15, 0.24);
  k.thick = rng.range(0.19, 0.22);
  k.hamon = static_cast<Hamon>(n % 6);
  k.hamonDepth = rng.range(0.45, 0.62);
  k.groove = (n % 4 == 1);
  // Four families of steel, far enough apart to tell at a glance: silver, blued, dark iron, warm.
  const Rgb steels[] = {hex(0x9aa6b6), hex(0x4f6fae), hex(0x3f4550), hex(0x9a7a66)};
  k.steel = mix(steels[(n + n / 4) % 4], pal::steel, rng.range(0.05, 0.2));
  k.edge = pal::steelLight;
  k.guard = static_cast<GuardShape>((n / 2) % 5);
  k.guardColor = kGuardMetals[(n / 3) % 5];
  k.guardRim = lighter(k.guardColor, 0.15);
  k.guardHoles = (n / 5) % 3;
  k.collar = (n % 3 == 0) ? hex(0xc0873f) : hex(0xb8a26a);
  k.wrap = kWraps[(n / 6 + n) % 8];
  k.underWrap = hex(0xece6d6);
  k.wrapCrossings = 5 + n % 3;
  k.ornaments = n > 20 && n % 2 == 0;
  k.tassel = n % 7 == 3;
  k.tasselColour = kWraps[(n + 3) % 8];
  k.guardScale = rng.range(0.85, 1.08);
  k.glowStrength = 0;
  k.engraving = false;
  // Higher numbers of a tier are finer work.
  if (n > 60) {
    k.ornaments = true;
    k.guardHoles = std::max(k.guardHoles, 1);
  }
  if (n > 95) {
    k.collar = pal::gold;
    k.edge = lighter(pal::steelLight, 0.5);
  }

  if (tier == Tier::Wood) {
    k.woodKind = n <= 9 ? 0 : n <= 18 ? 1 : n <= 24 ? 2 : 3;
    k.woodTone = kWoods[n % 5];
    k.curve = k.woodKind == 1 ? 0.0 : rng.range(0.03, 0.1);
    k.thick = k.woodKind == 1 ? 0.15 : rng.range(0.18, 0.21);
    k.guard = k.woodKind == 0 && n < 5 ? GuardShape::None : GuardShape::Round;
    k.guardColor = k.woodKind == 3 ? hex(0x2a1612) : hex(0x2b2826);
    k.guardRim = lighter(k.guardColor, 0.12);
    k.guardHoles = 0;
    k.wrap = k.woodKind == 3 ? hex(0x7d1f1f) : hex(0xd8ccb0);
    k.collar = k.woodKind == 3 ? pal::gold : darker(k.woodTone, 0.3);
  } else if (tier == Tier::Best) {
    k.glow = kGlows[n % 5];
    // Each ornate blade takes a little of the colour of its glow.
    k.steel = mix(mix(pal::steel, hex(0xe2ecf7), 0.5), k.glow, 0.22);
    k.guard = static_cast<GuardShape>(n % 5);
    k.guardColor = n % 3 == 0 ? hex(0x2b2230) : pal::gold;
    k.guardRim = pal::goldLight;
    k.guardHoles = 1 + n % 2;
    k.collar = pal::gold;
    k.wrap = (n % 4 == 0)   ? hex(0xf3efe6)
             : (n % 4 == 1) ? hex(0x9c1c24)
             : (n % 4 == 2) ? hex(0x14121a)
                            : hex(0x3a1f66);
    k.ornaments = true;
    k.tassel = n % 2 == 1;
    k.tasselColour = pal::crimson;
    k.glowStrength = 0.7 + 0.3 * n / 35.0;
    k.engraving = n >= 8;
    k.thick = rng.range(0.22, 0.25);
    k.curve = rng.range(0.26, 0.34);
    k.guardScale = rng.range(1.1, 1.25);
  }
  return k;
}

// Blade geometry: s runs from the blade's base (0) to its tip (1).
struct Blade {
  double baseX, tipX, baseY, curve, thick;
  double x(double s) const { return baseX + (tipX - baseX) * s; }
  double centre(double s) const { return baseY - curve * s * s; }
  double half(double s) const { return thick * (1.0 - 0.3 * s); }
  double spine(double s) const { return centre(s) - half(s); }
  double edge(double s) const { return centre(s) + half(s); }
};

constexpr double kPointStart = 0.9;  // where the point section begins

// A steel blade ends in a point that sweeps from the edge up to the spine; a wooden one is blunt
// and rounded.
void bladePath(cairo_t* cr, const Blade& b, bool blunt = false) {
  cairo_new_path(cr);
  cairo_move_to(cr, b.x(0), b.spine(0));
  if (blunt) {
    for (double s = 0.05; s <= 0.96; s += 0.05) cairo_line_to(cr, b.x(s), b.spine(s));
    const double end = b.x(1) - (b.x(0.96) - b.x(1)) * 0.4;
    cairo_curve_to(cr, end, b.spine(1), end, b.edge(1), b.x(0.96), b.edge(0.96));
    for (double s = 0.95; s > 0; s -= 0.05) cairo_line_to(cr, b.x(s), b.edge(s));
    cairo_line_to(cr, b.x(0), b.edge(0));
    cairo_close_path(cr);
    return;
  }
  for (double s = 0.05; s <= 0.985; s += 0.05) cairo_line_to(cr, b.x(s), b.spine(s));
  const double tx = b.x(1), ty = b.spine(1) + b.half(1) * 0.2;
  cairo_line_to(cr, tx, ty);
  // The point sweeps from the edge up to the spine.
  cairo_curve_to(cr, tx + (b.x(0.97) - tx) * 0.3, b.edge(0.99), b.x(0.95), b.edge(0.96), b.x(kPointStart),
                 b.edge(kPointStart));
  for (double s = kPointStart - 0.05; s > 0; s -= 0.05) cairo_line_to(cr, b.x(s), b.edge(s));
  cairo_line_to(cr, b.x(0), b.edge(0));
  cairo_close_path(cr);
}

double hamonWave(const Look& k, double s, double phase) {
  const double f = s * 40;
  switch (k.hamon) {
    case Hamon::Straight:
      return 0;
    case Hamon::Wave:
      return 0.12 * std::sin(f * 0.5 + phase);
    case Hamon::Teeth:
      return 0.14 * std::fabs(std::sin(f * 0.8 + phase)) - 0.07;
    case Hamon::Clove:
      return 0.2 * std::pow(std::fabs(std::sin(f * 0.7 + phase)), 3) - 0.06;
    case Hamon::Wild:
      return 0.09 * std::sin(f * 0.9 + phase) + 0.07 * std::sin(f * 2.3 + 2 * phase) +
             0.05 * std::sin(f * 0.3);
    case Hamon::Cedar: {
      double t = std::fmod(f * 0.25 + phase, 3.0);
      return 0.18 * std::max(0.0, 1 - std::fabs(t - 1.5) * 2) - 0.05;
    }
  }
  return 0;
}

void steelBlade(cairo_t* cr, const Look& k, const Blade& b, Rng& rng, double inkW) {
  const double h = kHeight;
  if (k.glowStrength > 0) {
    // A faint aura along the blade.
    for (double s = 0; s <= 1.0; s += 0.05)
      glow(cr, b.x(s), b.centre(s), h * 0.55, k.glow, 0.3 * k.glowStrength);
  }
  bladePath(cr, b);
  inkedLinear(cr, {0, b.spine(0)}, lighter(k.steel, 0.15), {0, b.edge(0)}, darker(k.steel, 0.2), 0);

  cairo_save(cr);
  bladePath(cr, b);
  cairo_clip(cr);
  // The spine side above the ridge line is a shade darker.
  cairo_new_path(cr);
  cairo_move_to(cr, b.x(0), b.spine(0) - 2);
  for (double s = 0; s <= 1.0; s += 0.02) cairo_line_to(cr, b.x(s), b.spine(s) + b.half(s) * 0.62);
  for (double s = 1.0; s >= 0; s -= 0.02) cairo_line_to(cr, b.x(s), b.spine(s) - 4);
  cairo_close_path(cr);
  setColor(cr, darker(k.steel, 0.25), 0.8);
  cairo_fill(cr);
  if (k.groove) {
    cairo_new_path(cr);
    for (double s = 0.03; s <= 0.72; s += 0.02) {
      double y = b.spine(s) + b.half(s) * 0.32;
      if (s < 0.04)
        cairo_move_to(cr, b.x(s), y);
      else
        cairo_line_to(cr, b.x(s), y);
    }
    strokeInk(cr, b.half(0) * 0.28, darker(k.steel, 0.55), 0.9);
  }
  // The hardened edge, bright and misty, behind a wavy temper line.
  const double phase = rng.range(0, 6.28);
  cairo_new_path(cr);
  cairo_move_to(cr, b.x(0), b.edge(0) + 4);
  for (double s = 0; s <= 1.0; s += 0.004) {
    double depth = k.hamonDepth + hamonWave(k, s, phase);
    if (s > kPointStart) depth += (s - kPointStart) * 2.5;  // the temper line follows the point
    cairo_line_to(cr, b.x(s), b.edge(s) - 2 * b.half(s) * depth * 0.5);
  }
  cairo_line_to(cr, b.x(1) - 10, b.edge(1) + 10);
  cairo_close_path(cr);
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, b.spine(0), 0, b.edge(0));
  cairo_pattern_add_color_stop_rgba(pat, 0, k.edge.r, k.edge.g, k.edge.b, 0.55);
  cairo_pattern_add_color_stop_rgba(pat, 1, k.edge.r, k.edge.g, k.edge.b, 1.0);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  // The bright misty line where hard edge meets soft body.
  setColor(cr, pal::white, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (k.engraving) {
    // A thin golden dragon line near the base.
    cairo_new_path(cr);
    for (double s = 0.04; s <= 0.36; s += 0.005) {
      double y = b.centre(s) - b.half(s) * 0.15 + b.half(s) * 0.25 * std::sin(s * 70);
      if (s < 0.045)
        cairo_move_to(cr, b.x(s), y);
      else
        cairo_line_to(cr, b.x(s), y);
    }
    strokeInk(cr, 3.5, pal::gold, 0.85);
    for (int i = 0; i < 5; ++i)
      glow(cr, b.x(0.05 + 0.07 * i), b.centre(0.05 + 0.07 * i), 9, pal::goldLight, 0.8);
  }
  // The line where the point begins, and a glint along the edge.
  cairo_move_to(cr, b.x(kPointStart), b.spine(kPointStart));
  cairo_line_to(cr, b.x(kPointStart) + 3, b.edge(kPointStart));
  strokeInk(cr, 2.5, pal::ink, 0.5);
  for (int i = 0; i < 3; ++i) {
    double s = rng.range(0.15, 0.8);
    sheen(cr, b.x(s), b.edge(s) - b.half(s) * 0.35, h * 0.22, h * 0.03, 0.7);
  }
  cairo_restore(cr);
  bladePath(cr, b);
  strokeInk(cr, inkW);
  if (k.glowStrength > 0) {
    // Best blades catch more light: a gilt spine on the finer ones, twinkles on the finest.
    bladePath(cr, b);
    setColor(cr, lighter(k.glow, 0.6), 0.25 * k.glowStrength);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (k.n >= 15) {
      cairo_new_path(cr);
      for (double s = 0.02; s <= kPointStart; s += 0.02) {
        if (s < 0.03)
          cairo_move_to(cr, b.x(s), b.spine(s) + 3);
        else
          cairo_line_to(cr, b.x(s), b.spine(s) + 3);
      }
      strokeInk(cr, 4, pal::gold, 0.9);
    }
    for (int i = 0; i < (k.n >= 25 ? 3 : 0); ++i) {
      double s = 0.15 + 0.3 * i + rng.range(-0.05, 0.05);
      sparkleStar(cr, b.x(s), b.edge(s) - b.half(s) * 0.4, kHeight * 0.12, 0.9);
    }
  }
}

void woodBlade(cairo_t* cr, const Look& k, const Blade& b, Rng& rng, double inkW) {
  bladePath(cr, b, true);
  Rgb tone = k.woodKind == 3 ? mix(k.woodTone, hex(0x4a1410), 0.75) : k.woodTone;
  inkedLinear(cr, {0, b.spine(0)}, lighter(tone, 0.18), {0, b.edge(0)}, darker(tone, 0.25), 0);
  cairo_save(cr);
  bladePath(cr, b, true);
  cairo_clip(cr);
  if (k.woodKind == 1) {
    // Bamboo staves bound with a cord, leather cap at the point.
    for (int i = 1; i < 4; ++i) {
      cairo_new_path(cr);
      for (double s = 0; s <= 1.0; s += 0.05) {
        double y = b.spine(s) + 2 * b.half(s) * i / 4.0;
        if (s == 0)
          cairo_move_to(cr, b.x(s), y);
        else
          cairo_line_to(cr, b.x(s), y);
      }
      strokeInk(cr, 3, darker(tone, 0.45), 0.8);
    }
    for (double s = 0.1; s < 0.9; s += 0.22) {
      cairo_rectangle(cr, b.x(s) - 6, b.spine(s) - 4, 12, 2 * b.half(s) + 8);
      inked(cr, darker(tone, 0.15), 2.5);
    }
    cairo_rectangle(cr, b.x(1) - 10, 0, b.x(0.93) - b.x(1) + 10, kHeight);
    inked(cr, hex(0xe4d6b4), 0);
    cairo_new_path(cr);
    for (double s = 0.0; s <= 0.92; s += 0.02) {
      double y = b.spine(s) + 3;
      if (s == 0)
        cairo_move_to(cr, b.x(s), y);
      else
        cairo_line_to(cr, b.x(s), y);
    }
    strokeInk(cr, 3, hex(0xf2ead8), 0.9);
  } else {
    // Grain runs along the blade.
    const int lines = 9;
    for (int i = 0; i < lines; ++i) {
      double off = rng.range(0.1, 0.9), wob = rng.range(0.02, 0.08), ph = rng.range(0, 6);
      cairo_new_path(cr);
      for (double s = 0; s <= 1.0; s += 0.02) {
        double y = b.spine(s) + 2 * b.half(s) * (off + wob * std::sin(s * 9 + ph));
        if (s == 0)
          cairo_move_to(cr, b.x(s), y);
        else
          cairo_line_to(cr, b.x(s), y);
      }
      strokeInk(cr, rng.range(1.5, 3.5), darker(tone, 0.35), k.woodKind == 3 ? 0.25 : 0.55);
    }
    if (k.woodKind >= 2) {
      for (double s = 0.1; s < 0.9; s += 0.2)
        sheen(cr, b.x(s), b.spine(s) + b.half(s) * 0.5, kHeight * 0.3, kHeight * 0.035, 0.45);
    }
  }
  cairo_restore(cr);
  bladePath(cr, b, true);
  strokeInk(cr, inkW);
}

// The guard seen from the side: its outline squeezed horizontally.
void guardShapePath(cairo_t* cr, GuardShape shape, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  switch (shape) {
    case GuardShape::Round:
    case GuardShape::None:
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      break;
    case GuardShape::Lobed:
      for (int i = 0; i < 4; ++i)
        cairo_arc(cr, 0.35 * std::cos(i * M_PI / 2 + M_PI / 4), 0.35 * std::sin(i * M_PI / 2 + M_PI / 4),
                  0.68, 0, 2 * M_PI);
      break;
    case GuardShape::Square:
      roundRectPath(cr, -0.92, -1, 1.84, 2, 0.35);
      break;
    case GuardShape::Octagon: {
      std::vector<Pt> pts;
      for (int i = 0; i < 8; ++i)
        pts.push_back({std::cos(i * M_PI / 4 + M_PI / 8), std::sin(i * M_PI / 4 + M_PI / 8)});
      polygonPath(cr, pts);
      break;
    }
    case GuardShape::Petal:
      for (int i = 0; i < 6; ++i)
        cairo_arc(cr, 0.45 * std::cos(i * M_PI / 3), 0.45 * std::sin(i * M_PI / 3), 0.55, 0, 2 * M_PI);
      break;
  }
  cairo_restore(cr);
}

void guard(cairo_t* cr, const Look& k, double cy, double inkW) {
  if (k.guard == GuardShape::None) return;
  const double reach = k.tier == Tier::Wood ? 0.3 : k.tier == Tier::Best ? 0.49 : 0.46;
  const double rx = kWidth * 0.036 * k.guardScale, ry = kHeight * reach * std::min(1.0, k.guardScale);
  const double cx = kGuardX;
  // Thickness: a darker copy behind, shifted towards the grip.
  guardShapePath(cr, k.guard, cx + rx * 0.45, cy, rx, ry);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  inked(cr, darker(k.guardColor, 0.45), inkW);
  guardShapePath(cr, k.guard, cx, cy, rx, ry);
  inkedLinear(cr, {cx - rx, cy - ry}, lighter(k.guardColor, 0.3), {cx + rx, cy + ry},
              darker(k.guardColor, 0.3), inkW);
  guardShapePath(cr, k.guard, cx, cy, rx * 0.82, ry * 0.88);
  strokeInk(cr, inkW * 0.6, k.guardRim, 0.9);
  for (int i = 0; i < k.guardHoles; ++i) {
    double yy = cy + (i == 0 ? -1 : 1) * ry * 0.5;
    ellipsePath(cr, cx, yy, rx * 0.28, ry * 0.16);
    inked(cr, pal::ink, 0);
  }
  if (k.tier == Tier::Best) {
    for (int i = 0; i < 7; ++i) {
      double a = -M_PI / 2 + i * M_PI / 6 - M_PI / 2;
      double px = cx + rx * 0.62 * std::cos(a + M_PI), py = cy + ry * 0.7 * std::sin(a + M_PI);
      cairo_arc(cr, px, py, 3.5, 0, 2 * M_PI);
      inked(cr, pal::goldLight, 0);
    }
  }
  sheen(cr, cx - rx * 0.2, cy - ry * 0.45, rx * 0.35, ry * 0.25, 0.35);
}

void grip(cairo_t* cr, const Look& k, Rng& rng, double cy, double inkW) {
  // Without a guard the grip carries straight on from the blade.
  const double x0 = k.guard == GuardShape::None ? kGuardX - kWidth * 0.02 : kGuardX + kWidth * 0.03;
  const double x1 = kWidth * 0.985;
  const double hh = kHeight * (k.tier == Tier::Wood && k.woodKind <= 1 ? 0.15
                               : k.tier == Tier::Best                  ? 0.18
                                                                       : 0.17);
  const double droop = kHeight * 0.04;  // the grip bends slightly down, following the curve
  auto yAt = [&](double x) { return cy + droop * std::pow((x - x0) / (x1 - x0), 2); };
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, yAt(x0) - hh);
    cairo_curve_to(cr, (2 * x0 + x1) / 3, yAt(x0) - hh * 0.92, (x0 + 2 * x1) / 3, yAt(x1) - hh * 0.92, x1,
                   yAt(x1) - hh * 0.95);
    cairo_line_to(cr, x1, yAt(x1) + hh * 0.95);
    cairo_curve_to(cr, (x0 + 2 * x1) / 3, yAt(x1) + hh * 0.92, (2 * x0 + x1) / 3, yAt(x0) + hh * 0.92, x0,
                   yAt(x0) + hh);
    cairo_close_path(cr);
  };
  const bool plainWood = k.tier == Tier::Wood && k.woodKind == 0;
  const bool leather = k.tier == Tier::Wood && k.woodKind == 1;
  outline();
  if (plainWood) {
    inkedVertical(cr, lighter(k.woodTone, 0.1), darker(k.woodTone, 0.3), cy - hh, cy + hh, inkW);
    return;
  }
  if (leather) {
    inkedVertical(cr, hex(0xefe4c8), hex(0xbfae88), cy - hh, cy + hh, inkW);
    for (double x = x0 + 20; x < x1 - 10; x += 38) {
      cairo_move_to(cr, x, yAt(x) - hh * 0.9);
      cairo_line_to(cr, x, yAt(x) + hh * 0.9);
      strokeInk(cr, 2, hex(0x8a7650), 0.7);
    }
    return;
  }
  inkedVertical(cr, k.underWrap, darker(k.underWrap, 0.25), cy - hh, cy + hh, 0);
  cairo_save(cr);
  outline();
  cairo_clip(cr);
  // Ray-skin dots between the cords.
  for (int i = 0; i < 90; ++i) {
    double x = rng.range(x0, x1), y = yAt(x) + rng.range(-hh, hh);
    cairo_arc(cr, x, y, rng.range(1.5, 3.5), 0, 2 * M_PI);
    setColor(cr, darker(k.underWrap, 0.18), 0.8);
    cairo_fill(cr);
  }
  const int n = k.wrapCrossings;
  const double step = (x1 - x0 - 30) / n;
  const double band = step * 0.42;
  for (int i = 0; i <= n; ++i) {
    double xc = x0 + 18 + step * i;
    for (int dir = -1; dir <= 1; dir += 2) {
      double top = yAt(xc) - hh * 1.05, bot = yAt(xc) + hh * 1.05;
      std::vector<Pt> quad = {{xc - dir * step * 0.5 - band / 2, top},
                              {xc - dir * step * 0.5 + band / 2, top},
                              {xc + dir * step * 0.5 + band / 2, bot},
                              {xc + dir * step * 0.5 - band / 2, bot}};
      polygonPath(cr, quad);
      inkedLinear(cr, {xc, top}, lighter(k.wrap, 0.28), {xc, bot}, darker(k.wrap, 0.3), inkW * 0.45);
    }
  }
  if (k.ornaments) {
    double mx = x0 + (x1 - x0) * 0.45;
    ellipsePath(cr, mx, yAt(mx), step * 0.45, hh * 0.45);
    inked(cr, k.tier == Tier::Best ? pal::goldLight : pal::gold, inkW * 0.5);
  }
  cairo_restore(cr);
  outline();
  strokeInk(cr, inkW);
  // Collar at the guard and cap at the end.
  cairo_new_path(cr);
  roundRectPath(cr, x0 - 4, yAt(x0) - hh * 1.08, kWidth * 0.018, hh * 2.16, 4);
  inkedVertical(cr, lighter(k.collar, 0.3), darker(k.collar, 0.35), cy - hh, cy + hh, inkW * 0.7);
  roundRectPath(cr, x1 - kWidth * 0.02, yAt(x1) - hh * 1.02, kWidth * 0.024, hh * 2.04, hh * 0.6);
  inkedVertical(cr, lighter(k.collar, 0.3), darker(k.collar, 0.35), cy - hh, cy + hh, inkW * 0.7);
  if (k.tassel) {
    double tx = x1 - kWidth * 0.01, ty = yAt(x1) + hh * 0.6;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + 10, ty + 30, tx - 30, ty + 40, tx - 40, ty + 52);
    strokeInk(cr, 5, k.tasselColour);
    ellipsePath(cr, tx - 44, ty + 60, 9, 13);
    inked(cr, k.tasselColour, 3);
  }
}

void collarAtBlade(cairo_t* cr, const Look& k, const Blade& b, double inkW) {
  if (k.tier == Tier::Wood) return;
  const double w = kWidth * 0.022;
  cairo_new_path(cr);
  roundRectPath(cr, b.baseX - w * 0.2, b.spine(0) - 3, w, 2 * b.half(0) + 6, 5);
  inkedVertical(cr, lighter(k.collar, 0.35), darker(k.collar, 0.3), b.spine(0), b.edge(0), inkW * 0.7);
}

void drawKatana(Canvas& c, Tier tier, int n) {
  Look k = lookFor(tier, n, c.rng);
  cairo_t* cr = c.cr;
  cairo_scale(cr, c.w / kWidth, c.h / kHeight);
  const double inkW = kHeight * 0.035;
  const double cy = kHeight * 0.55;
  Blade b{kGuardX - kWidth * 0.012, k.tipX, cy, kHeight * k.curve, kHeight * k.thick};
  if (tier == Tier::Wood)
    woodBlade(cr, k, b, c.rng, inkW);
  else
    steelBlade(cr, k, b, c.rng, inkW);
  collarAtBlade(cr, k, b, inkW);
  grip(cr, k, c.rng, cy, inkW);
  guard(cr, k, cy, inkW);
}

void addTier(Pictures& out, const char* folder, Tier tier, int count) {
  for (int n = 1; n <= count; ++n)
    out.push_back({std::string("img/kata/") + folder + "/" + std::to_string(n) + ".png", kFileWidth,
                   kFileHeight, [tier, n](Canvas& c) { drawKatana(c, tier, n); }});
}

}  // namespace

void addKatanas(Pictures& out) {
  addTier(out, "wood", Tier::Wood, 30);
  addTier(out, "normal", Tier::Normal, 115);
  addTier(out, "best", Tier::Best, 35);
}

}  // namespace assetgen
