// A node's world transform is kept between reads: whatever moves the node or a node above it, or
// gives it another parent, shows at the next read, and what moves elsewhere leaves it as it was.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/node.h"

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Vec2;

// A leaf under a middle node, and another branch beside them; nodes of no size, so a node's
// origin is its position.
struct Tree {
  NodePtr root = engine::make<Node>(), middle = engine::make<Node>(), leaf = engine::make<Node>(),
          other = engine::make<Node>();
  Tree() {
    root->addChild(middle);
    middle->addChild(leaf);
    root->addChild(other);
    middle->setPosition(10, 0);
    leaf->setPosition(1, 0);
    other->setPosition(100, 0);
  }
  Vec2 leafAt() const { return leaf->toWorld({0, 0}); }
};

TEST(WorldTransform, FollowsWhatMovesTheNodeOrANodeAboveIt) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    Vec2 leafAt;
  };
  const Case cases[] = {
      {"the node itself", [](Tree& t) { t.leaf->setPosition(2, 0); }, {12, 0}},
      {"its parent", [](Tree& t) { t.middle->setPosition(20, 0); }, {21, 0}},
      {"the root", [](Tree& t) { t.root->setScale(2); }, {22, 0}},
      {"a new parent", [](Tree& t) { t.other->addChild(t.leaf); }, {101, 0}},
      {"its old parent, once it has a new one",
       [](Tree& t) {
         t.other->addChild(t.leaf);
         t.leafAt();
         t.middle->setPosition(50, 0);
       },
       {101, 0}},
      {"no parent", [](Tree& t) { t.leaf->removeFromParent(); }, {1, 0}},
      {"its parent freed",
       [](Tree& t) {
         t.middle->removeFromParent();
         t.leafAt();  // read once more under its parent, outside the tree
         t.middle.reset();
       },
       {1, 0}},
      {"a parent that moved before it was added",
       [](Tree& t) {
         t.leaf->removeFromParent();
         t.leafAt();  // read once more with no parent
         t.other->setPosition(200, 0);
         t.other->addChild(t.leaf);
       },
       {201, 0}},
  };
  for (const Case& c : cases) {
    Tree t;
    ASSERT_EQ(t.leafAt(), (Vec2{11, 0}));
    c.change(t);
    EXPECT_EQ(t.leafAt(), c.leafAt) << c.what;
  }
}

TEST(WorldTransform, KeepsItsStampWhileNothingAboveItMoves) {
  Tree t;
  const std::uint64_t stamp = t.leaf->worldStamp();
  t.other->setPosition(5, 5);
  t.root->addChild(engine::make<Node>());
  EXPECT_EQ(t.leaf->worldStamp(), stamp) << "moves and nodes elsewhere";
  t.middle->setPosition(11, 0);
  EXPECT_NE(t.leaf->worldStamp(), stamp) << "its parent moved";
}

}  // namespace
