// A physics body: a circle or a box attached to a node, following its world transform. Bodies are
// never dynamic; they only report contacts.
#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

enum class BodyShape { Circle, Box };

struct BodyMaterial {
  float density = 0.1f, restitution = 0.5f, friction = 0.5f;  // kept for completeness; nothing moves
};

class Body {
 public:
  Body();
  // A copy is a new body: it gets a serial of its own, so contacts never confuse the two.
  Body(const Body& other);
  Body& operator=(const Body& other);

  static Body circle(float radius, BodyMaterial material = {}, Vec2 offset = {});
  static Body box(Size size, BodyMaterial material = {}, Vec2 offset = {});

  BodyShape shape() const { return shape_; }
  float radius() const { return radius_; }
  Size size() const { return size_; }
  // From the centre of the node's content box, in the node's own units.
  Vec2 offset() const { return offset_; }
  const BodyMaterial& material() const { return material_; }

  // Two bodies report a contact when either's category meets the other's contact-test mask.
  std::uint32_t categoryMask() const { return category_; }
  void setCategoryMask(std::uint32_t m) { category_ = m; }
  std::uint32_t contactTestMask() const { return contactTest_; }
  void setContactTestMask(std::uint32_t m) { contactTest_ = m; }
  bool isDynamic() const { return false; }

  // A body disabled and enabled again while overlapping begins that contact again.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) {
    if (e && !enabled_) ++generation_;
    enabled_ = e;
  }
  std::uint32_t generation() const { return generation_; }
  // Distinct for every body ever made; contact state is keyed by it, since addresses are reused.
  std::uint64_t serial() const { return serial_; }

 private:
  BodyShape shape_ = BodyShape::Circle;
  float radius_ = 0;
  Size size_;
  Vec2 offset_;
  BodyMaterial material_;
  std::uint32_t category_ = 0xFFFFFFFFu;
  std::uint32_t contactTest_ = 0;
  bool enabled_ = true;
  std::uint32_t generation_ = 0;
  std::uint64_t serial_;
};

}  // namespace engine
