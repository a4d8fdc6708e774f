#include "engine/physics/contact_world.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/physics/body.h"

namespace engine {
namespace {

// Below this world area a box has no usable polygon (Box2D welds its corners); it is tested as a
// circle around its corners instead.
constexpr float kDegenerateArea = 1e-4f;
// The cosine between a box's sides below which it counts as a rectangle.
constexpr float kSquareness = 1e-4f;

struct WorldShape {
  std::variant<b2CircleShape, b2PolygonShape> shape;
  b2AABB bounds;
  b2Vec2 centre;
};

// An entry's bounds and group where the sweep reads them, in order of their left edges.
struct Span {
  float left, right, bottom, top;
  std::uint32_t entry, group;
};

// As b2TestOverlap decides for two bounds.
bool boundsMeet(const Span& a, const Span& b) {
  return !(b.left - a.right > 0.0f || b.bottom - a.top > 0.0f || a.left - b.right > 0.0f ||
           a.bottom - b.top > 0.0f);
}

// What the last test of a pair found, kept by the shape of its first body, and the versions of
// both shapes then: shapes of the same versions meet as they did, and most bodies of a wave stand
// still.
struct TestedPair {
  std::uint64_t other;  // the second body's serial
  std::uint64_t version, otherVersion;
  std::uint64_t detection;  // when it was last asked for
  bool overlap;
};

// A body's world shape as last made, and what it was made from.
struct CachedShape {
  std::uint64_t worldStamp = 0;
  Affine transform;  // the node's world transform it was made with
  Size content;
  bool mirrored = false;
  std::uint64_t lastSeen = 0;
  std::uint64_t version = 0;  // new whenever the world shape is made or moved
  WorldShape world;
  std::vector<TestedPair> tested;  // as the first of each pair
};

struct Entry {
  Node* node;  // kept alive by a Node::KeepRemoved while the listener runs
  std::uint64_t serial;
  std::uint32_t generation;
  std::uint32_t category, contactTest;
  CachedShape* shape;  // in the world's cache, which keeps it until the next gathering
  std::size_t group = 0;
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
  const b2Vec2 along = corners[1] - corners[0], across = corners[3] - corners[0];
  // A box stays a rectangle unless a turned child sits in a parent scaled unevenly; only the
  // sheared box needs the general (and far slower) hull.
  if (std::abs(b2Dot(along, across)) <= kSquareness * along.Length() * across.Length())
    polygon.SetAsBox(along.Length() / 2, across.Length() / 2, out.centre, std::atan2(along.y, along.x));
  else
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

// The overlap tests for our two shapes, deciding as Box2D's general distance test does: a polygon
// is rounded by its skin radius, and shapes overlap when their cores are nearer than the two radii
// plus a tenth of a micro unit.
constexpr float kOverlapTolerance = 10.0f * b2_epsilon;

bool nearerThan(float distance, float radii) {
  return !(distance > radii && distance > b2_epsilon) || distance - radii < kOverlapTolerance;
}

float distanceToSegment(b2Vec2 p, b2Vec2 from, b2Vec2 to) {
  const b2Vec2 along = to - from;
  const float lengthSquared = b2Dot(along, along);
  float t = lengthSquared > 0 ? b2Dot(p - from, along) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return b2Distance(p, from + t * along);
}

// Beyond the radii by this much, shapes are surely clear of each other: rounding moves a distance
// far less, so the exact test is left for the shapes nearer than that.
constexpr float kClearMargin = 0.01f;

// How far a point lies past the polygon's farthest side: 0 or less inside, and never more than
// its distance from the polygon.
float separation(b2Vec2 p, const b2PolygonShape& polygon) {
  float farthest = -std::numeric_limits<float>::max();
  for (int i = 0; i < polygon.m_count; ++i)
    farthest = std::max(farthest, b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]));
  return farthest;
}

float distanceToSides(b2Vec2 p, const b2PolygonShape& polygon) {
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < polygon.m_count; ++i)
    nearest = std::min(
        nearest, distanceToSegment(p, polygon.m_vertices[i], polygon.m_vertices[(i + 1) % polygon.m_count]));
  return nearest;
}

// How far a point lies outside a convex polygon's core: 0 inside.
float distanceToPolygon(b2Vec2 p, const b2PolygonShape& polygon) {
  return separation(p, polygon) <= 0 ? 0 : distanceToSides(p, polygon);
}

bool pointMeetsPolygon(b2Vec2 p, const b2PolygonShape& polygon, float radii) {
  const float beyond = separation(p, polygon);
  if (beyond > radii + kClearMargin) return false;
  return nearerThan(beyond <= 0 ? 0 : distanceToSides(p, polygon), radii);
}

// How far every corner of the other polygon lies past one side of the first, at the most: above 0
// that side parts them by as much.
float sideClearance(const b2PolygonShape& sides, const b2PolygonShape& other) {
  float widest = -std::numeric_limits<float>::max();
  for (int i = 0; i < sides.m_count; ++i) {
    float nearest = std::numeric_limits<float>::max();
    for (int j = 0; j < other.m_count; ++j)
      nearest = std::min(nearest, b2Dot(sides.m_normals[i], other.m_vertices[j] - sides.m_vertices[i]));
    widest = std::max(widest, nearest);
  }
  return widest;
}

bool polygonsMeet(const b2PolygonShape& a, const b2PolygonShape& b, float radii) {
  const float clearance = std::max(sideClearance(a, b), sideClearance(b, a));
  if (clearance > radii + kClearMargin) return false;
  if (clearance <= 0) return true;
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < b.m_count; ++i) nearest = std::min(nearest, distanceToPolygon(b.m_vertices[i], a));
  for (int i = 0; i < a.m_count; ++i) nearest = std::min(nearest, distanceToPolygon(a.m_vertices[i], b));
  return nearerThan(nearest, radii);
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  const auto* ca = std::get_if<b2CircleShape>(&a.shape);
  const auto* cb = std::get_if<b2CircleShape>(&b.shape);
  const float radii = asShape(a).m_radius + asShape(b).m_radius;
  if (ca && cb) return nearerThan(b2Distance(ca->m_p, cb->m_p), radii);
  const auto* pa = std::get_if<b2PolygonShape>(&a.shape);
  const auto* pb = std::get_if<b2PolygonShape>(&b.shape);
  if (pa && pb) return polygonsMeet(*pa, *pb, radii);
  return pa ? pointMeetsPolygon(cb->m_p, *pa, radii) : pointMeetsPolygon(ca->m_p, *pb, radii);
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
         isUnder(e.node, &root);
}

PairKey keyOf(const Entry& a, const Entry& b) {
  return {a.serial, b.serial};
}

}  // namespace

struct ContactWorld::State {
  // Pairs that overlapped at the last detection, with the generations they began with, sorted by
  // key. Keys are body serials, which are never reused, so a freed node's address cannot revive
  // its pairs.
  std::vector<std::pair<PairKey, PairGenerations>> touching, touchingNow;
  // The nodes of the tree that have bodies, gathered again only when its bodies changed.
  const Node* root = nullptr;
  std::uint64_t bodyChanges = 0, treeChanges = 0;
  bool gathered = false;
  // Plain pointers: while no body has changed since they were gathered, every one is in the tree.
  std::vector<std::pair<Node*, CachedShape*>> bodies;
  std::unordered_map<std::uint64_t, CachedShape> shapes;  // by body serial; nodes keep their places
  std::vector<Span> spans;                                // last detection's order, nearly in place again
  std::uint64_t versions = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> masks;  // category and test mask of each group
  std::uint64_t detections = 0;
  std::vector<Entry> entries;
  std::vector<std::pair<std::size_t, std::size_t>> began;
  std::vector<std::uint8_t> meet;  // of each two groups, by their numbers (bytes: read in the sweep)
};

namespace {

using ShapeCache = std::unordered_map<std::uint64_t, CachedShape>;

void gatherBodies(Node& node, ShapeCache& shapes, std::vector<std::pair<Node*, CachedShape*>>& out) {
  if (const Body* body = node.body()) out.emplace_back(&node, &shapes[body->serial()]);
  for (const auto& child : node.children())
    if (child->bodiesBelow() > 0) gatherBodies(*child, shapes, out);
}

void moveShape(WorldShape& w, b2Vec2 by) {
  w.centre += by;
  w.bounds.lowerBound += by;
  w.bounds.upperBound += by;
  if (auto* circle = std::get_if<b2CircleShape>(&w.shape)) {
    circle->m_p += by;
    return;
  }
  auto& polygon = std::get<b2PolygonShape>(w.shape);
  for (int i = 0; i < polygon.m_count; ++i) polygon.m_vertices[i] += by;
  polygon.m_centroid += by;
}

void updateShape(CachedShape& cached, std::uint64_t detection, std::uint64_t& versions, const Node& node,
                 const Body& body) {
  const Affine& now = node.worldTransform();
  const std::uint64_t stamp = node.worldStamp();
  const bool fresh =
      cached.lastSeen == 0 || cached.mirrored != node.mirrored() || cached.content != node.contentSize();
  cached.lastSeen = detection;
  if (!fresh && cached.worldStamp == stamp) return;
  const Affine& was = cached.transform;
  if (!fresh && now.a == was.a && now.b == was.b && now.c == was.c && now.d == was.d)
    // Only moved, as walking creeps do: the shape moves with it, nothing is made again.
    moveShape(cached.world, b2Vec2(now.tx - was.tx, now.ty - was.ty));
  else
    cached.world = worldShapeOf(node, body);
  cached.version = ++versions;
  cached.worldStamp = stamp;
  cached.transform = now;
  cached.content = node.contentSize();
  cached.mirrored = node.mirrored();
}

bool byKey(const std::pair<PairKey, PairGenerations>& a, const PairKey& key) {
  return a.first < key;
}

// A pair whose shapes' bounds meet: whether the shapes do, as the last test found if both shapes
// are as they were then. A shape keeps the pairs it was asked about in the last two detections,
// and the rest while they are few.
constexpr std::size_t kTestedKept = 8;

bool shapesMeet(const Entry& a, const Entry& b, std::uint64_t detection) {
  std::vector<TestedPair>& tested = a.shape->tested;
  const std::uint64_t version = a.shape->version, otherVersion = b.shape->version;
  auto known =
      std::find_if(tested.begin(), tested.end(), [&](const TestedPair& t) { return t.other == b.serial; });
  if (known == tested.end()) {
    if (tested.size() >= kTestedKept)
      std::erase_if(tested, [&](const TestedPair& t) { return t.detection + 1 < detection; });
    known = tested.insert(tested.end(), TestedPair{b.serial, 0, 0, 0, false});
  }
  if (known->version != version || known->otherVersion != otherVersion) {
    known->overlap = shapesOverlap(a.shape->world, b.shape->world);
    known->version = version;
    known->otherVersion = otherVersion;
  }
  known->detection = detection;
  return known->overlap;
}

}  // namespace

ContactWorld::ContactWorld() : state_(std::make_unique<State>()) {}
ContactWorld::~ContactWorld() = default;

void ContactWorld::detect(Node& root, const ContactListener& listener) {
  State& s = *state_;
  ++s.detections;
  // A shape unseen at the last detection is made afresh once the tree has changed, even when its
  // bodies are as they were: a shape made afresh and one moved there can differ in their last
  // bits, and contacts begin exactly as they did when every change of the tree gathered again.
  auto unseen = [&](const CachedShape& shape) { return shape.lastSeen + 1 < s.detections; };
  if (!s.gathered || s.root != &root || s.bodyChanges != Node::bodyChanges()) {
    std::erase_if(s.shapes, [&](const auto& kv) { return unseen(kv.second); });
    s.bodies.clear();
    gatherBodies(root, s.shapes, s.bodies);
    s.root = &root;
    s.bodyChanges = Node::bodyChanges();
    s.gathered = true;
  } else if (s.treeChanges != Node::treeChanges()) {
    for (auto& [node, shape] : s.bodies)
      if (shape->lastSeen != 0 && unseen(*shape)) *shape = CachedShape{};
  }
  s.treeChanges = Node::treeChanges();
  s.entries.clear();
  for (const auto& [node, shape] : s.bodies) {
    const Body* body = node->body();
    if (!body->isEnabled()) continue;
    updateShape(*shape, s.detections, s.versions, *node, *body);
    s.entries.push_back(Entry{node, body->serial(), body->generation(), body->categoryMask(),
                              body->contactTestMask(), shape});
  }

  // The few mask pairs of a scene, numbered, and which of them can meet.
  s.masks.clear();
  std::size_t group = 0;  // the last entry's, which the next one most often shares
  for (Entry& e : s.entries) {
    const auto masks = std::pair(e.category, e.contactTest);
    if (s.masks.empty() || s.masks[group] != masks) {
      auto known = std::find(s.masks.begin(), s.masks.end(), masks);
      group = static_cast<std::size_t>(known - s.masks.begin());
      if (known == s.masks.end()) s.masks.push_back(masks);
    }
    e.group = group;
  }
  const std::size_t groups = s.masks.size();
  s.meet.assign(groups * groups, 0);
  for (std::size_t g = 0; g < groups; ++g)
    for (std::size_t h = 0; h < groups; ++h)
      s.meet[g * groups + h] =
          (s.masks[g].first & s.masks[h].second) != 0 || (s.masks[h].first & s.masks[g].second) != 0;

  // Sweep along x: only bodies whose spans across overlap are tested any further.
  std::vector<Span>& spans = s.spans;
  const bool reorder = spans.size() != s.entries.size();
  if (reorder) {
    spans.resize(s.entries.size());
    for (std::size_t i = 0; i < spans.size(); ++i) spans[i].entry = static_cast<std::uint32_t>(i);
  }
  for (Span& span : spans) {
    const Entry& e = s.entries[span.entry];
    const b2AABB& bounds = e.shape->world.bounds;
    span.left = bounds.lowerBound.x;
    span.right = bounds.upperBound.x;
    span.bottom = bounds.lowerBound.y;
    span.top = bounds.upperBound.y;
    span.group = static_cast<std::uint32_t>(e.group);
  }
  if (reorder) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  } else {
    // Bodies move little between ticks: sorted again by insertion, the order is soon in place.
    for (std::size_t i = 1; i < spans.size(); ++i) {
      const Span moving = spans[i];
      std::size_t at = i;
      for (; at > 0 && moving.left < spans[at - 1].left; --at) spans[at] = spans[at - 1];
      spans[at] = moving;
    }
  }

  s.touchingNow.clear();
  s.began.clear();
  const Span* const last = spans.data() + spans.size();
  for (const Span* first = spans.data(); first != last; ++first) {
    const std::uint8_t* meets = &s.meet[first->group * groups];
    for (const Span* second = first + 1; second != last && second->left <= first->right; ++second) {
      if (!meets[second->group] || !boundsMeet(*first, *second)) continue;
      const std::size_t i = std::min(first->entry, second->entry), j = std::max(first->entry, second->entry);
      const Entry& a = s.entries[i];
      const Entry& b = s.entries[j];
      if (!shapesMeet(a, b, s.detections)) continue;
      const PairKey key = keyOf(a, b);
      PairGenerations gens{a.generation, b.generation};
      s.touchingNow.emplace_back(key, gens);
      auto touched = std::lower_bound(s.touching.begin(), s.touching.end(), key, byKey);
      if (touched != s.touching.end() && touched->first == key && touched->second.a == gens.a &&
          touched->second.b == gens.b)
        continue;
      s.began.emplace_back(i, j);
    }
  }
  std::sort(s.touchingNow.begin(), s.touchingNow.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::swap(s.touching, s.touchingNow);
  // Reported in the tree's order, whatever the groups.
  std::sort(s.began.begin(), s.began.end());

  // The listener may remove nodes, swap or disable bodies, or add new ones; it sees only pairs
  // whose bodies are still as they were when the snapshot was taken.
  std::vector<Entry> entries = std::move(s.entries);
  std::vector<std::pair<std::size_t, std::size_t>> began = std::move(s.began);
  Node::KeepRemoved keep;
  for (const auto& [i, j] : began) {
    const Entry& a = entries[i];
    const Entry& b = entries[j];
    if (!stillThere(a, root) || !stillThere(b, root)) {
      auto at = std::lower_bound(s.touching.begin(), s.touching.end(), keyOf(a, b), byKey);
      if (at != s.touching.end() && at->first == keyOf(a, b)) s.touching.erase(at);
      continue;
    }
    listener(Contact{a.node, b.node, contactPoint(a.shape->world, b.shape->world)});
  }
  // Kept for their capacity; a listener that detected again meanwhile has its own.
  entries.clear();
  began.clear();
  if (s.entries.capacity() < entries.capacity()) s.entries = std::move(entries);
  if (s.began.capacity() < began.capacity()) s.began = std::move(began);
}

bool ContactWorld::touching(const Node& a, const Node& b) const {
  const Body* first = a.body();
  const Body* second = b.body();
  if (!first || !second || !first->isEnabled() || !second->isEnabled()) return false;
  // A pair's key is in the order the tree held its two nodes, which the caller need not know.
  for (const auto& [x, y] : {std::pair(first, second), std::pair(second, first)}) {
    const PairKey key{x->serial(), y->serial()};
    auto at = std::lower_bound(state_->touching.begin(), state_->touching.end(), key, byKey);
    if (at != state_->touching.end() && at->first == key)
      return at->second.a == x->generation() && at->second.b == y->generation();
  }
  return false;
}

}  // namespace engine
