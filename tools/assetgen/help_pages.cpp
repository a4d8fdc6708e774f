// Help pages and the two hint pictures. They explain with the game's own pictures and arrows and
// never with words, so they read in every language.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "draw.h"
#include "layout.h"

namespace assetgen {
namespace {

constexpr int kPageW = kScreenW, kPageH = kScreenH;
const Rgb kArrow = hex(0xffd36a);

void put(cairo_t* cr, const std::string& path, double cx, double cy, double width) {
  auto [pw, ph] = pictureSize(path);
  if (pw == 0) return;
  const double height = width * ph / pw;
  embedPicture(cr, path, cx - width / 2, cy - height / 2, width, height);
}

void putRotated(cairo_t* cr, const std::string& path, double cx, double cy, double width, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  put(cr, path, 0, 0, width);
  cairo_restore(cr);
}

// A slime with its face, tinted like the game tints them.
void slime(cairo_t* cr, double cx, double cy, double width, Rgb tint, int body, int face) {
  put(cr, "img/mons/slime/b" + std::to_string(body) + ".png", cx, cy, width);
  cairo_save(cr);
  cairo_rectangle(cr, cx - width / 2, cy - width / 2, width, width);
  cairo_clip(cr);
  cairo_push_group(cr);
  put(cr, "img/mons/slime/b" + std::to_string(body) + ".png", cx, cy, width);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  setColor(cr, tint);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_restore(cr);
  put(cr, "img/mons/slime/f" + std::to_string(face) + ".png", cx, cy, width * 0.65);
}

// One room of the map, cut out of the map picture, drawn w wide with its top-left at (x, y).
void roomView(cairo_t* cr, int room, double x, double y, double w) {
  const int column = room < 3 ? 2 - room : room - 3, row = room < 3 ? 0 : 1;
  const double scale = w / (kScreenW / 3.0), h = kLockH * scale;
  const double top = kScreenH - 2 * kLockH + row * kLockH;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  embedPicture(cr, "img/bg/bg1.jpg", x - column * w, y - top * scale, kScreenW * scale, kScreenH * scale);
  cairo_restore(cr);
  cairo_rectangle(cr, x, y, w, h);
  strokeInk(cr, 6, pal::goldDark);
}

void card(cairo_t* cr, double x, double y, double w, double h) {
  roundRectPath(cr, x, y, w, h, h * 0.08);
  setColor(cr, hex(0x0e0a0e), 0.55);
  cairo_fill_preserve(cr);
  strokeInk(cr, 6, pal::goldDark, 0.9);
}

// A pointing hand with ripples: "touch here".
void tapHand(cairo_t* cr, double x, double y, double s) {
  for (int i = 1; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, s * 0.18 * i, 0, 2 * M_PI);
    strokeInk(cr, s * 0.03, pal::white, 0.8 / i);
  }
  const double ink = s * 0.03;
  roundRectPath(cr, x - s * 0.06, y, s * 0.12, s * 0.42, s * 0.06);
  inked(cr, hex(0xf4d2b0), ink);
  roundRectPath(cr, x - s * 0.14, y + s * 0.25, s * 0.34, s * 0.36, s * 0.12);
  inked(cr, hex(0xf4d2b0), ink);
  for (int i = 0; i < 2; ++i) {
    roundRectPath(cr, x + s * (0.04 + 0.08 * i) - s * 0.01, y + s * 0.2, s * 0.1, s * 0.18, s * 0.05);
    inked(cr, hex(0xeec4a0), ink * 0.8);
  }
}

void plusSign(cairo_t* cr, double x, double y, double s) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x - s / 2, y);
    cairo_line_to(cr, x + s / 2, y);
    cairo_move_to(cr, x, y - s / 2);
    cairo_line_to(cr, x, y + s / 2);
    strokeInk(cr, pass ? s * 0.2 : s * 0.34, pass ? kArrow : pal::ink);
  }
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
  fatArrow(cr, {{x0, y0}, {x1, y1}}, 34, kArrow);
}

void clash(cairo_t* cr, double x, double y, double s) {
  starPath(cr, x, y, s, s * 0.4, 8, 0.2);
  inkedRadial(cr, {x, y}, s, pal::white, pal::torch, 5);
}

// The shared frame: the panel background and, for numbered pages, dots saying which page this
// is and a hand saying "touch to go on".
void pageFrame(Canvas& c, int number) {
  embedPicture(c.cr, "img/bg/bgSS.jpg", 0, 0, c.w, c.h);
  if (number <= 0) return;
  for (int i = 1; i <= 4; ++i) {
    cairo_arc(c.cr, c.w / 2 + (i - 2.5) * 70, c.h * 0.93, i == number ? 20 : 13, 0, 2 * M_PI);
    inked(c.cr, i == number ? pal::gold : pal::stoneLight, 5);
  }
  tapHand(c.cr, c.w / 2 + 250, c.h * 0.9, 110);
}

// Page 1: creeps walk through the rooms to the core; katanas in the rooms stop them.
void pageDefend(Canvas& c) {
  cairo_t* cr = c.cr;
  pageFrame(c, 1);
  const double mx = 230, my = 150, mw = 1300, mh = mw * kScreenH / kScreenW;
  embedPicture(cr, "img/bg/bg1.jpg", mx, my, mw, mh);
  roundRectPath(cr, mx, my, mw, mh, 10);
  strokeInk(cr, 10, pal::goldDark);
  auto P = [&](double ux, double uy) { return Pt{mx + ux / 480 * mw, my + (320 - uy) / 320 * mh}; };
  fatArrow(cr,
           {P(400, 300), P(400, 190), P(300, 184), P(85, 184), P(80, 110), P(90, 62), P(300, 62), P(430, 62)},
           26, hex(0xff7a5a));
  slime(cr, P(400, 290).x, P(400, 290).y, 120, hex(0x4fd06a), 1, 3);
  slime(cr, P(250, 200).x, P(250, 200).y, 95, hex(0xff5a5a), 5, 14);
  putRotated(cr, "img/kata/normal/33.png", P(215, 188).x, P(215, 188).y, 260, 2.2);
  clash(cr, P(232, 196).x, P(232, 196).y, 45);
  putRotated(cr, "img/kata/normal/88.png", P(120, 60).x, P(120, 60).y, 260, -2.2);
  put(cr, "img/icon/btCore.png", P(448, 70).x, P(448, 70).y, 130);
  // Right: what katanas and creeps trade, as pictures.
  card(cr, 1600, 180, 380, 900);
  put(cr, "img/kata/best/18.png", 1790, 300, 320);
  clash(cr, 1790, 420, 60);
  slime(cr, 1790, 560, 170, hex(0x8a9aff), 2, 9);
  arrow(cr, 1790, 680, 1790, 800);
  put(cr, "img/icon/coin.png", 1730, 900, 110);
  put(cr, "img/icon/coin.png", 1850, 900, 110);
}

// Page 2: break rocks in the mine for materials, forge them into katanas; rarer materials give
// better blades.
void pageForge(Canvas& c) {
  cairo_t* cr = c.cr;
  pageFrame(c, 2);
  card(cr, 80, 140, 1888, 560);
  put(cr, "img/icon/btBtM.png", 250, 420, 300);
  putRotated(cr, "img/icon/btmine.png", 330, 300, 160, 0);
  arrow(cr, 440, 420, 580, 420);
  put(cr, "img/mate/copper.png", 690, 330, 170);
  put(cr, "img/mate/gold.png", 690, 530, 170);
  put(cr, "img/mate/diamond.png", 860, 430, 170);
  arrow(cr, 980, 420, 1120, 420);
  put(cr, "img/icon/btSmith.png", 1260, 420, 230);
  arrow(cr, 1400, 420, 1540, 420);
  put(cr, "img/kata/normal/57.png", 1750, 420, 380);
  // Rarer materials, better blades.
  card(cr, 80, 760, 1888, 430);
  put(cr, "img/mate/copper.png", 220, 900, 140);
  put(cr, "img/kata/wood/12.png", 220, 1080, 260);
  arrow(cr, 400, 980, 560, 980);
  put(cr, "img/mate/Titanium.png", 760, 900, 140);
  put(cr, "img/kata/normal/96.png", 760, 1080, 360);
  arrow(cr, 990, 980, 1150, 980);
  put(cr, "img/mate/Plutonium.png", 1450, 880, 160);
  put(cr, "img/kata/best/28.png", 1450, 1080, 440);
  for (int i = 0; i < 5; ++i) sparkleStar(cr, 1270 + i * 90, 990 + (i % 2) * 40, 22);
}

// Page 3: from the shelf, level a katana up with coins, give it gems, send it to a room.
void pageKatana(Canvas& c) {
  cairo_t* cr = c.cr;
  pageFrame(c, 3);
  card(cr, 80, 140, 900, 520);
  put(cr, "img/icon/btKataShelf.png", 530, 330, 800);
  put(cr, "img/kata/normal/71.png", 530, 300, 660);
  tapHand(cr, 720, 330, 200);
  card(cr, 1060, 140, 900, 520);
  put(cr, "img/icon/coin.png", 1160, 400, 110);
  plusSign(cr, 1240, 400, 60);
  put(cr, "img/icon/btUp.png", 1340, 400, 150);
  arrow(cr, 1440, 400, 1560, 400);
  put(cr, "img/kata/normal/71.png", 1750, 330, 360);
  put(cr, "img/kata/normal/71.png", 1750, 470, 420);
  put(cr, "img/icon/btUp.png", 1900, 560, 70);
  card(cr, 80, 720, 900, 470);
  put(cr, "img/gem/red/r6.png", 200, 950, 150);
  plusSign(cr, 300, 950, 60);
  put(cr, "img/kata/normal/71.png", 620, 900, 480);
  glow(cr, 520, 905, 140, hex(0xe3313d), 0.6);
  arrow(cr, 230, 1080, 470, 960);
  card(cr, 1060, 720, 900, 470);
  put(cr, "img/kata/normal/71.png", 1260, 850, 330);
  arrow(cr, 1260, 930, 1420, 1030);
  embedPicture(cr, "img/bg/bg1.jpg", 1460, 800, 460, 460.0 * kScreenH / kScreenW);
  putRotated(cr, "img/kata/normal/71.png", 1600, 1020, 110, 2.2);
  put(cr, "img/icon/btBt.png", 1720, 990, 70);
}

// Page 4: gems of seven colours; two to five combine into a stronger one; winning waves opens
// more rooms.
void pageGems(Canvas& c) {
  cairo_t* cr = c.cr;
  pageFrame(c, 4);
  card(cr, 80, 140, 1888, 330);
  const char* gems[] = {"img/gem/red/r4.png",    "img/gem/green/g4.png", "img/gem/pink/p4.png",
                        "img/gem/pp/pp4.png",    "img/gem/blue/b4.png",  "img/gem/yellow/y4.png",
                        "img/gem/orange/or4.png"};
  for (int i = 0; i < 7; ++i) put(cr, gems[i], 230 + i * 265, 305, 200);
  card(cr, 80, 530, 1100, 660);
  put(cr, "img/gem/blue/b2.png", 220, 760, 160);
  plusSign(cr, 330, 760, 60);
  put(cr, "img/gem/green/g3.png", 440, 760, 160);
  plusSign(cr, 550, 760, 60);
  put(cr, "img/gem/pink/p2.png", 660, 760, 160);
  arrow(cr, 450, 870, 450, 960);
  put(cr, "img/icon/btCombine.png", 450, 1060, 170);
  arrow(cr, 560, 1060, 760, 1060);
  put(cr, "img/gem/pp/pp7.png", 940, 1000, 280);
  // A locked room opens for coins, or after a boss wave.
  card(cr, 1240, 530, 728, 660);
  put(cr, "img/icon/btlock.png", 1450, 720, 300);
  tapHand(cr, 1500, 700, 150);
  arrow(cr, 1620, 720, 1700, 720);
  roomView(cr, 1, 1720, 620, 220);
  put(cr, "img/icon/coin.png", 1370, 1040, 110);
  plusSign(cr, 1460, 1040, 56);
  slime(cr, 1570, 1040, 150, hex(0xffd02e), 8, 11);
  arrow(cr, 1670, 1040, 1750, 1040);
  roomView(cr, 1, 1760, 950, 180);
}

// Tower: drag the katana close to the boss (dodging its fireballs), then hold the hit button to
// charge and release it to strike.
void pageTower(Canvas& c) {
  cairo_t* cr = c.cr;
  pageFrame(c, 0);
  embedPicture(cr, "img/bg/bg3.jpg", 120, 120, 1808, 1125);
  roundRectPath(cr, 120, 120, 1808, 1125, 20);
  strokeInk(cr, 10, pal::goldDark);
  put(cr, "img/mons/wing/w5.png", 1560, 620, 500);
  slime(cr, 1560, 620, 250, hex(0xff5a5a), 6, 3);
  put(cr, "img/icon/fBall.png", 1120, 380, 150);
  put(cr, "img/icon/fBall.png", 940, 470, 110);
  // First get close: the katana where it starts, an arrow, and where it strikes from, faint.
  putRotated(cr, "img/kata/best/21.png", 480, 660, 420, M_PI);
  fatArrow(cr, {{720, 660}, {900, 660}}, 30, kArrow);
  cairo_push_group(cr);
  putRotated(cr, "img/kata/best/21.png", 1120, 640, 420, M_PI);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  // Drag to move.
  put(cr, "img/icon/btMove.png", 420, 990, 220);
  tapHand(cr, 420, 990, 230);
  for (double a : {0.0, M_PI / 2, M_PI, 1.5 * M_PI})
    fatArrow(cr,
             {{420 + std::cos(a) * 150, 990 + std::sin(a) * 150},
              {420 + std::cos(a) * 230, 990 + std::sin(a) * 230}},
             22, kArrow);
  // Then charge: hold in five steps, release, and the strike lands on the boss.
  put(cr, "img/icon/btHit.png", 1660, 1030, 240);
  for (int i = 0; i < 5; ++i) {
    roundRectPath(cr, 1190 + i * 64, 1000, 52, 60, 10);
    inked(cr, mix(hex(0x4ad04a), hex(0xffd34a), i / 4.0), 5);
  }
  arrow(cr, 1190, 940, 1500, 940);
  fatArrow(cr, {{1350, 880}, {1350, 760}}, 26, kArrow);
  clash(cr, 1370, 630, 80);
}

// Hint: a katana must stand in a room before a wave can start.
void hintPlace(Canvas& c) {
  cairo_t* cr = c.cr;
  roundRectPath(cr, 8, 8, c.w - 16, c.h - 16, 60);
  setColor(cr, hex(0x120d12), 0.82);
  cairo_fill_preserve(cr);
  strokeInk(cr, 8, pal::goldDark);
  put(cr, "img/icon/btKata.png", 200, c.h / 2, 220);
  arrow(cr, 330, c.h / 2, 470, c.h / 2);
  put(cr, "img/kata/normal/45.png", 720, c.h / 2, 420);
  arrow(cr, 950, c.h / 2, 1090, c.h / 2);
  embedPicture(cr, "img/bg/bg1.jpg", 1130, 60, 440, 440.0 * kScreenH / kScreenW);
  put(cr, "img/icon/btBt.png", 1430, c.h * 0.62, 80);
  tapHand(cr, 1440, c.h * 0.6, 180);
}

// Hint: no katana yet; mine materials and forge one.
void hintForge(Canvas& c) {
  cairo_t* cr = c.cr;
  roundRectPath(cr, 8, 8, c.w - 16, c.h - 16, 60);
  setColor(cr, hex(0x120d12), 0.82);
  cairo_fill_preserve(cr);
  strokeInk(cr, 8, pal::goldDark);
  put(cr, "img/icon/btmine.png", 180, c.h / 2, 220);
  arrow(cr, 310, c.h / 2, 430, c.h / 2);
  put(cr, "img/mate/iron.png", 540, c.h / 2, 180);
  arrow(cr, 650, c.h / 2, 770, c.h / 2);
  put(cr, "img/icon/btSmith.png", 890, c.h / 2, 220);
  arrow(cr, 1020, c.h / 2, 1140, c.h / 2);
  put(cr, "img/kata/normal/12.png", 1380, c.h / 2, 420);
}

}  // namespace

void addHelpPages(Pictures& out) {
  out.push_back({"img/help/h1.jpg", kPageW, kPageH, pageDefend});
  out.push_back({"img/help/h2.jpg", kPageW, kPageH, pageForge});
  out.push_back({"img/help/h3.jpg", kPageW, kPageH, pageKatana});
  out.push_back({"img/help/h4.jpg", kPageW, kPageH, pageGems});
  out.push_back({"img/help/h5.jpg", kPageW, kPageH, pageTower});
  // Shown 0.8 of the screen wide over the map.
  out.push_back({"img/help/h11.png", 1638, 560, hintPlace});
  out.push_back({"img/help/h12.png", 1638, 546, hintForge});
}

}  // namespace assetgen
