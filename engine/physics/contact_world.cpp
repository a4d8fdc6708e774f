#include "engine/physics/contact_world.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "engine/physics/body.h"

namespace engine {
namespace {

// Below this world area a box has no usable polygon (Box2D welds its corners); it is tested as a
// circle around its corners instead.
constexpr float kDegenerateArea = 1e-4f;

struct WorldShape {
  std::variant<b2CircleShape, b2PolygonShape> shape;
  b2AABB bounds;
  b2Vec2 centre;
};

struct Entry {
  NodePtr node;
  std::uint64_t serial;
  std::uint32_t generation;
  std::uint32_t category, contactTest;
  WorldShape world;
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairGenerations {
  std::uint32_t a, b;
};

b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}

b2CircleShape circleShape(b2Vec2 centre, float radius) {
  b2CircleShape c;
  c.m_p = centre;
  c.m_radius = radius;
  return c;
}

// The body's shape in scene coordinates. Mirroring flips the node's picture inside its content
// box, so it reflects the body's offset across the box's vertical centre line.
WorldShape worldShapeOf(const Node& node, const Body& body) {
  Affine world = node.worldTransform();
  Size content = node.contentSize();
  Vec2 offset = body.offset();
  if (node.mirrored()) offset.x = -offset.x;
  Vec2 centre{content.width / 2 + offset.x, content.height / 2 + offset.y};
  WorldShape out;
  out.centre = toB2(world.apply(centre));

  if (body.shape() == BodyShape::Circle) {
    float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    float r = std::abs(body.radius()) * std::max(sx, sy);
    out.shape = circleShape(out.centre, r);
    out.bounds.lowerBound = out.centre - b2Vec2(r, r);
    out.bounds.upperBound = out.centre + b2Vec2(r, r);
    return out;
  }

  float hw = std::abs(body.size().width) / 2, hh = std::abs(body.size().height) / 2;
  b2Vec2 corners[4] = {
      toB2(world.apply({centre.x - hw, centre.y - hh})), toB2(world.apply({centre.x + hw, centre.y - hh})),
      toB2(world.apply({centre.x + hw, centre.y + hh})), toB2(world.apply({centre.x - hw, centre.y + hh}))};
  out.bounds.lowerBound = out.bounds.upperBound = corners[0];
  for (const auto& p : corners) {
    out.bounds.lowerBound = b2Min(out.bounds.lowerBound, p);
    out.bounds.upperBound = b2Max(out.bounds.upperBound, p);
  }
  float area = std::abs(b2Cross(corners[1] - corners[0], corners[3] - corners[0]));
  float shortest = std::min(b2Distance(corners[0], corners[1]), b2Distance(corners[0], corners[3]));
  if (area < kDegenerateArea || shortest < 4 * b2_linearSlop) {
    float r = std::max(b2Distance(corners[0], corners[2]), b2Distance(corners[1], corners[3])) / 2;
    out.shape = circleShape(out.centre, r);
    return out;
  }
  b2PolygonShape polygon;
  polygon.Set(corners, 4);
  out.shape = polygon;
  return out;
}

const b2Shape& asShape(const WorldShape& w) {
  return std::visit([](const auto& s) -> const b2Shape& { return s; }, w.shape);
}

// Where two overlapping shapes touch, in scene coordinates.
Vec2 contactPoint(const WorldShape& a, const WorldShape& b) {
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  b2Manifold manifold;
  manifold.pointCount = 0;
  const auto* ca = std::get_if<b2CircleShape>(&a.shape);
  const auto* cb = std::get_if<b2CircleShape>(&b.shape);
  const auto* pa = std::get_if<b2PolygonShape>(&a.shape);
  const auto* pb = std::get_if<b2PolygonShape>(&b.shape);
  float ra = asShape(a).m_radius, rb = asShape(b).m_radius;
  bool swapped = false;
  if (ca && cb) {
    b2CollideCircles(&manifold, ca, identity, cb, identity);
  } else if (pa && pb) {
    b2CollidePolygons(&manifold, pa, identity, pb, identity);
  } else if (pa && cb) {
    b2CollidePolygonAndCircle(&manifold, pa, identity, cb, identity);
  } else if (ca && pb) {
    b2CollidePolygonAndCircle(&manifold, pb, identity, ca, identity);
    swapped = true;
  }
  if (manifold.pointCount == 0) {
    b2Vec2 mid = 0.5f * (a.centre + b.centre);
    return {mid.x, mid.y};
  }
  b2WorldManifold world;
  if (swapped)
    world.Initialize(&manifold, identity, rb, identity, ra);
  else
    world.Initialize(&manifold, identity, ra, identity, rb);
  b2Vec2 sum(0, 0);
  for (int i = 0; i < manifold.pointCount; ++i) sum += world.points[i];
  sum *= 1.0f / static_cast<float>(manifold.pointCount);
  return {sum.x, sum.y};
}

bool masksMeet(const Entry& a, const Entry& b) {
  return (a.category & b.contactTest) != 0 || (b.category & a.contactTest) != 0;
}

bool overlap(const Entry& a, const Entry& b) {
  if (!b2TestOverlap(a.world.bounds, b.world.bounds)) return false;
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  return b2TestOverlap(&asShape(a.world), 0, &asShape(b.world), 0, identity, identity);
}

bool isUnder(const Node* node, const Node* root) {
  for (; node; node = node->parent())
    if (node == root) return true;
  return false;
}

// Whether the entry still stands for the same enabled body of a node in the tree.
bool stillThere(const Entry& e, const Node& root) {
  const Body* body = e.node->body();
  return body && body->serial() == e.serial && body->isEnabled() && body->generation() == e.generation &&
         isUnder(e.node.get(), &root);
}

PairKey keyOf(const Entry& a, const Entry& b) {
  return {a.serial, b.serial};
}

void gatherBelow(const Node& node, std::vector<NodePtr>& out) {
  for (const auto& child : node.children()) {
    out.push_back(child);
    gatherBelow(*child, out);
  }
}

}  // namespace

struct ContactWorld::State {
  // Pairs that overlapped at the last detection, with the generations they began with. Keys are
  // body serials, which are never reused, so a freed node's address cannot revive its pairs.
  std::map<PairKey, PairGenerations> touching;
  std::vector<NodePtr> nodes;
  std::vector<Entry> entries;
};

ContactWorld::ContactWorld() : state_(std::make_unique<State>()) {}
ContactWorld::~ContactWorld() = default;

void ContactWorld::detect(Node& root, const ContactListener& listener) {
  State& s = *state_;
  s.nodes.clear();
  s.entries.clear();
  if (NodePtr self = root.weak_from_this().lock()) s.nodes.push_back(std::move(self));
  gatherBelow(root, s.nodes);
  for (auto& node : s.nodes) {
    const Body* body = node->body();
    if (!body || !body->isEnabled()) continue;
    s.entries.push_back(Entry{node, body->serial(), body->generation(), body->categoryMask(),
                              body->contactTestMask(), worldShapeOf(*node, *body)});
  }
  s.nodes.clear();

  std::map<PairKey, PairGenerations> touching;
  struct Began {
    std::size_t a, b;
  };
  std::vector<Began> began;
  for (std::size_t i = 0; i < s.entries.size(); ++i) {
    for (std::size_t j = i + 1; j < s.entries.size(); ++j) {
      const Entry& a = s.entries[i];
      const Entry& b = s.entries[j];
      if (!masksMeet(a, b) || !overlap(a, b)) continue;
      PairKey key = keyOf(a, b);
      PairGenerations gens{a.generation, b.generation};
      touching.emplace(key, gens);
      auto was = s.touching.find(key);
      if (was != s.touching.end() && was->second.a == gens.a && was->second.b == gens.b) continue;
      began.push_back({i, j});
    }
  }
  s.touching = std::move(touching);

  // The listener may remove nodes, swap or disable bodies, or add new ones; it sees only pairs
  // whose bodies are still as they were when the snapshot was taken.
  std::vector<Entry> entries = std::move(s.entries);
  s.entries.clear();
  for (const auto& pair : began) {
    const Entry& a = entries[pair.a];
    const Entry& b = entries[pair.b];
    if (!stillThere(a, root) || !stillThere(b, root)) {
      s.touching.erase(keyOf(a, b));
      continue;
    }
    listener(Contact{a.node.get(), b.node.get(), contactPoint(a.world, b.world)});
  }
  entries.clear();
  s.entries = std::move(entries);  // keeps its capacity for the next tick
}

}  // namespace engine
