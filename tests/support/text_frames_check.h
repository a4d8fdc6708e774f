// A check for layout tests: names every text of a tree that leaves its frame's inner area.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "game/services/TextFrames.h"

namespace testing_game {

inline void expectNoTextOutsideItsFrame(const engine::Node& root) {
  for (const frames::Misfit& m : frames::labelsOutsideTheirFrames(root))
    ADD_FAILURE() << "\"" << m.label->text() << "\" spans x " << m.box.minX() << ".." << m.box.maxX()
                  << ", y " << m.box.minY() << ".." << m.box.maxY() << " but its frame's inside is x "
                  << m.inner.minX() << ".." << m.inner.maxX() << ", y " << m.inner.minY() << ".."
                  << m.inner.maxY();
}

}  // namespace testing_game
