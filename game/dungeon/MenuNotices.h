// The notices the dungeon's menu shows over the scene: the step to take first, and the day's effect.
#pragma once

#include <string>

#include "engine/core/scene.h"

namespace dungeon {

// A picture with a text over it, held a second and faded.
void showMenuNotice(engine::Layer& scene, const std::string& textKey, const std::string& picture);
// The day's effect on a plate: it stays four seconds, or until its plate is tapped.
void showTodaysEffect(engine::Layer& scene);

}  // namespace dungeon
