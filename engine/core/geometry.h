// Points, sizes, rectangles, colours and 2D affine transforms in design units.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
  float width = 0, height = 0;
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;  // bottom-left corner
  Size size;
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
  constexpr bool contains(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  Rect intersection(const Rect& o) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect unitedWith(const Rect& o) const;
  constexpr bool isEmpty() const { return !(size.width > 0 && size.height > 0); }
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// Maps a point p to (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * other)(p) == this(other(p))
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const;
  static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees, clockwise on a y-up screen.
  static Affine rotation(float degreesClockwise);
  // The axis-aligned box around the image of r.
  Rect boundsOf(const Rect& r) const;
};

}  // namespace engine
