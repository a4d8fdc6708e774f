// The game's limited palette: a dark stone dungeon lit by warm torchlight, shapes outlined in ink.
#pragma once

#include <cstdint>

namespace assetgen {

// Channels are fractions from 0 to 1, the range cairo's colour calls take; nothing here clamps
// them.
struct Rgb {
  double r, g, b;
};

// Takes 0xRRGGBB and masks each byte, so bits above the lowest 24 are dropped. 0xffb54d gives
// 255/255 = 1, 181/255 = 0.71 and 77/255 = 0.30.
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Linear blend, t = 0 gives a, t = 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
  // A t outside 0 to 1 runs past the ends: from 0.2 to 0.6, t = 1.5 gives 0.8.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb lighter(Rgb c, double t) {
  return mix(c, Rgb{1, 1, 1}, t);
}
// Blending with black scales every channel by 1 - t, so their ratios and the hue hold: 0.4 with t
// = 0.25 becomes 0.3.
constexpr Rgb darker(Rgb c, double t) {
  return mix(c, Rgb{0, 0, 0}, t);
}

namespace pal {
inline constexpr Rgb ink = hex(0x1b1412);
inline constexpr Rgb night = hex(0x0e0b10);
inline constexpr Rgb stoneDeep = hex(0x1f1b24);
inline constexpr Rgb stoneDark = hex(0x2c2731);
inline constexpr Rgb stone = hex(0x433c47);
inline constexpr Rgb stoneLight = hex(0x6a5f69);
inline constexpr Rgb floor = hex(0x4a3f3a);
inline constexpr Rgb floorLight = hex(0x6b5a4c);
inline constexpr Rgb torch = hex(0xffb54d);
inline constexpr Rgb ember = hex(0xff6a2b);
inline constexpr Rgb flame = hex(0xffd98a);
inline constexpr Rgb gold = hex(0xf2c14e);
inline constexpr Rgb goldDark = hex(0xa06a1c);
inline constexpr Rgb goldLight = hex(0xffe9a3);
inline constexpr Rgb steel = hex(0xc8d0d8);
inline constexpr Rgb steelDark = hex(0x6f7a86);
inline constexpr Rgb steelLight = hex(0xf1f5f8);
inline constexpr Rgb wood = hex(0x9b6a3d);
inline constexpr Rgb woodDark = hex(0x5c3a1f);
inline constexpr Rgb woodLight = hex(0xcf9a5f);
inline constexpr Rgb leather = hex(0x6b4226);
inline constexpr Rgb paper = hex(0xe9dcc0);
inline constexpr Rgb bone = hex(0xe6dccb);
inline constexpr Rgb crimson = hex(0xb5302a);
inline constexpr Rgb blood = hex(0x8a1c1c);
inline constexpr Rgb indigo = hex(0x2f3f7f);
inline constexpr Rgb teal = hex(0x2f8f8a);
inline constexpr Rgb moss = hex(0x5d7a3a);
inline constexpr Rgb jade = hex(0x4cc27a);
inline constexpr Rgb violet = hex(0x7b4bb0);
inline constexpr Rgb sky = hex(0x5fa8e8);
inline constexpr Rgb white = hex(0xffffff);
inline constexpr Rgb black = hex(0x000000);
}  // namespace pal

}  // namespace assetgen
