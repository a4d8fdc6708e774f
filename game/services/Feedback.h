// How an action answers on screen, for every scene: a value that pops, a flash of colour, a jolt,
// dust thrown out, a picture that splits and falls apart, and a brief hold of the action (hit
// stop). Drawn over the rules' own nodes; none moves them for good or changes their timing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {
class ParticleEmitter;
class Sprite;
}  // namespace engine

namespace feedback {

// A particle emitter that draws from a generator of its own (the next of a fixed run of seeds), so
// that the rules draw the same with effects or without them.
std::shared_ptr<engine::ParticleEmitter> ownEmitter(const char* file);

// The node swells to `size` times its resting scale and settles back on it; a pop still running
// is cut short, so pops never add up.
void pop(engine::Node& node, float restingScale, float size = 1.4f);
// The node takes the colour for a moment, then its resting colour again (a label's tint is its
// text colour).
void flash(engine::Node& node, engine::Color colour, engine::Color resting = engine::kWhite);
// A short jolt about the node's place; one still running is cut short first, so two never leave
// the node out of place.
void jolt(engine::Node& node, float strength, double seconds = 0.25);
// Dust or chips of a colour thrown up and out at a point of the layer, `width` units across.
void debris(engine::Node& layer, engine::Vec2 at, float width, engine::Color colour, int z);
// The picture splits across at `share` of its width into two halves that fall apart and fade.
void splitApart(engine::Node& layer, const engine::Sprite& picture, float share, int z);
// Holds the picture still for a moment of real time (a hit that lands hard); game time goes on as
// it would, so the rules and every headless run are untouched.
void hitStop(double seconds);

}  // namespace feedback
