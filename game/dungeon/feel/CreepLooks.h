// How creeps look beyond the rules: a walk that swaps each picture with its step frame, and a
// boss that reads as one (a crown, a glowing aura in its colour, a thicker hit bar).
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace feel {

// Starts the two-frame walk of a creep and of the slime a pair of wings carries. The frames have
// the pictures' sizes, so no body or position changes.
void startWalking(engine::Sprite& creep);
// Crowns a boss, sets an aura behind it and thickens its hit bar (the rules' bar, found by name).
void dressBoss(engine::Sprite& creep, const char* hitBarName);

}  // namespace feel
