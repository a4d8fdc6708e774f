// Colour-blind-friendly looks (the clear-colours option): a critical hit and a bar's level read by
// shape and outline as well as by colour. Without the option everything keeps its usual look.
#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace clear {

// A critical hit's number: with clear colours, bright yellow (not red, which reads as the carpet
// and as a plain hit to many), in a thick dark outline and ending in "!".
void markCritical(engine::Label& number);
// With clear colours, dark notches at each quarter of a health bar and a dark edge above and below
// it, so that its level reads without its colour.
void markQuarters(engine::Node& parent, const engine::Sprite& bar, int z);

}  // namespace clear
