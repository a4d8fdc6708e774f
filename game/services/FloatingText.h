// Text display: labels in the current language's font, fitting a label into a width, and the
// drift-and-vanish motion of floating texts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/action.h"
#include "engine/ui/label.h"

// A white label, centred on its position, in the current language's font.
std::shared_ptr<engine::Label> makeLabel(const std::string& text, int size);
// The label's scale shrunk in 5 % steps until it fits into width.
float fitScale(const engine::Node& label, float width);
// Moves to target over 1.5 s, then removes the node.
engine::ActionPtr driftAndVanish(engine::Vec2 target);
