// A framed plate, the board the result panel is written on, for the smaller panels and notices: the
// gold-framed board with an icon badge on its top-left corner.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// Adds the plate to the panel behind everything of the panel's drawn at z and above, centred at a
// point and of a size in the panel's units; the icon's picture is the badge's face, and an empty
// one leaves the badge out.
engine::Sprite& addFramedPlate(engine::Node& panel, engine::Vec2 centre, engine::Size size,
                               const std::string& icon, int z);

// A plate just larger than a notice's text, at the text's place, behind it: add it before the
// text, and give it the text's motion.
// The icon goes by value: a reference to a temporary default would make every caller that keeps
// the returned plate look like it holds a dangling reference.
engine::Sprite& addPlateBehind(engine::Node& parent, const engine::Label& text, int z,
                               std::string_view icon = {});
