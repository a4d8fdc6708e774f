// The dungeon map: six rooms in two rows of three, each exactly the size of the lock picture at
// the map's scale, so a lock covers one room. Creeps come in above the top-right room, walk left
// through the top row, down at the left and right through the bottom row to the core's room at
// the bottom right. Doorways sit where the game puts the checkpoints between rooms.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"
#include "layout.h"

namespace assetgen {
namespace {

constexpr int kMapW = kScreenW, kMapH = kScreenH;
// Design units of the 480 x 320 screen that the map is stretched over.
constexpr double kUnitsW = 480, kUnitsH = 320;

double px(double unitsX) {
  return unitsX * kMapW / kUnitsW;
}
double py(double unitsY) {
  return (kUnitsH - unitsY) * kMapH / kUnitsH;
}  // the game's y points up

// One room's rectangle in map pixels; rooms are numbered in walking order (0 top right, 2 top
// left, 3 bottom left, 5 bottom right).
struct Rect {
  double x, y, w, h;
};
Rect roomRect(int room) {
  const int column = room < 3 ? 2 - room : room - 3;
  const int row = room < 3 ? 1 : 0;  // 0 is the bottom row
  const double roomH =
      kLockH * (kMapH / kUnitsH) * (kUnitsW / kMapW);  // the lock's shown height, in map pixels
  return {column * kMapW / 3.0, kMapH - (row + 1) * roomH, kMapW / 3.0, roomH};
}

constexpr double kWall = 34;   // wall thickness in pixels
constexpr double kDoor = 200;  // doorway width

void floorTiles(cairo_t* cr, Rng& rng, const Rect& r, Rgb tone) {
  const double tile = 86;
  for (double y = r.y; y < r.y + r.h; y += tile)
    for (double x = r.x; x < r.x + r.w; x += tile) {
      double j = rng.range(-0.07, 0.07);
      Rgb c = j > 0 ? lighter(tone, j) : darker(tone, -j);
      roundRectPath(cr, x + 3, y + 3, tile - 6, tile - 6, 8);
      inkedVertical(cr, lighter(c, 0.05), darker(c, 0.1), y, y + tile, 0);
      if (rng.chance(0.12)) {
        cairo_move_to(cr, x + rng.range(10, 40), y + rng.range(10, 30));
        cairo_line_to(cr, x + rng.range(40, 76), y + rng.range(40, 76));
        strokeInk(cr, 2.5, pal::ink, 0.5);
      }
    }
}

void prop(cairo_t* cr, Rng& rng, double x, double y, int kind) {
  const double ink = 5;
  switch (kind) {
    case 0:  // barrel
      ellipsePath(cr, x, y + 40, 40, 12);
      setColor(cr, pal::black, 0.35);
      cairo_fill(cr);
      roundRectPath(cr, x - 34, y - 40, 68, 80, 22);
      inkedLinear(cr, {x - 34, 0}, pal::woodLight, {x + 34, 0}, pal::woodDark, ink);
      for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, x - 34, y + i * 22);
        cairo_line_to(cr, x + 34, y + i * 22);
        strokeInk(cr, 6, pal::steelDark);
      }
      break;
    case 1:  // crate
      ellipsePath(cr, x, y + 42, 46, 12);
      setColor(cr, pal::black, 0.35);
      cairo_fill(cr);
      cairo_rectangle(cr, x - 40, y - 40, 80, 80);
      inkedVertical(cr, pal::wood, pal::woodDark, y - 40, y + 40, ink);
      cairo_move_to(cr, x - 36, y - 36);
      cairo_line_to(cr, x + 36, y + 36);
      strokeInk(cr, 7, pal::woodDark);
      break;
    case 2:  // bones
      for (int i = 0; i < 3; ++i) {
        double a = rng.range(0, M_PI), bx = x + rng.range(-30, 30), by = y + rng.range(-15, 15);
        cairo_move_to(cr, bx - 28 * std::cos(a), by - 10 * std::sin(a));
        cairo_line_to(cr, bx + 28 * std::cos(a), by + 10 * std::sin(a));
        strokeInk(cr, 12);
        cairo_move_to(cr, bx - 28 * std::cos(a), by - 10 * std::sin(a));
        cairo_line_to(cr, bx + 28 * std::cos(a), by + 10 * std::sin(a));
        strokeInk(cr, 6, pal::bone);
      }
      cairo_arc(cr, x + 30, y - 12, 18, 0, 2 * M_PI);
      inked(cr, pal::bone, ink);
      cairo_arc(cr, x + 25, y - 14, 4, 0, 2 * M_PI);
      cairo_arc(cr, x + 36, y - 14, 4, 0, 2 * M_PI);
      inked(cr, pal::ink, 0);
      break;
    default:  // pot with a glint of gold
      ellipsePath(cr, x, y + 30, 34, 10);
      setColor(cr, pal::black, 0.35);
      cairo_fill(cr);
      smoothClosedPath(cr, {{x - 16, y - 34},
                            {x + 16, y - 34},
                            {x + 32, y + 5},
                            {x + 18, y + 30},
                            {x - 18, y + 30},
                            {x - 32, y + 5}});
      inkedLinear(cr, {x - 30, 0}, hex(0xb06a40), {x + 30, 0}, hex(0x5a2e1a), ink);
      coin(cr, x + 6, y - 36, 12);
      break;
  }
}

void wallTorch(cairo_t* cr, double x, double y) {
  torchLight(cr, x, y + 30, 420, 1.0);
  roundRectPath(cr, x - 7, y, 14, 48, 5);
  inked(cr, pal::woodDark, 4);
  flame(cr, x, y - 10, 56, 3);
}

// Each room has something of its own, so players can tell the rooms apart at a glance.
void roomFeature(Canvas& c, int index, const Rect& r) {
  cairo_t* cr = c.cr;
  const double floorTop = r.y + 114;
  switch (index) {
    case 0: {  // a runner from the entrance stair
      const double x = px(400);
      roundRectPath(cr, x - 95, floorTop - 10, 190, r.h * 0.55, 14);
      inkedVertical(cr, hex(0x9a2a24), hex(0x5a1612), floorTop, floorTop + r.h * 0.55, 6);
      roundRectPath(cr, x - 72, floorTop, 144, r.h * 0.55 - 30, 10);
      strokeInk(cr, 6, pal::gold, 0.8);
      break;
    }
    case 1:  // banners on the far wall
      for (int i = 0; i < 2; ++i) {
        double x = r.x + r.w * (0.55 + 0.3 * i), top = r.y + 8;
        polygonPath(cr,
                    {{x - 34, top}, {x + 34, top}, {x + 34, top + 120}, {x, top + 140}, {x - 34, top + 120}});
        inkedVertical(cr, pal::indigo, darker(pal::indigo, 0.4), top, top + 140, 5);
        cairo_arc(cr, x, top + 55, 16, 0, 2 * M_PI);
        inked(cr, pal::gold, 4);
      }
      break;
    case 2:  // damp: moss and a puddle
      for (int i = 0; i < 14; ++i) {
        double x = r.x + c.rng.range(0.05, 0.95) * r.w;
        double y = c.rng.chance(0.5) ? floorTop + c.rng.range(0, 60) : r.y + r.h - c.rng.range(20, 90);
        ellipsePath(cr, x, y, c.rng.range(20, 50), c.rng.range(10, 22));
        setColor(cr, pal::moss, 0.45);
        cairo_fill(cr);
      }
      ellipsePath(cr, r.x + r.w * 0.72, r.y + r.h * 0.78, 110, 34);
      inkedVertical(cr, hex(0x4a6a7a), hex(0x243a48), r.y + r.h * 0.72, r.y + r.h * 0.84, 4);
      sheen(cr, r.x + r.w * 0.68, r.y + r.h * 0.76, 50, 8, 0.5);
      break;
    case 3:  // the landing under the stair from the room above
      for (int i = 0; i < 3; ++i) {
        double w = 240 - i * 30, y = r.y + 6 + i * 30;
        cairo_rectangle(cr, px(80) - w / 2, y, w, 30);
        inkedVertical(cr, pal::floorLight, darker(pal::floorLight, 0.35), y, y + 30, 4);
      }
      break;
    case 4:  // glowing cracks
      for (int k = 0; k < 2; ++k) {
        double x = r.x + r.w * (0.3 + 0.45 * k), y = r.y + r.h * (k ? 0.85 : 0.33);
        std::vector<Pt> pts{{x, y}};
        for (int i = 0; i < 6; ++i)
          pts.push_back({pts.back().x + c.rng.range(15, 35), pts.back().y + c.rng.range(-18, 18)});
        for (int pass = 0; pass < 3; ++pass) {
          cairo_move_to(cr, pts[0].x, pts[0].y);
          for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
          strokeInk(cr,
                    pass == 0   ? 22
                    : pass == 1 ? 9
                                : 4,
                    pass == 0   ? pal::ember
                    : pass == 1 ? pal::ink
                                : pal::flame,
                    pass == 0 ? 0.25 : 1.0);
        }
      }
      break;
    default:
      break;
  }
}

void room(Canvas& c, int index) {
  cairo_t* cr = c.cr;
  const Rect r = roomRect(index);
  const bool core = index == 5;
  const Rgb floors[] = {hex(0x5e4a38), hex(0x584838), hex(0x4c4a3a),
                        hex(0x524538), hex(0x5a4434), hex(0x4e3a46)};
  floorTiles(cr, c.rng, r, floors[index]);
  // The far wall at the top of each room, with a torch.
  stoneBlocks(cr, c.rng, r.x, r.y, r.w, 92, 110, 46, pal::stone, 6);
  cairo_rectangle(cr, r.x, r.y + 92, r.w, 22);
  inkedVertical(cr, pal::stoneDeep, darker(pal::floor, 0.4), r.y + 92, r.y + 114, 0);
  wallTorch(cr, r.x + r.w * (index % 2 ? 0.3 : 0.7), r.y + 22);
  roomFeature(c, index, r);
  // Props sit in the corners, clear of the creeps' walk through the middle.
  const int kinds[] = {0, 1, 2, 3, 1, 0};
  prop(cr, c.rng, r.x + 90, r.y + r.h - 80, kinds[index]);
  if (index != 5) prop(cr, c.rng, r.x + r.w - 90, r.y + r.h - 80, kinds[(index + 2) % 6]);
  if (core) {
    // The core's altar: a glowing circle of runes around where the core stands.
    const double cx = px(448), cy = py(62.08);
    glow(cr, cx, cy, 260, hex(0xff4a6a), 0.35);
    ellipsePath(cr, cx, cy + 40, 150, 70);
    inked(cr, hex(0x2a1a28), 6);
    ellipsePath(cr, cx, cy + 40, 120, 52);
    strokeInk(cr, 6, hex(0xff6a8a), 0.8);
    for (int i = 0; i < 10; ++i) {
      double a = i * M_PI / 5;
      starPath(cr, cx + 135 * std::cos(a), cy + 40 + 61 * std::sin(a), 10, 4, 4, 0);
      inked(cr, hex(0xffb0c8), 0);
    }
  }
  // Soft darkness in the corners of every room.
  cairo_save(cr);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  cairo_pattern_t* pat = cairo_pattern_create_radial(r.x + r.w / 2, r.y + r.h / 2, r.h * 0.2, r.x + r.w / 2,
                                                     r.y + r.h / 2, r.w * 0.62);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, pat);
  cairo_paint(cr);
  cairo_pattern_destroy(pat);
  cairo_restore(cr);
}

// A wall segment from a to b (horizontal or vertical), with a doorway of kDoor centred at
// `door` along it when door >= 0.
void wall(Canvas& c, Pt a, Pt b, double door) {
  cairo_t* cr = c.cr;
  const bool vertical = a.x == b.x;
  auto segment = [&](double from, double to) {
    if (to - from < 1) return;
    double x = vertical ? a.x - kWall / 2 : from, y = vertical ? from : a.y - kWall / 2;
    double w = vertical ? kWall : to - from, h = vertical ? to - from : kWall;
    stoneBlocks(cr, c.rng, x, y, w, h, vertical ? kWall : 70, vertical ? 60 : kWall, pal::stoneLight, 4);
    cairo_rectangle(cr, x, y, w, h);
    strokeInk(cr, 6);
  };
  const double lo = vertical ? a.y : a.x, hi = vertical ? b.y : b.x;
  if (door < 0) {
    segment(lo, hi);
    return;
  }
  segment(lo, door - kDoor / 2);
  segment(door + kDoor / 2, hi);
  // Door posts.
  for (int s = -1; s <= 1; s += 2) {
    double d = door + s * kDoor / 2;
    double x = vertical ? a.x : d, y = vertical ? d : a.y;
    roundRectPath(cr, x - kWall * 0.7, y - kWall * 0.7, kWall * 1.4, kWall * 1.4, 8);
    inkedVertical(cr, pal::stoneLight, pal::stoneDark, y - kWall, y + kWall, 5);
  }
}

void topBand(Canvas& c) {
  cairo_t* cr = c.cr;
  const double bottom = roomRect(0).y;
  // Rough cave rock above the dungeon, darkest at the top-left where the menu sits.
  cairo_rectangle(cr, 0, 0, kMapW, bottom);
  inkedLinear(cr, {0, 0}, hex(0x0c0a0e), {kMapW, bottom}, hex(0x2a2228), 0);
  for (int i = 0; i < 60; ++i) {
    double x = c.rng.range(0, kMapW), y = c.rng.range(0, bottom), r = c.rng.range(30, 90);
    std::vector<Pt> pts;
    for (int k = 0; k < 6; ++k)
      pts.push_back(
          {x + r * std::cos(k * M_PI / 3) * c.rng.range(0.7, 1.1), y + r * 0.6 * std::sin(k * M_PI / 3)});
    smoothClosedPath(cr, pts);
    setColor(cr, mix(hex(0x1a161c), hex(0x3a3036), x / kMapW * c.rng.range(0.5, 1.0)), 0.8);
    cairo_fill_preserve(cr);
    strokeInk(cr, 4, pal::ink, 0.5);
  }
  // The entrance: a stair coming down into the top-right room, under a lit arch.
  const double ex = px(400), ew = 220;
  cairo_rectangle(cr, ex - ew / 2, 40, ew, bottom - 40 + 10);
  inkedVertical(cr, hex(0x120c0c), pal::floor, 40, bottom, 0);
  for (double y = 90; y < bottom; y += 34) {
    cairo_rectangle(cr, ex - ew / 2, y, ew, 34);
    inkedVertical(cr, lighter(pal::floor, 0.05 * (y / bottom)), darker(pal::floor, 0.3), y, y + 34, 3);
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, ex + s * (ew / 2 + 22) - 22, 30, 44, bottom - 20);
    inkedVertical(cr, pal::stoneLight, pal::stoneDark, 30, bottom, 5);
  }
  cairo_new_path(cr);
  cairo_arc(cr, ex, 60, ew / 2 + 44, M_PI, 2 * M_PI);
  cairo_arc_negative(cr, ex, 60, ew / 2, 2 * M_PI, M_PI);
  cairo_close_path(cr);
  inkedVertical(cr, pal::stoneLight, pal::stoneDark, 0, 60, 5);
  wallTorch(cr, ex - ew / 2 - 70, 120);
  wallTorch(cr, ex + ew / 2 + 70, 120);
  glow(cr, ex, bottom - 20, 200, pal::torch, 0.25);
}

void dungeonMap(Canvas& c) {
  topBand(c);
  for (int i = 0; i < 6; ++i) room(c, i);
  const Rect top = roomRect(0), bottom = roomRect(5);
  const double x1 = kMapW / 3.0, x2 = 2 * kMapW / 3.0;
  const double topDoorY = py(183.68), bottomDoorY = py(62.08), stairX = px(80);
  // Walls between the rooms of each row, with doorways on the walking line.
  wall(c, {x1, top.y}, {x1, top.y + top.h}, topDoorY);
  wall(c, {x2, top.y}, {x2, top.y + top.h}, topDoorY);
  wall(c, {x1, bottom.y}, {x1, bottom.y + bottom.h}, bottomDoorY);
  wall(c, {x2, bottom.y}, {x2, bottom.y + bottom.h}, bottomDoorY);
  // Between the rows: one opening, down from the top-left room into the bottom-left room.
  wall(c, {0, bottom.y}, {x1, bottom.y}, stairX);
  wall(c, {x1, bottom.y}, {static_cast<double>(kMapW), bottom.y}, -1);
  // The outer walls, open above the top-right room where creeps come in.
  wall(c, {0, top.y}, {x2, top.y}, -1);
  wall(c, {x2, top.y}, {static_cast<double>(kMapW), top.y}, px(400));
  wall(c, {kWall / 2, top.y}, {kWall / 2, static_cast<double>(kMapH)}, -1);
  wall(c, {kMapW - kWall / 2, top.y}, {kMapW - kWall / 2, static_cast<double>(kMapH)}, -1);
  wall(c, {0, kMapH - kWall / 2}, {static_cast<double>(kMapW), kMapH - kWall / 2}, -1);
  // Wear on the walking line so players see the way creeps go.
  for (int row = 0; row < 2; ++row) {
    double y = row ? bottomDoorY : topDoorY;
    cairo_move_to(c.cr, row ? stairX : px(400), y);
    cairo_line_to(c.cr, row ? px(448) : stairX, y);
  }
  strokeInk(c.cr, 60, hex(0x2a201c), 0.25);
  grain(c.surface, c.rng, 0.025);
}

}  // namespace

void addMap(Pictures& out) {
  out.push_back({"img/bg/bg1.jpg", kMapW, kMapH, dungeonMap});
}

}  // namespace assetgen
