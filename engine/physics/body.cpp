/*
 * Makes circle and box bodies and gives each object, copies included, a serial from one shared
 * atomic counter, so bodies made on different threads still differ.
 */
#include "engine/physics/body.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

Body::Body() : serial_(nextSerial++) {}

Body::Body(const Body& other)
    : shape_(other.shape_),
      radius_(other.radius_),
      size_(other.size_),
      offset_(other.offset_),
      material_(other.material_),
      category_(other.category_),
      contactTest_(other.contactTest_),
      enabled_(other.enabled_),
      generation_(other.generation_),
      serial_(nextSerial++) {}

Body& Body::operator=(const Body& other) {
  // Self-assignment keeps the serial, so contacts under way are not begun again.
  if (this == &other) return *this;
  shape_ = other.shape_;
  radius_ = other.radius_;
  size_ = other.size_;
  offset_ = other.offset_;
  material_ = other.material_;
  category_ = other.category_;
  contactTest_ = other.contactTest_;
  enabled_ = other.enabled_;
  generation_ = other.generation_;
  // The target now counts as a new body; pairs recorded under its old serial no longer match it.
  serial_ = nextSerial++;
  return *this;
}

Body Body::circle(float radius, BodyMaterial material, Vec2 offset) {
  Body b;
  b.shape_ = BodyShape::Circle;
  b.radius_ = radius;
  b.material_ = material;
  b.offset_ = offset;
  // Returning may copy and use up a serial, so serials are distinct but not consecutive.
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
