// What the contact world reports: two nodes whose bodies began to overlap, and where.
#pragma once

#include <functional>

#include "engine/core/geometry.h"

namespace engine {

class Node;

struct Contact {
  Node* a = nullptr;
  Node* b = nullptr;
  Vec2 point;  // in scene coordinates
};

// Returns whether the contact is accepted; the answer is recorded and nothing else depends on it.
using ContactListener = std::function<bool(const Contact&)>;

}  // namespace engine
