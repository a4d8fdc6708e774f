// The stage's list of a scene's nodes to step each tick, kept from tick to tick while the tree stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/node.h"

namespace engine {

// Every node of the tree in drawing order, depth first, as a fresh walk would list it, and which of
// them have timers or actions. A walk calls only those, unless a listed node without any gains one
// during it: from then on it calls every node in turn, so the nodes step in the same order and in
// the same tick as over the whole list.
class TickList {
 public:
  // Lists the tree again if it changed since it was listed (or another root is asked for), and
  // finds again which nodes have timers or actions if any listed node gained its first since.
  void update(Node& root);
  // Forgets the list, for a root that may be freed.
  void clear();

  template <class Step>
  void walk(Step&& step) {
    const std::uint64_t gains = Node::stepGains();
    for (std::uint32_t at : stepping_) {
      step(*all_[at]);
      if (Node::stepGains() == gains) continue;
      for (std::size_t i = at + 1; i < all_.size(); ++i) step(*all_[i]);
      return;
    }
  }

 private:
  void list(Node& root);
  void findStepping();

  struct OpenNode {
    const NodePtr* next;
    const NodePtr* end;
  };

  const Node* root_ = nullptr;
  std::uint64_t treeSeen_ = 0;
  std::uint64_t gainsSeen_ = 0;
  std::vector<Node*> all_;
  std::vector<std::uint32_t> stepping_;  // places in all_
  std::vector<OpenNode> open_;
};

}  // namespace engine
