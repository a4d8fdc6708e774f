// Contact detection: begin events once per overlap, masks, world placement, and listeners that
// change the scene while they run.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_common.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_world.h"

namespace {

using engine::Body;
using engine::Contact;
using engine::ContactWorld;
using engine::Node;
using engine::NodePtr;
using engine::Size;
using engine::Vec2;

std::unique_ptr<Body> circle(float radius, std::uint32_t category = 1, std::uint32_t test = 1) {
  auto body = std::make_unique<Body>(Body::circle(radius));
  body->setCategoryMask(category);
  body->setContactTestMask(test);
  return body;
}

std::unique_ptr<Body> box(Size size, std::uint32_t category = 1, std::uint32_t test = 1) {
  auto body = std::make_unique<Body>(Body::box(size));
  body->setCategoryMask(category);
  body->setContactTestMask(test);
  return body;
}

// The smallest tree that shows contacts: a root, bodies on nodes of no size (so a body is centred
// on the node's position), and a recording listener.
class ContactsTest : public ::testing::Test {
 protected:
  NodePtr add(Vec2 at, std::unique_ptr<Body> body, Node* parent = nullptr, const std::string& name = {}) {
    auto node = engine::make<Node>();
    node->setPosition(at);
    node->setBody(std::move(body));
    node->setName(name);
    (parent ? parent : root.get())->addChild(node);
    return node;
  }

  // Runs one detection and returns the names of the pairs that began, as "a+b".
  std::vector<std::string> detect() {
    std::vector<std::string> began;
    world.detect(*root, [&](const Contact& c) {
      began.push_back(c.a->name() + "+" + c.b->name());
      points.push_back(c.point);
      if (onContact) onContact(c);
      return true;
    });
    return began;
  }

  std::shared_ptr<Node> root = engine::make<Node>();
  ContactWorld world;
  std::function<void(const Contact&)> onContact;
  std::vector<Vec2> points;
};

using Began = std::vector<std::string>;

TEST_F(ContactsTest, BeginsOncePerOverlapAndAgainAfterSeparating) {
  add({0, 0}, circle(10), nullptr, "a");
  auto b = add({15, 0}, circle(10), nullptr, "b");

  EXPECT_EQ(detect(), Began{"a+b"});
  EXPECT_EQ(detect(), Began{}) << "a pair that stays overlapping does not begin again";
  b->setPosition(30, 0);
  EXPECT_EQ(detect(), Began{});
  b->setPosition(19, 0);
  EXPECT_EQ(detect(), Began{"a+b"}) << "separated, then overlapping again";
}

TEST_F(ContactsTest, DisabledBodyTakesNoPartAndBeginsAgainWhenEnabled) {
  auto a = add({0, 0}, circle(10), nullptr, "a");
  add({15, 0}, circle(10), nullptr, "b");
  ASSERT_EQ(detect(), Began{"a+b"});

  a->body()->setEnabled(false);
  EXPECT_EQ(detect(), Began{});
  a->body()->setEnabled(true);
  EXPECT_EQ(detect(), Began{"a+b"});

  // Disabled and enabled again between two detections, as a short timer can do.
  a->body()->setEnabled(false);
  a->body()->setEnabled(true);
  EXPECT_EQ(detect(), Began{"a+b"});
  EXPECT_EQ(detect(), Began{});
}

// Whether a pair still touches is what the last detection saw, whichever node is asked first; a
// pair that is about to begin again does not count.
TEST_F(ContactsTest, TouchingIsWhatTheLastDetectionSawOfAPairThatBeganNoNewContact) {
  auto a = add({0, 0}, circle(10), nullptr, "a");
  auto b = add({15, 0}, circle(10), nullptr, "b");
  auto both = [&] { return std::pair(world.touching(*a, *b), world.touching(*b, *a)); };
  EXPECT_EQ(both(), std::pair(false, false)) << "nothing detected yet";
  detect();
  EXPECT_EQ(both(), std::pair(true, true));
  detect();
  EXPECT_EQ(both(), std::pair(true, true)) << "still overlapping, with no new begin";

  b->setPosition(30, 0);
  EXPECT_EQ(both(), std::pair(true, true)) << "moved apart since the last detection";
  detect();
  EXPECT_EQ(both(), std::pair(false, false));

  b->setPosition(15, 0);
  detect();
  a->body()->setEnabled(false);
  EXPECT_EQ(both(), std::pair(false, false)) << "a disabled body touches nothing";
  a->body()->setEnabled(true);
  EXPECT_EQ(both(), std::pair(false, false)) << "enabled again, it is due to begin again";
  detect();
  EXPECT_EQ(both(), std::pair(true, true));
}

TEST_F(ContactsTest, OnlyMasksThatMeetReportContacts) {
  struct Case {
    std::uint32_t categoryA, testA, categoryB, testB;
    bool contact;
  };
  const Case cases[] = {
      {1, 0, 1, 1, true},   // b tests a's category
      {2, 1, 1, 0, true},   // a tests b's category
      {1, 0, 1, 0, false},  // nobody tests
      {1, 2, 1, 2, false},  // each tests a category the other does not have
      {6, 0, 1, 4, true},   // masks meet in one bit
      {0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, false},
  };
  for (const Case& c : cases) {
    root->removeAllChildren();
    add({0, 0}, circle(10, c.categoryA, c.testA), nullptr, "a");
    add({5, 0}, circle(10, c.categoryB, c.testB), nullptr, "b");
    EXPECT_EQ(detect().size(), c.contact ? 1u : 0u)
        << "a " << c.categoryA << "/" << c.testA << ", b " << c.categoryB << "/" << c.testB;
  }
}

TEST_F(ContactsTest, BodyInsideScaledMovedRotatedLayerIsTestedAtItsWorldPlace) {
  auto layer = engine::make<Node>();
  layer->setPosition(100, 50);
  layer->setRotation(90);  // clockwise: local +x points down the screen
  layer->setScale(2);
  root->addChild(layer);
  add({10, 0}, circle(3), layer.get(), "inner");  // world centre (100, 30), radius 6

  auto probe = add({100, 30}, circle(1), nullptr, "probe");
  EXPECT_EQ(detect(), Began{"inner+probe"});
  probe->setPosition(110, 50);  // where it would be without the layer's rotation and scale
  EXPECT_EQ(detect(), Began{});
  probe->setPosition(100, 24.5f);  // just inside the scaled radius (6 + 1)
  EXPECT_EQ(detect(), Began{"inner+probe"});
  EXPECT_NEAR(points.back().x, 100, 0.1f);
  EXPECT_NEAR(points.back().y, 24.75f, 0.3f) << "between the two rims";
  probe->setPosition(100, 22.5f);  // just outside it
  EXPECT_EQ(detect(), Began{});
}

TEST_F(ContactsTest, NonUniformScaleTakesTheLargerAxisForCircles) {
  struct Case {
    float scaleX, scaleY;
  };
  const Case cases[] = {{1, 3}, {3, 0.5f}};
  for (const Case& c : cases) {
    root->removeAllChildren();
    detect();
    auto a = add({0, 0}, circle(10), nullptr, "a");
    a->setScale(c.scaleX, c.scaleY);
    add({0, 30}, circle(1), nullptr, "b");  // reached only by a radius of 30
    EXPECT_EQ(detect(), Began{"a+b"}) << c.scaleX << " x " << c.scaleY;
  }
}

TEST_F(ContactsTest, BoxFollowsRotationAndMeetsCircles) {
  // A 40 x 4 bar turned upright by a 90 degree rotation.
  auto bar = add({0, 0}, box({40, 4}), nullptr, "bar");
  bar->setRotation(90);
  struct Case {
    Vec2 at;
    float radius;
    bool contact;
  };
  const Case cases[] = {
      {{0, 18}, 1, true},    // along the turned bar
      {{18, 0}, 1, false},   // along where the bar would lie unturned
      {{4, 0}, 2.5f, true},  // touching its long side
      {{6, 0}, 2.5f, false},
  };
  for (const Case& c : cases) {
    auto probe = add(c.at, circle(c.radius), nullptr, "probe");
    EXPECT_EQ(detect().size(), c.contact ? 1u : 0u) << c.at.x << "," << c.at.y;
    probe->removeFromParent();
    detect();
  }
}

// The world's own tests for circles and boxes decide as Box2D's general distance test would, on
// every side of a turned box, from well inside to well past touching.
TEST_F(ContactsTest, OverlapsAgreeWithBox2DAllAroundATurnedBox) {
  auto bar = add({0, 0}, box({30, 8}), nullptr, "bar");
  bar->setRotation(30);
  auto b2Box = [](const Node& node, Size size) {
    const engine::Affine world = node.worldTransform();
    const float hw = size.width / 2, hh = size.height / 2;
    b2Vec2 corners[4];
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = world.apply(local[i]);
      corners[i] = {p.x, p.y};
    }
    b2PolygonShape polygon;
    polygon.Set(corners, 4);
    return polygon;
  };
  const b2PolygonShape barShape = b2Box(*bar, {30, 8});
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  int contacts = 0, tests = 0;
  for (bool probeIsBox : {false, true}) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
      const float radians = static_cast<float>(degrees) * 3.14159265f / 180;
      for (float distance = 0; distance < 24; distance += 0.05f) {
        const Vec2 at{distance * std::cos(radians), distance * std::sin(radians)};
        auto probe = add(at, probeIsBox ? box({6, 6}) : circle(3), nullptr, "probe");
        probe->setRotation(10);
        b2CircleShape round;
        round.m_p = {at.x, at.y};
        round.m_radius = 3;
        const b2PolygonShape square = b2Box(*probe, {6, 6});
        const b2Shape& other = probeIsBox ? static_cast<const b2Shape&>(square) : round;
        const bool box2d = b2TestOverlap(&barShape, 0, &other, 0, identity, identity);
        const bool ours = detect().size() == 1;
        EXPECT_EQ(ours, box2d) << (probeIsBox ? "box" : "circle") << " at " << degrees << " degrees, "
                               << distance << " away";
        contacts += ours;
        ++tests;
        probe->removeFromParent();
        detect();
      }
    }
  }
  // Both sides of touching were tried.
  EXPECT_GT(contacts, tests / 10);
  EXPECT_LT(contacts, tests * 9 / 10);
}

TEST_F(ContactsTest, CircleNearABoxCornerNeedsRealOverlapNotJustBounds) {
  add({0, 0}, box({20, 20}), nullptr, "box");
  auto probe = add({13, 13}, circle(4), nullptr, "probe");  // bounds overlap, shapes do not
  EXPECT_EQ(detect(), Began{});
  probe->setPosition(12, 12);
  EXPECT_EQ(detect(), Began{"box+probe"});
  EXPECT_NEAR(points.back().x, 10, 1) << "at the corner it touches";
  EXPECT_NEAR(points.back().y, 10, 1);
}

TEST_F(ContactsTest, BoxesMeetWhereTheyOverlap) {
  add({5, 5}, box({10, 10}), nullptr, "a");  // [0, 10] x [0, 10]
  add({13, 5}, box({10, 6}), nullptr, "b");  // [8, 18] x [2, 8]
  ASSERT_EQ(detect(), Began{"a+b"});
  EXPECT_GE(points.back().x, 7.9f);
  EXPECT_LE(points.back().x, 10.1f);
  EXPECT_GE(points.back().y, 1.9f);
  EXPECT_LE(points.back().y, 8.1f);
}

TEST_F(ContactsTest, BodyIsCentredOnTheContentBoxAndMirroringFlipsItsOffset) {
  auto sprite = engine::make<Node>();
  sprite->setContentSize({40, 20});
  sprite->setAnchor(0, 0);
  sprite->setPosition(100, 100);
  sprite->setName("sprite");
  sprite->setBody(std::make_unique<Body>(Body::circle(2, {}, {10, 0})));
  sprite->body()->setContactTestMask(1);
  root->addChild(sprite);

  auto probe = add({130, 110}, circle(1), nullptr, "probe");  // content centre (120, 110) + offset
  EXPECT_EQ(detect(), Began{"sprite+probe"});
  sprite->setMirrored(true);
  EXPECT_EQ(detect(), Began{});
  probe->setPosition(110, 110);
  EXPECT_EQ(detect(), Began{"sprite+probe"});
}

TEST_F(ContactsTest, HiddenNodesBodiesStillTakePart) {
  auto a = add({0, 0}, circle(10), nullptr, "a");
  add({5, 0}, circle(10), nullptr, "b");
  a->setVisible(false);
  EXPECT_EQ(detect(), Began{"a+b"});
}

TEST_F(ContactsTest, RemovingNodesInsideTheListenerIsSafe) {
  // Three bodies all overlapping: pairs a+b, a+c, b+c would begin, in that order. On the first
  // contact the listener removes one node; the pairs of that node are skipped.
  struct Case {
    std::string removed;
    Began expected;
  };
  const Case cases[] = {
      {"a", {"a+b", "b+c"}},  // the contact's first node
      {"b", {"a+b", "a+c"}},  // its second node
      {"c", {"a+b"}},         // a node of later pairs only
  };
  for (const Case& c : cases) {
    root->removeAllChildren();
    detect();
    std::weak_ptr<Node> watch;
    {
      auto a = add({0, 0}, circle(10), nullptr, "a");
      auto b = add({2, 0}, circle(10), nullptr, "b");
      auto cc = add({4, 0}, circle(10), nullptr, "c");
      watch = c.removed == "a" ? a : c.removed == "b" ? b : cc;
    }
    bool first = true;
    onContact = [&](const Contact& contact) {
      if (!first) return;
      first = false;
      Node* victim = c.removed == "a" ? contact.a : c.removed == "b" ? contact.b : root->childByName("c");
      victim->removeFromParent();
    };
    EXPECT_EQ(detect(), c.expected) << "removing " << c.removed;
    EXPECT_TRUE(watch.expired()) << "the removed node is freed once the detection is over";
    onContact = nullptr;
    EXPECT_EQ(detect(), Began{});
  }
}

TEST_F(ContactsTest, ListenerMayClearTheSceneOrAddBodies) {
  add({0, 0}, circle(10), nullptr, "a");
  add({2, 0}, circle(10), nullptr, "b");
  add({4, 0}, circle(10), nullptr, "c");
  onContact = [&](const Contact&) {
    root->removeAllChildren();
    add({1, 0}, circle(10), nullptr, "new");
    add({3, 0}, circle(10), nullptr, "other");
  };
  EXPECT_EQ(detect(), Began{"a+b"});
  onContact = nullptr;
  EXPECT_EQ(detect(), Began{"new+other"});
}

TEST_F(ContactsTest, DisablingABodyInTheListenerSkipsItsLaterPairs) {
  add({0, 0}, circle(10), nullptr, "katana");
  add({2, 0}, circle(10), nullptr, "creep1");
  add({-2, 0}, circle(10), nullptr, "creep2");
  onContact = [&](const Contact& c) {
    if (c.a->name() == "katana") c.a->body()->setEnabled(false);
  };
  Began began = detect();
  ASSERT_EQ(began.size(), 2u);
  EXPECT_EQ(began[0], "katana+creep1");
  EXPECT_EQ(began[1], "creep1+creep2");
}

TEST_F(ContactsTest, ANewNodeWhereARemovedOneWasBeginsItsOwnContact) {
  add({0, 0}, circle(10), nullptr, "a");
  auto gone = add({5, 0}, circle(10), nullptr, "b");
  ASSERT_EQ(detect(), Began{"a+b"});
  gone->removeFromParent();
  gone.reset();
  // Made at once, the new node will often reuse the freed one's memory.
  add({5, 0}, circle(10), nullptr, "b2");
  EXPECT_EQ(detect(), Began{"a+b2"});
}

TEST_F(ContactsTest, ReplacingABodyWhileOverlappingBeginsAgain) {
  auto a = add({0, 0}, circle(10), nullptr, "a");
  add({5, 0}, circle(10), nullptr, "b");
  ASSERT_EQ(detect(), Began{"a+b"});
  a->setBody(circle(12));
  EXPECT_EQ(detect(), Began{"a+b"});
}

TEST_F(ContactsTest, BoxScaledToNothingIsSafe) {
  auto a = add({0, 0}, box({40, 20}), nullptr, "a");
  a->setScale(0.0f);
  add({0, 0}, box({40, 20}), nullptr, "b");
  detect();  // must neither crash nor assert; a body of no size may or may not touch
  a->setScale(0.001f);
  detect();
  SUCCEED();
}

// A plain all-pairs detection to hold the world's against: every two enabled bodies in the tree's
// order, tested with the geometry of circles and unturned boxes (a box rounded by Box2D's skin).
// The scene keeps to quarter units, so no pair is within rounding of touching.
class AllPairs {
 public:
  using Pair = std::pair<const Node*, const Node*>;

  // The pairs overlapping now, in the order the tree holds their nodes.
  static std::vector<Pair> overlapping(const Node& root) {
    std::vector<const Node*> bodies;
    gather(root, bodies);
    std::vector<Pair> out;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      for (std::size_t j = i + 1; j < bodies.size(); ++j)
        if (masksMeet(*bodies[i]->body(), *bodies[j]->body()) && overlap(*bodies[i], *bodies[j]))
          out.emplace_back(bodies[i], bodies[j]);
    return out;
  }

  // The pairs that begin now: overlapping, and not the same bodies overlapping at the last call.
  std::vector<Pair> began(const Node& root) {
    std::vector<Pair> began;
    std::set<Key> now;
    for (const Pair& p : overlapping(root)) {
      const Key key = keyOf(p);
      if (!last_.contains(key)) began.push_back(p);
      now.insert(key);
    }
    last_ = std::move(now);
    return began;
  }

 private:
  using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint32_t, std::uint32_t>;

  static Key keyOf(const Pair& p) {
    const Body& a = *p.first->body();
    const Body& b = *p.second->body();
    return {a.serial(), b.serial(), a.generation(), b.generation()};
  }

  static void gather(const Node& node, std::vector<const Node*>& out) {
    if (node.body() && node.body()->isEnabled()) out.push_back(&node);
    for (const auto& child : node.children()) gather(*child, out);
  }

  static bool masksMeet(const Body& a, const Body& b) {
    return (a.categoryMask() & b.contactTestMask()) != 0 || (b.categoryMask() & a.contactTestMask()) != 0;
  }

  // How far a point lies from a box centred at c with half sides h: 0 inside.
  static float distanceToBox(Vec2 p, Vec2 c, Vec2 h) {
    const float dx = std::max(std::abs(p.x - c.x) - h.x, 0.0f),
                dy = std::max(std::abs(p.y - c.y) - h.y, 0.0f);
    return std::hypot(dx, dy);
  }

  static bool overlap(const Node& a, const Node& b) {
    const Vec2 pa = a.toWorld({0, 0}), pb = b.toWorld({0, 0});
    const Body& ba = *a.body();
    const Body& bb = *b.body();
    const auto half = [](const Body& body) { return Vec2{body.size().width / 2, body.size().height / 2}; };
    const bool circleA = ba.shape() == engine::BodyShape::Circle,
               circleB = bb.shape() == engine::BodyShape::Circle;
    if (circleA && circleB) return std::hypot(pa.x - pb.x, pa.y - pb.y) <= ba.radius() + bb.radius();
    if (circleA) return distanceToBox(pa, pb, half(bb)) <= ba.radius() + b2_polygonRadius;
    if (circleB) return distanceToBox(pb, pa, half(ba)) <= bb.radius() + b2_polygonRadius;
    const Vec2 ha = half(ba), hb = half(bb);
    return std::abs(pa.x - pb.x) <= ha.x + hb.x && std::abs(pa.y - pb.y) <= ha.y + hb.y;
  }

  std::set<Key> last_;
};

// Bodies come and go, move, nest, turn off and on, change masks and places in the tree, among
// nodes without bodies that come and go too; the world begins exactly the pairs all-pairs does, in
// the same order, and says the same of which pairs touch.
TEST_F(ContactsTest, BeginsWhatAllPairsBeginsAsTheSceneChanges) {
  std::mt19937 random(25);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto at = [&] { return Vec2{static_cast<float>(pick(60)), static_cast<float>(pick(40))}; };
  auto someBody = [&] {
    const float radii[] = {2.5f, 4.5f, 6.5f};
    const Size sizes[] = {{5.5f, 3.5f}, {8.5f, 4.5f}};
    auto body = pick(3) == 0 ? box(sizes[pick(2)]) : circle(radii[pick(3)]);
    body->setCategoryMask(static_cast<std::uint32_t>(1 + pick(3)));
    body->setContactTestMask(static_cast<std::uint32_t>(pick(3)));
    return body;
  };
  std::vector<NodePtr> layers;
  for (int i = 0; i < 3; ++i) {
    layers.push_back(engine::make<Node>());
    layers.back()->setPosition(static_cast<float>(20 * i), 0);
    root->addChild(layers.back());
  }
  std::vector<NodePtr> bodies, plain;
  auto inTree = [&](const NodePtr& n) {
    for (const Node* up = n->parent(); up; up = up->parent())
      if (up == root.get()) return true;
    return false;
  };
  auto somewhere = [&]() -> Node* {
    std::vector<Node*> places{root.get()};
    for (const auto& n : layers) places.push_back(n.get());
    for (const auto& n : bodies)
      if (inTree(n)) places.push_back(n.get());
    return places[static_cast<std::size_t>(pick(static_cast<int>(places.size())))];
  };
  auto anyOf = [&](std::vector<NodePtr>& nodes) -> Node* {
    return nodes.empty() ? nullptr
                         : nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))].get();
  };
  for (int i = 0; i < 30; ++i) bodies.push_back(add(at(), someBody(), somewhere()));

  AllPairs reference;
  std::size_t begun = 0;
  for (int step = 0; step < 3000; ++step) {
    while (std::ranges::count_if(bodies, inTree) < 20) bodies.push_back(add(at(), someBody(), somewhere()));
    for (int change = pick(4); change > 0; --change) {
      Node* body = anyOf(bodies);
      switch (pick(10)) {
        case 0:
        case 1:
          body->setPosition(at());
          break;
        case 2:
          anyOf(layers)->setPosition(static_cast<float>(pick(40)), static_cast<float>(pick(10)));
          break;
        case 3:
          bodies.push_back(add(at(), someBody(), somewhere()));
          break;
        case 4:
          body->removeFromParent();
          break;
        case 5:
          body->body() ? body->body()->setEnabled(!body->body()->isEnabled()) : body->setBody(someBody());
          break;
        case 6:
          (pick(2) ? body : anyOf(layers))->setZOrder(pick(5) - 2);
          break;
        case 7:
          body->setBody(pick(4) ? someBody() : nullptr);
          break;
        case 8:
          if (body->body()) {
            body->body()->setEnabled(false);  // and on again before the next detection
            body->body()->setEnabled(true);
            body->body()->setContactTestMask(static_cast<std::uint32_t>(pick(3)));
          }
          break;
        default: {
          // Nodes without bodies come and go, as damage texts and coins do.
          if (Node* gone = anyOf(plain); gone && pick(2)) {
            gone->removeFromParent();
          } else {
            plain.push_back(engine::make<Node>());
            somewhere()->addChild(plain.back());
          }
        }
      }
    }
    std::erase_if(bodies, [&](const NodePtr& n) { return !inTree(n) && pick(2); });

    std::vector<AllPairs::Pair> began;
    world.detect(*root, [&](const Contact& c) {
      began.emplace_back(c.a, c.b);
      return true;
    });
    ASSERT_EQ(began, reference.began(*root)) << "step " << step;
    begun += began.size();
    const std::vector<AllPairs::Pair> now = AllPairs::overlapping(*root);
    auto overlapsNow = [&](const Node* a, const Node* b) {
      return std::ranges::count(now, AllPairs::Pair{a, b}) + std::ranges::count(now, AllPairs::Pair{b, a}) >
             0;
    };
    for (const auto& a : bodies) {
      for (const auto& b : bodies) {
        if (a == b || !inTree(a) || !inTree(b) || !a->body() || !b->body()) continue;
        ASSERT_EQ(world.touching(*a, *b), overlapsNow(a.get(), b.get())) << "step " << step;
      }
    }
  }
  EXPECT_GT(begun, 200u) << "the scene met often enough to show a fault";
}

TEST(SceneContacts, StageTickReportsContactsOfTheRunningScene) {
  engine::Stage stage;
  auto scene = engine::make<engine::Scene>("test");
  int began = 0;
  scene->setContactListener([&](const Contact&) {
    ++began;
    return true;
  });
  auto a = engine::make<Node>();
  a->setBody(circle(10));
  auto b = engine::make<Node>();
  b->setBody(circle(10));
  b->setPosition(100, 0);
  scene->addChild(a);
  scene->addChild(b);
  stage.runScene(scene);
  stage.tick();
  EXPECT_EQ(began, 0);
  b->setPosition(10, 0);
  stage.tick();
  stage.tick();
  EXPECT_EQ(began, 1);
}

}  // namespace
