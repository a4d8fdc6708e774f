// The game's screens and the one way to go from one to another. The application says how each is
// made, so the scenes lead to one another without including each other.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/stage.h"

enum class Screen { Title, Dungeon, Mine, Tower };

using SceneMaker = std::function<std::shared_ptr<engine::Scene>()>;

// How the run makes a screen; replaces what was set for it before.
void setScreenMaker(Screen screen, SceneMaker maker);
// What the run set for the screen (empty when nothing), for a platform that wraps it.
SceneMaker screenMaker(Screen screen);
// Replaces the running scene with a new scene of the screen. A screen the run cannot make is logged
// and the running scene stays.
void goTo(Screen screen, engine::Transition transition);
