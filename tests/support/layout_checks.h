// Checks for layout tests: texts that leave their frames, and texts that lie over each other.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "game/services/TextFrames.h"

namespace testing_game {

// Names every text of the tree that leaves its frame's inner area.
inline void expectNoTextOutsideItsFrame(const engine::Node& root) {
  for (const frames::Misfit& m : frames::labelsOutsideTheirFrames(root))
    ADD_FAILURE() << "\"" << m.label->text() << "\" spans x " << m.box.minX() << ".." << m.box.maxX()
                  << ", y " << m.box.minY() << ".." << m.box.maxY() << " but its frame's inside is x "
                  << m.inner.minX() << ".." << m.inner.maxX() << ", y " << m.inner.minY() << ".."
                  << m.inner.maxY();
}

// Every label of the tree with a text, shown on the screen.
inline std::vector<const engine::Label*> shownLabels(const engine::Node& root) {
  std::vector<const engine::Label*> found;
  std::vector<const engine::Node*> pending{&root};
  while (!pending.empty()) {
    const engine::Node* n = pending.back();
    pending.pop_back();
    for (const auto& child : n->children()) pending.push_back(child.get());
    const auto* label = dynamic_cast<const engine::Label*>(n);
    if (label && !label->text().empty() && label->isShownOnScreen()) found.push_back(label);
  }
  return found;
}

// Where a label's text lies on the screen.
inline engine::Rect textBox(const engine::Label& label) {
  return label.worldTransform().boundsOf({{0, 0}, label.contentSize()});
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace testing_game
