// Finds the bodies of a scene that begin to overlap and reports each such contact once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {

struct Contact {
  Node* a = nullptr;
  Node* b = nullptr;
  Vec2 point;  // in scene coordinates
};

// Returns whether the contact is accepted; the answer is recorded and nothing else depends on it.
using ContactListener = std::function<bool(const Contact&)>;

class ContactWorld {
 public:
  ContactWorld();
  ~ContactWorld();
  // Tests every pair of enabled bodies in root's tree and calls the listener for each overlap that
  // began since the last call. Hidden nodes' bodies take part (the game disables a body to take it
  // out); a node removed from the tree takes no further part, even while the listener runs. The
  // point is where the shapes touch (Box2D's manifold), or the midpoint of their centres.
  void detect(Node& root, const ContactListener& listener);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
