/*
 * Keeps a flat depth-first list of a tree and the places in it that need stepping, redoing only
 * what Node's shared counters show to be stale. A changed tree or another root means a full
 * relisting; a gain alone means one rescan.
 */
#include "engine/core/tick_list.h"

namespace engine {

void TickList::update(Node& root) {
  if (&root != root_ || Node::treeChanges() != treeSeen_) {
    all_.clear();
    stepping_.clear();
    list(root);
    root_ = &root;
    treeSeen_ = Node::treeChanges();
    gainsSeen_ = Node::stepGains();
  } else if (Node::stepGains() != gainsSeen_) {
    findStepping();
  }
}

void TickList::clear() {
  // With no root remembered, the next update relists even if a new root has the old one's address.
  root_ = nullptr;
  all_.clear();
  stepping_.clear();
}

void TickList::list(Node& root) {
  // Depth first without a call per node: each open node's children still to list are kept on a stack.
  const auto add = [this](Node& node) {
    node.listed_ = true;
    if (node.hasTimersOrActions()) stepping_.push_back(static_cast<std::uint32_t>(all_.size()));
    all_.push_back(&node);
    if (!node.children_.empty())
      open_.push_back({node.children_.data(), node.children_.data() + node.children_.size()});
  };
  add(root);
  while (!open_.empty()) {
    OpenNode& top = open_.back();
    if (top.next == top.end) {
      open_.pop_back();
      continue;
    }
    // next moves on before add runs, because add may push to open_ and leave top dangling.
    add(**top.next++);
  }
}

void TickList::findStepping() {
  stepping_.clear();
  for (std::size_t i = 0; i < all_.size(); ++i)
    if (all_[i]->hasTimersOrActions()) stepping_.push_back(static_cast<std::uint32_t>(i));
  gainsSeen_ = Node::stepGains();
}

}  // namespace engine
