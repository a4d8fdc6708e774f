/*
 * Keeps one scene maker per screen in an object of the current context and uses it to change
 * scenes. Makers have to be set before goTo can reach their screen.
 */
#include "game/services/Screens.h"

#include <array>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {

// One per run: the makers go with the run's context.
struct ScreenMakers {
  // Indexed by the value of Screen, so the size must grow with that enumeration.
  std::array<SceneMaker, 4> makers;
};

SceneMaker& makerOf(Screen screen) {
  return engine::Context::object<ScreenMakers>().makers[static_cast<std::size_t>(screen)];
}

}  // namespace

void setScreenMaker(Screen screen, SceneMaker maker) {
  makerOf(screen) = std::move(maker);
}

SceneMaker screenMaker(Screen screen) {
  return makerOf(screen);
}

void goTo(Screen screen, engine::Transition transition) {
  const SceneMaker& maker = makerOf(screen);
  engine::Stage* stage = engine::Context::current().stage;
  // Checked before the stage is touched, because calling an empty std::function would throw.
  if (!maker || !stage) {
    engine::logLine(engine::LogLevel::Warning, "Screens", "no way to make the next screen; staying here");
    return;
  }
  stage->replaceScene(maker(), transition);
}
