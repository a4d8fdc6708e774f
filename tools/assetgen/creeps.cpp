// Creeps: slime bodies (white to deep grey, for the game tints them and the shading must survive
// it), faces that sit on their middle, human adventurers (facing right; the game mirrors them while
// they walk left along the top row) and wings that frame a slime body held in their middle half.
// Each body, adventurer and pair of wings has a second frame of the same size, "_step": squashed,
// mid-stride or flapped, for a walk that swaps the two; and bosses get a crown and an aura.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"

namespace assetgen {
namespace {

// Sizes in pixels. Many shapes below use plain pixel offsets, such as the slime's half width of
// 128, so changing a size here does not rescale the drawing.
constexpr int kBody = 320;
constexpr int kFace = 256;
constexpr int kHumanW = 256, kHumanH = 320;
constexpr int kWingW = 384, kWingH = 288;
constexpr int kCrownW = 192, kCrownH = 128;
constexpr int kAura = 256;

// ---- Slime bodies -------------------------------------------------------------------------

std::vector<Pt> domePoints(Rng& rng, double cx, double baseY, double halfW, double height, double power) {
  // The outline starts at the right end of the base, runs over the top to the left end in fifteen
  // points, and returns along the underside through three more. Each arc point takes one random
  // number, which moves it by up to 2.5 %.
  std::vector<Pt> pts;
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    // A power below 1 makes the shoulders fuller: where the sine is 0.5, a power of 0.85 reaches
    // 55 % of the height and 0.6 reaches 66 %.
    double t = M_PI * i / n;
    double wob = 1 + rng.range(-0.025, 0.025);
    pts.push_back({cx + halfW * std::cos(t) * wob, baseY - height * std::pow(std::sin(t), power) * wob});
  }
  // The flat underside, slightly rounded.
  pts.push_back({cx - halfW * 0.7, baseY + 6});
  pts.push_back({cx, baseY + 9});
  pts.push_back({cx + halfW * 0.7, baseY + 6});
  return pts;
}

// A wide range from light to dark, so that a tint multiplied over it still shows a lit top, a
// shaded side and a dark belly.
void slimeFill(cairo_t* cr, double top, double bottom, double ink) {
  // Callers pass the top and bottom of the part being filled, so a horn or spike runs through the
  // whole range from light to dark by itself.
  inkedLinear(cr, {0, top}, hex(0xf4f4f8), {0, bottom}, hex(0x7c7d8c), ink);
}

// The two frames of a walking picture. Code that tests for Step must leave the canvas size alone,
// since the frames are swapped for one another.
enum class Pose { Standing, Step };

// The step squashes the body onto its base, wider and lower, as a slime gathers itself to hop.
void slimeBody(Canvas& c, int kind, Pose pose) {
  cairo_t* cr = c.cr;
  // Both frames of a body share their wobbles and bubbles.
  Rng rng(Rng::hash("slime") + static_cast<std::uint64_t>(kind));
  // Which random numbers are taken depends on the kind but not on the pose. A draw made for one
  // pose alone would shift the later wobbles and bubbles, and the body would flicker as it walks.
  const double cx = kBody / 2.0, base = kBody * 0.9, ink = kBody * 0.034;
  double halfW = 128, height = 225, power = 0.85;
  // Kind 3 is low and wide, kind 4 tall and narrow, and kind 2 has fuller shoulders; the others
  // keep the values above. The standard height puts the top of the dome at y = 63.
  switch (kind) {
    case 3:
      halfW = 146, height = 175;
      break;
    case 4:
      halfW = 108, height = 255, power = 0.7;
      break;
    case 2:
      power = 0.6;
      break;
    default:
      break;
  }
  // Ground shadow, which stays put while the body squashes.
  ellipsePath(cr, cx, base + 6, halfW * 0.95, 14);
  setColor(cr, pal::black, 0.3);
  cairo_fill(cr);
  if (pose == Pose::Step) {
    // The body is scaled about the middle of its base: 225 pixels of height become 198 and a half
    // width of 128 becomes 137, while the base stays where it was. The matrix is not put back, so
    // it holds for everything that follows.
    cairo_translate(cr, cx, base);
    cairo_scale(cr, 1.07, 0.88);
    cairo_translate(cr, -cx, -base);
  }
  // This is taken from the height as it stands here. Kind 10 lowers its height further down, but
  // its gradient still starts from this value.
  const double top = base - height;
  // Parts that stick out are drawn first so the body overlaps their roots.
  if (kind == 5) {
    // The factor s mirrors the horn about the middle line, once for the left and once for the
    // right.
    for (int s = -1; s <= 1; s += 2) {
      smoothClosedPath(cr, {{cx + s * 55, top + 40},
                            {cx + s * 95, top - 30},
                            {cx + s * 110, top + 30},
                            {cx + s * 95, top + 70}});
      slimeFill(cr, top - 30, top + 70, ink);
    }
  } else if (kind == 6) {
    // Five spikes stand 42 pixels apart and drop 22 for every step outwards, following the dome.
    // The outermost have their bases at y = 167, well under the dome's edge, which is near y = 111
    // there, so the body hides them.
    for (int i = -2; i <= 2; ++i) {
      double x = cx + i * 42, y = top + 20 + std::abs(i) * 22;
      polygonPath(cr, {{x - 24, y + 40}, {x, y - 48}, {x + 24, y + 40}});
      slimeFill(cr, y - 48, y + 40, ink);
    }
  } else if (kind == 8) {
    // The middle stalk's ball reaches y = 1 before its outline is added, so the dome has no room
    // to grow taller for this kind.
    for (int i = -1; i <= 1; ++i) {
      double x = cx + i * 55, y = top - 5 + std::abs(i) * 22;
      smoothClosedPath(cr, {{x - 26, y + 40}, {x, y - 45}, {x + 26, y + 40}});
      slimeFill(cr, y - 45, y + 40, ink);
      cairo_arc(cr, x, y - 45, 12, 0, 2 * M_PI);
      slimeFill(cr, y - 57, y - 33, ink * 0.8);
    }
  } else if (kind == 9) {
    // A soft-serve curl on top.
    smoothClosedPath(cr, {{cx - 60, top + 50},
                          {cx - 20, top - 40},
                          {cx + 40, top - 55},
                          {cx + 25, top - 15},
                          {cx + 50, top + 45}});
    slimeFill(cr, top - 55, top + 50, ink);
  }
  // Kind 10 replaces this outline just below, yet the call has already used up fifteen random
  // numbers. Skipping it for that kind would change its shape and its bubbles.
  std::vector<Pt> pts = domePoints(rng, cx, base, halfW, height, power);
  if (kind == 10) {
    // A big slime carrying a small one on its head.
    halfW = 140, height = 170;
    pts = domePoints(rng, cx, base, halfW, height, 0.9);
  }
  // Of the fifteen arc points, number 7 is the one at the very top, because domePoints uses n =
  // 14. Changing n there means changing the index here.
  if (kind == 2) {
    // A drop: the top pulled up to a point.
    pts[7] = {cx, top - 45};
  }
  smoothClosedPath(cr, pts);
  slimeFill(cr, top, base, ink);
  if (kind == 7) {
    // Drips running over the bottom edge.
    for (int i = -2; i <= 2; ++i) {
      // The drips lie in front of the body, so unlike the horns and stalks they are drawn after
      // it. They start 16 pixels above the base, which joins them to the body.
      double x = cx + i * 44 + rng.range(-6, 6), len = rng.range(18, 34);
      smoothClosedPath(cr, {{x - 14, base - 16},
                            {x + 14, base - 16},
                            {x + 9, base + len * 0.6},
                            {x, base + len},
                            {x - 9, base + len * 0.6}});
      slimeFill(cr, base - 16, base + len, ink * 0.8);
    }
  }
  // Inside: a shaded rim on the side away from the light, a darker belly and a few bubbles, then
  // the gloss.
  cairo_save(cr);
  smoothClosedPath(cr, pts);
  cairo_clip(cr);
  // The same outline is laid down again, moved up and to the left by 28 and 31.5 pixels for a
  // standard body. A path keeps its place when the matrix is restored, so the restore does not
  // undo that move.
  cairo_save(cr);
  cairo_translate(cr, -halfW * 0.22, -height * 0.14);
  smoothClosedPath(cr, pts);
  cairo_restore(cr);
  cairo_rectangle(cr, 0, 0, kBody, kBody);
  // With the even-odd rule, the full rectangle plus the moved outline fills what lies outside that
  // outline. Inside the clip this leaves a crescent along the lower right.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, hex(0x3e3f4e), 0.55);
  cairo_fill(cr);
  // The rule goes back to the usual one for the shapes that follow.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The ellipse is centred 30 pixels below the base, so the clip lets just its upper part through
  // as the belly's shade.
  ellipsePath(cr, cx, base + 30, halfW * 1.05, height * 0.38);
  setColor(cr, hex(0x5e5f6e), 0.4);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Bubbles keep to the lower part of the body, between 12 and 35 % of its height.
    double bx = cx + rng.range(-0.6, 0.6) * halfW, by = base - rng.range(0.12, 0.35) * height;
    cairo_arc(cr, bx, by, rng.range(6, 13), 0, 2 * M_PI);
    setColor(cr, pal::white, 0.6);
    cairo_fill_preserve(cr);
    strokeInk(cr, 2.5, hex(0x6e6f7e), 0.6);
  }
  cairo_restore(cr);
  if (kind == 10) {
    // The small slime's base is at y = 143 and the big one's top at about y = 118, so the two
    // overlap by 25 pixels. It is drawn after the clip has been lifted, because it stands outside
    // the big body.
    std::vector<Pt> small = domePoints(rng, cx + 10, base - height + 25, 62, 85, 0.9);
    smoothClosedPath(cr, small);
    slimeFill(cr, base - height - 60, base - height + 30, ink);
    sheen(cr, cx - 18, base - height - 30, 20, 10, 0.9);
  }
  // The outline again, over the inside shading that covered half of it.
  smoothClosedPath(cr, pts);
  strokeInk(cr, ink);
  sheen(cr, cx - halfW * 0.42, base - height * 0.7, halfW * 0.28, height * 0.14, 0.95);
  cairo_arc(cr, cx - halfW * 0.55, top + height * 0.5, 8, 0, 2 * M_PI);
  setColor(cr, pal::white, 0.9);
  cairo_fill(cr);
}

// ---- Faces --------------------------------------------------------------------------------

void eye(cairo_t* cr, int kind, double x, double y, double r, int side) {
  // The size r sets the line width as well, so an eye keeps its look when scaled. Kind 2 alone
  // reads side, which is -1 for the left eye and 1 for the right.
  const double ink = r * 0.32;
  switch (kind) {
    case 0:
      ellipsePath(cr, x, y, r * 0.75, r);
      inked(cr, pal::ink, 0);
      cairo_arc(cr, x - r * 0.25, y - r * 0.4, r * 0.3, 0, 2 * M_PI);
      setColor(cr, pal::white);
      cairo_fill(cr);
      break;
    case 1:
      // An arc is joined to a current point by a straight line if there is one; a fresh path keeps
      // that line out of the stroke. The angles take the upper part of the circle, so this eye is
      // a closed, arched line.
      cairo_new_path(cr);
      cairo_arc(cr, x, y + r * 0.4, r * 0.85, M_PI * 1.1, M_PI * 1.9);
      strokeInk(cr, ink * 1.2);
      break;
    case 2:
      ellipsePath(cr, x, y + r * 0.15, r * 0.7, r * 0.8);
      inked(cr, pal::ink, 0);
      cairo_arc(cr, x - r * 0.2, y - r * 0.1, r * 0.25, 0, 2 * M_PI);
      setColor(cr, pal::white);
      cairo_fill(cr);
      // Angry brows slope down towards the middle.
      cairo_move_to(cr, x - side * r * 1.1, y - r * 1.4);
      cairo_line_to(cr, x + side * r * 0.9, y - r * 0.7);
      strokeInk(cr, ink * 1.3);
      break;
    case 3:
      // The lower arc under a straight lid makes a half-closed eye.
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r * 0.8, 0.1 * M_PI, 0.9 * M_PI);
      strokeInk(cr, ink * 1.2);
      cairo_move_to(cr, x - r * 0.9, y - r * 0.05);
      cairo_line_to(cr, x + r * 0.9, y - r * 0.05);
      strokeInk(cr, ink);
      break;
    case 4:
      ellipsePath(cr, x, y, r * 1.0, r * 1.2);
      inked(cr, pal::ink, 0);
      // Both highlights form one path. The line between the two circles runs out and back over
      // itself and so adds no area, and one fill serves for both.
      cairo_arc(cr, x - r * 0.35, y - r * 0.45, r * 0.4, 0, 2 * M_PI);
      cairo_arc(cr, x + r * 0.35, y + r * 0.45, r * 0.18, 0, 2 * M_PI);
      setColor(cr, pal::white);
      cairo_fill(cr);
      break;
    // Other kinds draw nothing; face handles kind 5, the single eye, itself.
    default:
      break;
  }
}

void mouth(cairo_t* cr, int kind, double cx, double y, double w) {
  const double ink = w * 0.12;
  switch (kind) {
    case 0:
      cairo_new_path(cr);
      // The centre lies above the mouth, and the angles take the bottom of the circle, which gives
      // a smile.
      cairo_arc(cr, cx, y - w * 0.35, w * 0.55, M_PI * 0.2, M_PI * 0.8);
      strokeInk(cr, ink);
      break;
    case 1:
      ellipsePath(cr, cx, y, w * 0.32, w * 0.4);
      inked(cr, hex(0x3a1018), ink * 0.6);
      ellipsePath(cr, cx, y + w * 0.18, w * 0.2, w * 0.14);
      setColor(cr, hex(0xff7a8a));
      cairo_fill(cr);
      break;
    case 2:
      cairo_move_to(cr, cx - w * 0.6, y - w * 0.05);
      cairo_curve_to(cr, cx - w * 0.2, y + w * 0.25, cx + w * 0.2, y + w * 0.25, cx + w * 0.6, y - w * 0.05);
      strokeInk(cr, ink);
      // The fangs are drawn after the lip line, so they hang over it, one on either side.
      for (int s = -1; s <= 1; s += 2) {
        polygonPath(cr, {{cx + s * w * 0.38, y + w * 0.08},
                         {cx + s * w * 0.18, y + w * 0.12},
                         {cx + s * w * 0.28, y + w * 0.42}});
        inked(cr, pal::white, ink * 0.4);
      }
      break;
    default:
      // Four curves, each 0.275 w wide, cover the 1.1 w from one corner to the other. Odd ones
      // bulge up and even ones down, with control points at 0.3 and 0.7 of each piece.
      cairo_move_to(cr, cx - w * 0.55, y);
      for (int i = 1; i <= 4; ++i)
        cairo_curve_to(cr, cx - w * 0.55 + (i - 0.7) * w * 0.275, y + ((i % 2) ? -1 : 1) * w * 0.2,
                       cx - w * 0.55 + (i - 0.3) * w * 0.275, y + ((i % 2) ? -1 : 1) * w * 0.2,
                       cx - w * 0.55 + i * w * 0.275, y);
      strokeInk(cr, ink);
      break;
  }
}

void face(Canvas& c, int n) {
  cairo_t* cr = c.cr;
  // The number is split into six kinds of eyes and four mouths, so 1 to 24 give each pairing once.
  // Face 12, for instance, has 11 % 6 = 5, the single eye, and 11 / 6 = 1, the open mouth.
  const int eyes = (n - 1) % 6, mouthKind = ((n - 1) / 6) % 4;
  const double r = kFace * 0.11, ey = kFace * 0.4, mx = kFace * 0.5, my = kFace * 0.66;
  if (eyes == 5) {
    // One big eye in the middle.
    ellipsePath(cr, mx, ey, r * 1.6, r * 1.6);
    inked(cr, pal::white, r * 0.3);
    cairo_arc(cr, mx + r * 0.2, ey + r * 0.1, r * 0.8, 0, 2 * M_PI);
    inked(cr, pal::ink, 0);
    cairo_arc(cr, mx - r * 0.1, ey - r * 0.25, r * 0.3, 0, 2 * M_PI);
    setColor(cr, pal::white);
    cairo_fill(cr);
  } else {
    eye(cr, eyes, kFace * 0.3, ey, r, -1);
    eye(cr, eyes, kFace * 0.7, ey, r, 1);
  }
  mouth(cr, mouthKind, mx, my, kFace * 0.2);
  // Since there are six kinds of eyes, even numbers have eyes 1, 3 or 5, so the pink cheeks go
  // with those.
  if (n % 2 == 0) {
    for (int s = -1; s <= 1; s += 2) {
      ellipsePath(cr, mx + s * kFace * 0.33, kFace * 0.57, kFace * 0.075, kFace * 0.045);
      setColor(cr, hex(0xff6f8a), 0.55);
      cairo_fill(cr);
    }
  }
}

// ---- Humans -------------------------------------------------------------------------------

enum class Head { Hair, StrawHat, Hood, WizardHat, Kettle, Bald, Horned, FullHelm, Circlet };
// Staff, Stick and Orb share one shaft in weapon(), and Sword and Greatsword share one blade.
enum class Weapon { Pitchfork, Dagger, Bow, Staff, Spear, Stick, Axe, Sword, Orb, Greatsword };

// Entries are filled in by position, so the order of the fields matters. The cape colour also
// paints the shield and the full helm's plume, and the tunic colour the hood and the wizard's hat.
// An entry with a shield therefore needs a cape colour even if it wears no cape.
struct Human {
  Rgb skin, hair, tunic, pants, boots;
  Head head;
  Weapon weapon;
  bool shield;
  bool armour;
  Rgb cape;
  bool hasCape;
};

// The position in this table is the picture's number less one. addCreeps counts from 1 to 10, so
// the table must hold at least ten entries, and moving one changes which picture shows it.
const Human kHumans[] = {
    {hex(0xf0c29a),
     hex(0x6b4226),
     hex(0x8f8a5a),
     hex(0x5c4a36),
     hex(0x3b2a1e),
     Head::StrawHat,
     Weapon::Pitchfork,
     false,
     false,
     {},
     false},
    {hex(0xe8b48a),
     hex(0x2b2222),
     hex(0x3b3a45),
     hex(0x2b2a33),
     hex(0x1d1b22),
     Head::Hood,
     Weapon::Dagger,
     false,
     false,
     {},
     false},
    {hex(0xf2c8a0),
     hex(0xc58a3a),
     hex(0x3f7a3a),
     hex(0x5c4a36),
     hex(0x4a3220),
     Head::Hood,
     Weapon::Bow,
     false,
     false,
     {},
     false},
    {hex(0xf5d0b0),
     hex(0xd8d0c0),
     hex(0x34509a),
     hex(0x2b3560),
     hex(0x2b2230),
     Head::WizardHat,
     Weapon::Staff,
     false,
     false,
     {},
     false},
    {hex(0xe0ac80),
     hex(0x4a3020),
     hex(0xa8432f),
     hex(0x4f4a44),
     hex(0x2e2a26),
     Head::Kettle,
     Weapon::Spear,
     false,
     true,
     {},
     false},
    {hex(0xd9a070),
     hex(0x000000),
     hex(0xe08a2a),
     hex(0xc06a1a),
     hex(0x5a3a20),
     Head::Bald,
     Weapon::Stick,
     false,
     false,
     {},
     false},
    {hex(0xe8b080), hex(0xb84a1a), hex(0x6a4a2a), hex(0x4a3a2a), hex(0x3a2a1a), Head::Horned, Weapon::Axe,
     false, false, hex(0x6a2a1a), true},
    {hex(0xf0c29a), hex(0x4a3020), hex(0x5a6a80), hex(0x3a4050), hex(0x2a2a30), Head::FullHelm, Weapon::Sword,
     true, true, hex(0x2f3f7f), true},
    {hex(0xd8c0b0), hex(0x2a1a3a), hex(0x4a2a6a), hex(0x2a1a3a), hex(0x1a1020), Head::WizardHat, Weapon::Orb,
     false, false, hex(0x2a1a3a), true},
    {hex(0xf2c8a0), hex(0xe8c050), hex(0xd8b040), hex(0x8a6a30), hex(0x5a4020), Head::Circlet,
     Weapon::Greatsword, true, true, hex(0xb5302a), true},
};

void weapon(cairo_t* cr, Weapon w, double hx, double hy, double ink) {
  switch (w) {
    case Weapon::Pitchfork:
      // The point (hx, hy) is the hand, and the offsets from it are in pixels. Shafts are stroked
      // twice along the same line, first in ink and then narrower in wood: 2.2 against 1.2 ink
      // widths leaves half a width of outline on each side.
      cairo_move_to(cr, hx, hy + 70);
      cairo_line_to(cr, hx + 10, hy - 120);
      strokeInk(cr, ink * 2.2, pal::ink);
      cairo_move_to(cr, hx, hy + 70);
      cairo_line_to(cr, hx + 10, hy - 120);
      strokeInk(cr, ink * 1.2, pal::woodLight);
      for (int i = -1; i <= 1; ++i) {
        // The tines start at -6, 10 and 26 from the hand, and the bar below, from -8 to 28, ties
        // them together.
        cairo_move_to(cr, hx + 10 + i * 16, hy - 110);
        cairo_line_to(cr, hx + 12 + i * 16, hy - 150);
        strokeInk(cr, ink * 1.0, pal::steelDark);
      }
      cairo_move_to(cr, hx - 8, hy - 110);
      cairo_line_to(cr, hx + 28, hy - 110);
      strokeInk(cr, ink * 1.0, pal::steelDark);
      break;
    case Weapon::Dagger:
      polygonPath(cr, {{hx + 4, hy - 8}, {hx + 60, hy - 16}, {hx + 4, hy + 6}});
      inked(cr, pal::steel, ink * 0.7);
      break;
    case Weapon::Bow:
      cairo_new_path(cr);
      // The arc spans 1.1 radians above and below the horizontal, so the bow bends to the right,
      // the way the figure faces.
      cairo_arc(cr, hx - 20, hy, 90, -1.1, 1.1);
      strokeInk(cr, ink * 2.2, pal::ink);
      cairo_arc(cr, hx - 20, hy, 90, -1.1, 1.1);
      strokeInk(cr, ink * 1.2, pal::wood);
      // The string joins the two ends of that arc, using the same centre, radius and angles. It
      // stands about 21 pixels right of the hand and reaches 80 up and down; a change to the arc
      // has to be made here too.
      cairo_move_to(cr, hx - 20 + 90 * std::cos(-1.1), hy + 90 * std::sin(-1.1));
      cairo_line_to(cr, hx - 20 + 90 * std::cos(1.1), hy + 90 * std::sin(1.1));
      strokeInk(cr, ink * 0.4, pal::paper);
      break;
    case Weapon::Staff:
    case Weapon::Stick:
    case Weapon::Orb: {
      cairo_move_to(cr, hx, hy + 80);
      cairo_line_to(cr, hx + 6, hy - 110);
      strokeInk(cr, ink * 2.4);
      cairo_move_to(cr, hx, hy + 80);
      cairo_line_to(cr, hx + 6, hy - 110);
      strokeInk(cr, ink * 1.3, w == Weapon::Stick ? pal::woodLight : pal::woodDark);
      // A stick ends here. The other two get a glowing ball on the tip, with a radius of 24 for
      // the orb and 16 for the staff.
      if (w != Weapon::Stick) {
        Rgb gemColour = w == Weapon::Orb ? hex(0xb060ff) : hex(0x5fd0ff);
        glow(cr, hx + 6, hy - 125, 40, gemColour, 0.6);
        cairo_arc(cr, hx + 6, hy - 125, w == Weapon::Orb ? 24 : 16, 0, 2 * M_PI);
        inked(cr, gemColour, ink * 0.8);
        sheen(cr, hx, hy - 132, 8, 5, 0.9);
      }
      break;
    }
    case Weapon::Spear:
      cairo_move_to(cr, hx - 10, hy + 80);
      cairo_line_to(cr, hx + 12, hy - 130);
      strokeInk(cr, ink * 2.2);
      cairo_move_to(cr, hx - 10, hy + 80);
      cairo_line_to(cr, hx + 12, hy - 130);
      strokeInk(cr, ink * 1.2, pal::wood);
      polygonPath(cr, {{hx + 2, hy - 125}, {hx + 16, hy - 175}, {hx + 26, hy - 122}});
      inked(cr, pal::steel, ink * 0.7);
      break;
    case Weapon::Axe:
      cairo_move_to(cr, hx, hy + 40);
      cairo_line_to(cr, hx + 8, hy - 100);
      strokeInk(cr, ink * 2.4);
      cairo_move_to(cr, hx, hy + 40);
      cairo_line_to(cr, hx + 8, hy - 100);
      strokeInk(cr, ink * 1.3, pal::wood);
      // The blade is drawn over the shaft and hangs on its right side, ahead of the figure.
      smoothClosedPath(cr, {{hx + 8, hy - 95},
                            {hx + 55, hy - 120},
                            {hx + 70, hy - 80},
                            {hx + 55, hy - 40},
                            {hx + 8, hy - 65}});
      inked(cr, pal::steel, ink * 0.8);
      break;
    case Weapon::Sword:
    case Weapon::Greatsword: {
      // The point adds another 22 pixels to the length. With the hand at y = 215, the greatsword's
      // tip is at y = 33 and the sword's at y = 78.
      const double len = w == Weapon::Greatsword ? 160 : 115, wid = w == Weapon::Greatsword ? 14 : 10;
      polygonPath(cr, {{hx - wid, hy - 14},
                       {hx - wid, hy - len},
                       {hx, hy - len - 22},
                       {hx + wid, hy - len},
                       {hx + wid, hy - 14}});
      inkedLinear(cr, {hx - wid, 0}, pal::steelLight, {hx + wid, 0}, pal::steelDark, ink * 0.8);
      cairo_rectangle(cr, hx - wid * 2.6, hy - 18, wid * 5.2, 10);
      inked(cr, w == Weapon::Greatsword ? pal::gold : pal::steelDark, ink * 0.6);
      break;
    }
  }
}

// The centre and radius are those of the head, and the shapes are multiples of the radius so that
// they follow it. Hair and Bald add nothing, because human() draws the hair itself.
void headgear(cairo_t* cr, const Human& h, double cx, double cy, double r, double ink) {
  switch (h.head) {
    case Head::Hair:
    case Head::Bald:
      break;
    case Head::StrawHat:
      // The brim comes first, so that the crown covers its middle.
      ellipsePath(cr, cx, cy - r * 0.55, r * 1.5, r * 0.35);
      inked(cr, hex(0xe0c070), ink);
      smoothClosedPath(cr, {{cx - r * 0.7, cy - r * 0.6},
                            {cx - r * 0.5, cy - r * 1.15},
                            {cx + r * 0.5, cy - r * 1.15},
                            {cx + r * 0.7, cy - r * 0.6}});
      inked(cr, hex(0xd4b060), ink);
      break;
    case Head::Hood: {
      cairo_new_path(cr);
      // The arc passes over the head from the left to the right side, and the two curves lead back
      // across the brow, which leaves the face open.
      cairo_arc(cr, cx, cy, r * 1.12, M_PI * 0.95, M_PI * 2.05);
      cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.5, cx + r * 0.6, cy + r * 0.3, cx + r * 0.55, cy - r * 0.2);
      cairo_curve_to(cr, cx, cy - r * 0.6, cx - r * 0.6, cy - r * 0.4, cx - r * 1.1, cy + r * 0.4);
      cairo_close_path(cr);
      inked(cr, h.tunic, ink);
      break;
    }
    case Head::WizardHat:
      ellipsePath(cr, cx, cy - r * 0.6, r * 1.4, r * 0.3);
      inked(cr, h.tunic, ink);
      polygonPath(cr, {{cx - r * 0.8, cy - r * 0.65},
                       {cx - r * 0.1, cy - r * 2.3},
                       {cx + r * 0.5, cy - r * 2.0},
                       {cx + r * 0.8, cy - r * 0.65}});
      inked(cr, h.tunic, ink);
      starPath(cr, cx + r * 0.1, cy - r * 1.2, r * 0.22, r * 0.09, 5, 0);
      inked(cr, pal::gold, ink * 0.4);
      break;
    case Head::Kettle:
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy - r * 0.2, r * 0.95, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      inkedLinear(cr, {cx - r, 0}, pal::steelLight, {cx + r, 0}, pal::steelDark, ink);
      ellipsePath(cr, cx, cy - r * 0.2, r * 1.4, r * 0.22);
      inked(cr, pal::steelDark, ink);
      break;
    case Head::Horned:
      // The horns go on before the cap, which then hides their roots.
      for (int s = -1; s <= 1; s += 2) {
        polygonPath(cr, {{cx + s * r * 0.6, cy - r * 0.6},
                         {cx + s * r * 1.5, cy - r * 1.5},
                         {cx + s * r * 0.95, cy - r * 0.35}});
        inked(cr, pal::bone, ink);
      }
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy - r * 0.15, r * 1.0, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      inkedLinear(cr, {cx - r, 0}, pal::steel, {cx + r, 0}, pal::steelDark, ink);
      break;
    case Head::FullHelm:
      cairo_new_path(cr);
      // The helm is slightly larger than the head and is drawn after the eyes and mouth, so it
      // covers them. The dark slit runs from 0.1 r left of the middle to 0.9 r right of it, so the
      // helm looks to the right.
      cairo_arc(cr, cx, cy, r * 1.05, 0, 2 * M_PI);
      inkedLinear(cr, {cx - r, 0}, pal::steelLight, {cx + r, 0}, pal::steelDark, ink);
      cairo_rectangle(cr, cx - r * 0.1, cy - r * 0.15, r * 1.0, r * 0.2);
      inked(cr, pal::ink, 0);
      polygonPath(
          cr, {{cx - r * 0.2, cy - r * 1.0}, {cx - r * 0.6, cy - r * 1.7}, {cx + r * 0.1, cy - r * 1.05}});
      inked(cr, h.cape, ink * 0.7);
      break;
    case Head::Circlet:
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy - r * 0.1, r * 1.0, M_PI * 1.05, M_PI * 1.95);
      // The wide ink stroke lies under the narrower gold one and shows as its outline.
      strokeInk(cr, ink * 2.6);
      cairo_arc(cr, cx, cy - r * 0.1, r * 1.0, M_PI * 1.05, M_PI * 1.95);
      strokeInk(cr, ink * 1.4, pal::gold);
      cairo_arc(cr, cx, cy - r * 1.05, r * 0.16, 0, 2 * M_PI);
      inked(cr, hex(0x4fb8ff), ink * 0.6);
      break;
  }
}

// Mid-stride, the adventurer is a little higher and the legs part.
void human(Canvas& c, const Human& h, Pose pose) {
  cairo_t* cr = c.cr;
  const double ink = 7;
  // The coordinates are pixels in the 256 by 320 picture. The figure stands a little left of the
  // middle, at 118 rather than 128, because the weapon hand is 70 pixels to its right.
  const double cx = 118, headY = 98, r = 62;
  const bool step = pose == Pose::Step;
  // Shadow, cape and legs first; the shadow stays on the ground.
  ellipsePath(cr, cx, 308, 70, 10);
  setColor(cr, pal::black, 0.3);
  cairo_fill(cr);
  // The shadow is already on the ground, so this lifts the rest by 6 pixels, up to the last
  // stroke, as the matrix is not put back.
  if (step) cairo_translate(cr, 0, -6);
  if (h.hasCape) {
    polygonPath(cr, {{cx - 40, 160}, {cx - 80, 290}, {cx + 20, 290}, {cx + 30, 160}});
    inked(cr, h.cape, ink);
  }
  for (int s = -1; s <= 1; s += 2) {
    // In the step frame the legs move from 22 to 30 pixels off the middle, and the right one rises
    // by 8, which with the lift of the whole figure makes 14.
    const double x = cx + s * (step ? 30 : 22), lift = step && s > 0 ? -8 : 0;
    roundRectPath(cr, x - 15, 240 + lift, 30, 58, 10);
    inked(cr, h.pants, ink);
    // A boot reaches 14 pixels past its leg on the right and starts 4 pixels inside it on the
    // left, so the toes point the way the figure walks.
    roundRectPath(cr, x - 17 + 6, 284 + lift, 40, 22, 9);
    inked(cr, h.boots, ink);
  }
  // Back arm.
  roundRectPath(cr, cx - 62, 170, 26, 70, 12);
  // The arm on the far side is darker than the tunic, and the body drawn next covers its inner
  // part.
  inked(cr, darker(h.tunic, 0.2), ink);
  // Body.
  smoothClosedPath(cr, {{cx - 45, 165}, {cx + 45, 165}, {cx + 58, 255}, {cx, 262}, {cx - 58, 255}});
  inkedVertical(cr, lighter(h.tunic, 0.15), darker(h.tunic, 0.2), 165, 262, ink);
  if (h.armour) {
    smoothClosedPath(cr, {{cx - 38, 172}, {cx + 38, 172}, {cx + 42, 225}, {cx, 235}, {cx - 42, 225}});
    inkedLinear(cr, {cx - 40, 0}, pal::steelLight, {cx + 40, 0}, pal::steelDark, ink * 0.7);
  }
  cairo_rectangle(cr, cx - 50, 228, 100, 14);
  inked(cr, pal::leather, ink * 0.6);
  // Head.
  if (h.head == Head::Hair || h.head == Head::StrawHat || h.head == Head::Kettle || h.head == Head::Circlet) {
    // This disc of hair sits behind the head, 6 pixels up and to the left, so a rim of it shows at
    // the back.
    cairo_arc(cr, cx - 6, headY - 6, r * 1.02, 0, 2 * M_PI);
    inked(cr, h.hair, ink);
  }
  cairo_arc(cr, cx, headY, r, 0, 2 * M_PI);
  inkedRadial(cr, {cx - 15, headY - 20}, r * 1.3, lighter(h.skin, 0.15), darker(h.skin, 0.12), ink);
  // The fringe over the forehead is left out under the straw hat, though that figure has hair at
  // the back. For the heads in neither test the hair colour is not used.
  if (h.head == Head::Hair || h.head == Head::Circlet || h.head == Head::Kettle) {
    cairo_new_path(cr);
    cairo_arc(cr, cx - 4, headY - 8, r * 0.98, M_PI * 1.0, M_PI * 1.85);
    cairo_curve_to(cr, cx + 20, headY - 30, cx - 20, headY - 20, cx - r, headY + 5);
    cairo_close_path(cr);
    inked(cr, h.hair, ink);
  }
  // Eyes look right, the way the creep walks in the bottom row.
  for (int i = 0; i < 2; ++i) {
    ellipsePath(cr, cx + 14 + i * 30, headY + 6, 6.5, 10);
    inked(cr, pal::ink, 0);
    cairo_arc(cr, cx + 12 + i * 30, headY + 1, 2.6, 0, 2 * M_PI);
    setColor(cr, pal::white);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx + 22, headY + 34);
  cairo_line_to(cr, cx + 40, headY + 32);
  strokeInk(cr, 4.5);
  // Headgear goes on after the face, as the hood has to frame it and the full helm has to hide it.
  headgear(cr, h, cx, headY, r, ink);
  if (h.shield) {
    // The shield lies over the far arm, and its colours are a lighter and a darker shade of the
    // cape.
    smoothClosedPath(cr, {{cx - 75, 175}, {cx - 25, 170}, {cx - 28, 225}, {cx - 50, 250}, {cx - 72, 225}});
    inkedLinear(cr, {cx - 75, 170}, lighter(h.cape, 0.2), {cx - 25, 250}, darker(h.cape, 0.3), ink);
    cairo_arc(cr, cx - 50, 205, 8, 0, 2 * M_PI);
    inked(cr, pal::gold, ink * 0.5);
  }
  // Front arm with the weapon in hand.
  const double hx = cx + 70, hy = 215;
  // The weapon comes before the arm and the fist, so that the hand closes over the shaft.
  weapon(cr, h.weapon, hx, hy, ink);
  roundRectPath(cr, cx + 30, 168, 26, 64, 12);
  inked(cr, h.tunic, ink);
  cairo_arc(cr, hx - 4, hy + 2, 14, 0, 2 * M_PI);
  inked(cr, h.skin, ink * 0.8);
}

// ---- Wings --------------------------------------------------------------------------------

// One wing in the right half of the picture; the caller mirrors it for the left. The body covers
// the middle half, so a wing rises from under it and spreads up and out towards the corner.
void wing(cairo_t* cr, int kind, Rng& rng, double ink) {
  const double cx = kWingW / 2.0, w = kWingW, h = kWingH;
  // The root lies 62 pixels from the middle, inside the half that the body covers, so the joint
  // stays hidden. wings() repeats the root's position for its folding, and the two must agree.
  const Pt root{cx + 62, h * 0.45}, elbow{cx + 118, h * 0.16};
  switch (kind) {
    case 1:
    case 3:
    case 5: {
      // Membrane wings: bat, dragon, demon.
      const Rgb skin = kind == 1 ? hex(0x4a3566) : kind == 3 ? hex(0x3f8a4a) : hex(0x8a1c22);
      const Rgb bone = kind == 1 ? hex(0x2a1d3a) : kind == 3 ? hex(0x245a2e) : hex(0x2a0e10);
      const std::vector<Pt> tips = {
          {w - 6, h * 0.05}, {w - 4, h * 0.36}, {w - 22, h * 0.6}, {cx + 118, h * 0.76}};
      cairo_new_path(cr);
      cairo_move_to(cr, root.x, root.y - 14);
      // The outline runs from the top of the root over the elbow to the first tip, then down the
      // trailing edge from tip to tip. The list therefore has to stay ordered from top to bottom.
      cairo_line_to(cr, elbow.x, elbow.y);
      cairo_line_to(cr, tips[0].x, tips[0].y);
      for (std::size_t i = 1; i < tips.size(); ++i) {
        // The trailing edge dips between the fingers (sharply for the demon).
        const Pt m{(tips[i - 1].x + tips[i].x) / 2 - 24, (tips[i - 1].y + tips[i].y) / 2};
        if (kind == 5) {
          cairo_line_to(cr, m.x, m.y);
          cairo_line_to(cr, tips[i].x, tips[i].y);
        } else {
          // Using the dip as both control points gives a rounded scallop, where the demon's
          // straight lines make a sharp notch.
          cairo_curve_to(cr, m.x, m.y, m.x, m.y, tips[i].x, tips[i].y);
        }
      }
      cairo_curve_to(cr, cx + 95, h * 0.7, cx + 75, h * 0.64, root.x, root.y + 30);
      cairo_close_path(cr);
      inkedLinear(cr, elbow, lighter(skin, 0.25), tips[2], darker(skin, 0.3), ink);
      // The finger bones fan out from the elbow and lie over the filled skin; the arm bone that
      // follows is twice as thick.
      for (const Pt& t : tips) {
        cairo_move_to(cr, elbow.x, elbow.y);
        cairo_line_to(cr, t.x, t.y);
        strokeInk(cr, ink * 0.75, bone);
      }
      cairo_move_to(cr, root.x, root.y - 14);
      cairo_line_to(cr, elbow.x, elbow.y);
      strokeInk(cr, ink * 1.5, bone);
      // The dragon and the demon get a claw at the elbow, the bat does not.
      if (kind != 1) {
        polygonPath(cr, {{elbow.x - 6, elbow.y}, {elbow.x - 4, elbow.y - 26}, {elbow.x + 10, elbow.y - 2}});
        inked(cr, pal::bone, ink * 0.5);
      }
      if (kind == 5)
        for (const Pt& t : tips) glow(cr, t.x, t.y, 20, pal::ember, 0.8);
      break;
    }
    case 2: {
      // Feathers in three rows, the long flight feathers at the back.
      for (int row = 2; row >= 0; --row) {
        // The back row has 7 feathers, the next 6 and the front one 5. Their base lengths are 142,
        // 102 and 62 pixels, so drawing the longest row first leaves all three visible.
        const int count = 5 + row;
        for (int i = 0; i < count; ++i) {
          // The feathers spread from -1.35 radians, nearly straight up, to 0.2, just below level,
          // with a small random turn. The length peaks at -0.6 and is about a tenth less at both
          // ends of the fan.
          const double a = -1.35 + i * (1.55 / (count - 1)) + rng.range(-0.03, 0.03);
          const double len = (62 + row * 40) * (1.0 - 0.12 * std::fabs(a + 0.6));
          const Pt p0{root.x - 6, root.y - 6};
          const Pt p1{p0.x + std::cos(a) * len, p0.y + std::sin(a) * len};
          // This offset is square to the feather and 13 pixels long. One side gets all of it and
          // the other half, so the vane is uneven, as on a flight feather.
          const double nx = -std::sin(a) * 13, ny = std::cos(a) * 13;
          smoothClosedPath(cr, {p0,
                                {(p0.x + p1.x) / 2 + nx, (p0.y + p1.y) / 2 + ny},
                                p1,
                                {(p0.x + p1.x) / 2 - nx * 0.5, (p0.y + p1.y) / 2 - ny * 0.5}});
          // The tips get bluer towards the back: the share of the second colour is 0.3 in the
          // front row, 0.55 in the middle and 0.8 in the last.
          inkedLinear(cr, p0, pal::white, p1, mix(pal::white, hex(0xaeb2d0), 0.3 + 0.25 * row), ink * 0.55);
        }
      }
      break;
    }
    default: {
      // Insect wings: two pairs, glassy with veins.
      for (int pair = 0; pair < 2; ++pair) {
        // The long wing points up and is drawn first, and the shorter one points slightly down and
        // overlaps it near the root. Both belong to one side of the body.
        const double a = pair == 0 ? -0.75 : 0.2, len = pair == 0 ? 150 : 112, wid = pair == 0 ? 40 : 32;
        cairo_save(cr);
        cairo_translate(cr, root.x - 10, root.y);
        cairo_rotate(cr, a);
        // The ellipse begins at the origin, which is the root, so the rotation swings the wing
        // about its joint.
        ellipsePath(cr, len / 2, 0, len / 2, wid);
        setColor(cr, hex(0xbfefff), 0.55);
        cairo_fill_preserve(cr);
        strokeInk(cr, ink * 0.7, hex(0x2a5a6a));
        for (int v = -1; v <= 1; ++v) {
          cairo_move_to(cr, 8, 0);
          cairo_curve_to(cr, len * 0.4, v * wid * 0.5, len * 0.7, v * wid * 0.6, len * 0.95, v * wid * 0.3);
          strokeInk(cr, ink * 0.35, hex(0x2a5a6a), 0.8);
        }
        sheen(cr, len * 0.35, -wid * 0.4, len * 0.25, wid * 0.2, 0.6);
        cairo_restore(cr);
      }
      break;
    }
  }
}

// The step frame is mid-beat: both wings folded in towards their roots.
void wings(Canvas& c, int kind, Pose pose) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(c.cr);
    if (side < 0) {
      // This maps x to 384 - x, so the root at 254 lands at 130 on the left.
      cairo_translate(c.cr, kWingW, 0);
      cairo_scale(c.cr, -1, 1);
    }
    if (pose == Pose::Step) {
      // Folding turns and shrinks the wing about its root, which stays in place under the body. It
      // comes after the mirroring, so both wings fold alike.
      const double rootX = kWingW / 2.0 + 62, rootY = kWingH * 0.45;
      cairo_translate(c.cr, rootX, rootY);
      cairo_rotate(c.cr, -0.06);
      cairo_scale(c.cr, 0.8, 0.9);
      cairo_translate(c.cr, -rootX, -rootY);
    }
    // A new generator with the same seed is made for each side and each pose, so the feathers
    // match in all of them.
    Rng local(Rng::hash("wing") + kind);  // both sides alike
    wing(c.cr, kind, local, 6);
    cairo_restore(c.cr);
  }
}

// ---- Boss marks ---------------------------------------------------------------------------

// A gold crown with three points and red stones, worn above a boss's head.
void crown(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = kCrownW, h = kCrownH, ink = 7;
  // The middle point rises to 0.08 h and the outer two to 0.3 h, with valleys at 0.55 h. The band
  // drawn next runs from 0.7 h to 0.92 h and hides the straight lower edge at 0.88 h.
  polygonPath(cr, {{w * 0.1, h * 0.88},
                   {w * 0.06, h * 0.3},
                   {w * 0.3, h * 0.55},
                   {w * 0.5, h * 0.08},
                   {w * 0.7, h * 0.55},
                   {w * 0.94, h * 0.3},
                   {w * 0.9, h * 0.88}});
  inkedLinear(cr, {0, h * 0.1}, pal::goldLight, {0, h * 0.9}, pal::goldDark, ink);
  roundRectPath(cr, w * 0.08, h * 0.7, w * 0.84, h * 0.22, 6);
  inkedVertical(cr, pal::gold, pal::goldDark, h * 0.7, h * 0.92, ink);
  for (double x : {0.06, 0.5, 0.94}) {
    // The value of x comes straight from the list, so comparing it with 0.5 is exact. The middle
    // ball sits at 12.8 pixels from the top and the outer ones at 38.4.
    cairo_arc(cr, w * x, x == 0.5 ? h * 0.1 : h * 0.3, 9, 0, 2 * M_PI);
    inked(cr, pal::goldLight, ink * 0.6);
  }
  for (double x : {0.3, 0.5, 0.7}) {
    // The stones sit at 0.81 h, the middle of the band.
    ellipsePath(cr, w * x, h * 0.81, 10, 8);
    inked(cr, hex(0xd8283a), ink * 0.5);
  }
  sheen(cr, w * 0.36, h * 0.45, 10, 5, 0.8);
}

// A soft ring of light, white so the game can tint it in the boss's colour and draw it behind.
void aura(Canvas& c) {
  cairo_t* cr = c.cr;
  const double r = kAura / 2.0;
  // The light is brightest at 0.7 of the radius, about 90 of 128 pixels. It fades to nothing at
  // the centre, where the body stands, and at the rim, so the picture's border does not show.
  cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.82, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
  cairo_arc(cr, r, r, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void addCreeps(Pictures& out) {
  const struct {
    Pose pose;
    const char* suffix;
  } poses[] = {{Pose::Standing, ""}, {Pose::Step, "_step"}};
  // Bodies, adventurers and wings go through both poses; what follows the loop has one frame. With
  // 2 * (10 + 10 + 5) + 24 + 2 this adds 76 pictures.
  for (const auto& [pose, suffix] : poses) {
    // The drawing functions run long after these loops have ended, so they keep copies of n and
    // pose rather than references.
    for (int n = 1; n <= 10; ++n)
      out.push_back({"img/mons/slime/b" + std::to_string(n) + suffix + ".png", kBody, kBody,
                     [n, pose](Canvas& c) { slimeBody(c, n, pose); }});
    for (int n = 1; n <= 10; ++n)
      out.push_back({"img/mons/hm/hm" + std::to_string(n) + suffix + ".png", kHumanW, kHumanH,
                     [n, pose](Canvas& c) { human(c, kHumans[n - 1], pose); }});
    for (int n = 1; n <= 5; ++n)
      out.push_back({"img/mons/wing/w" + std::to_string(n) + suffix + ".png", kWingW, kWingH,
                     [n, pose](Canvas& c) { wings(c, n, pose); }});
  }
  // The count of 24 is six kinds of eyes times four mouths; a higher number would repeat an
  // earlier face.
  for (int n = 1; n <= 24; ++n)
    out.push_back(
        {"img/mons/slime/f" + std::to_string(n) + ".png", kFace, kFace, [n](Canvas& c) { face(c, n); }});
  out.push_back({"img/mons/crown.png", kCrownW, kCrownH, crown});
  out.push_back({"img/mons/aura.png", kAura, kAura, aura});
}

}  // namespace assetgen
