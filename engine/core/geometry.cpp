/*
 * Computes overlaps and unions of rectangles, and the inverse, the rotation and the bounding box
 * of an affine transform. Results are new values; the operands stay unchanged.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect Rect::intersection(const Rect& o) const {
  float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
  float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
  // Rectangles that only touch do not overlap: x ranges 0..10 and 10..20 give x0 = x1 = 10, hence
  // a zero size.
  if (x1 <= x0 || y1 <= y0) return Rect{{x0, y0}, {0, 0}};
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect Rect::unitedWith(const Rect& o) const {
  if (o.isEmpty()) return *this;
  if (isEmpty()) return o;
  float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
  float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A scaling by 0 has no inverse; the result then maps every point to (0, 0).
  if (det == 0) return Affine{0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one run through the inverted linear part, then negated.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotation(float degreesClockwise) {
  // Unturned, as the sine and cosine of a zero give it, zero's sign included, without computing them.
  if (degreesClockwise == 0) return {1, -degreesClockwise, degreesClockwise, 1, 0, 0};
  // Negated for clockwise: 90 gives sn = -1, so up (0, 1) turns to right (1, 0).
  float r = -degreesClockwise * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Rect Affine::boundsOf(const Rect& r) const {
  // Rotation can make any corner the outermost, so all four are mapped.
  Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
                     apply({r.minX(), r.maxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
