// What makes a fight read at a glance, drawn on top of the rules' own nodes without moving them or
// changing their timing: the look of a damage number, a creep's flash when hit and its burst when it
// dies, a breaking katana's crack and sparks, coins flying to the counter, and a shake.
#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace feel {

// A damage number's look: a white number in a thick dark ring, a critical's red in a wide gold one,
// so that both read on the dark walls and on the red carpet; popping in and fading before the
// rules remove it.
void styleDamageNumber(engine::Label& label, bool critical);
// Where the nth number shown sits beside the rules' point, so that numbers do not stack into a
// column.
engine::Vec2 damageNumberOffset(int nth);

// A white flash over the creep's picture.
void flashHit(engine::Sprite& creep);
// Drops of the creep's colour thrown out where it stood, in the layer it walks in.
void burstCreep(engine::Node& layer, const engine::Node& creep);
// The katana cracks in two halves that fall apart, with sparks.
void breakApart(engine::Node& layer, const engine::Sprite& katana);
// A few coins that fly from a point of the map to the coin counter and make it pulse.
void flyCoins(engine::Node& scene, engine::Vec2 fromOnScreen, engine::Node& counter, int coins);
// A short jolt of the whole screen: a creep at the core, a boss falling.
void shakeScreen(engine::Node& screen, float strength);
// Confetti over the screen for a won day.
void celebrate(engine::Node& screen, engine::Size visible);

}  // namespace feel
