#include "engine/physics/body.h"

namespace engine {

Body Body::circle(float radius, BodyMaterial material, Vec2 offset) {
  Body b;
  b.shape_ = BodyShape::Circle;
  b.radius_ = radius;
  b.material_ = material;
  b.offset_ = offset;
  return b;
}

Body Body::box(Size size, BodyMaterial material, Vec2 offset) {
  Body b;
  b.shape_ = BodyShape::Box;
  b.size_ = size;
  b.material_ = material;
  b.offset_ = offset;
  return b;
}

}  // namespace engine
