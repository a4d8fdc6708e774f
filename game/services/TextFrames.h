// Text kept inside its frame. Every plate, board and button picture that carries text has an inner
// area: its box less the border, studs and corners it draws. A label that sits on one (its anchor
// point within that area, the picture drawn before it) is kept inside that area: shrunk, or broken
// into lines first when it is a sentence. Labels that sit on no such picture are left alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace frames {

// How far in from each side of a framed picture text may go, in fractions of its box.
struct Insets {
  float left, right, bottom, top;
};
std::optional<Insets> insetsOf(const std::string& picture);

// Fits every label under the root into the frame it sits on. Run it once a panel is built; it only
// ever makes a label smaller or breaks it into lines, never larger.
void fitLabelsToFrames(engine::Node& root);

// A label that leaves its frame's inner area, with both boxes in the root's space.
struct Misfit {
  const engine::Label* label;
  const engine::Node* frame;
  engine::Rect box, inner;
};
std::vector<Misfit> labelsOutsideTheirFrames(const engine::Node& root);

}  // namespace frames
