// Finds the bodies of a scene that begin to overlap and reports each such contact once.
#pragma once

#include <memory>

#include "engine/core/contact.h"
#include "engine/core/node.h"

namespace engine {

class ContactWorld {
 public:
  ContactWorld();
  ~ContactWorld();
  // Tests every pair of enabled bodies in root's tree and calls the listener for each overlap that
  // began since the last call. Hidden nodes' bodies take part (the game disables a body to take it
  // out); a node removed from the tree takes no further part, even while the listener runs. The
  // point is where the shapes touch (Box2D's manifold), or the midpoint of their centres.
  void detect(Node& root, const ContactListener& listener);
  // Whether the two nodes' bodies overlapped at the last detection and are still the enabled bodies
  // they were then: a pair that begins no new contact for as long as it stays so.
  bool touching(const Node& a, const Node& b) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
