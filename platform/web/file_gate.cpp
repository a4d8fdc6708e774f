/*
 * Wraps three screen makers so that they give an empty scene until the files are there, and
 * remembers which screen to open then.
 */
#include "platform/web/file_gate.h"

#include <optional>
#include <utility>

#include "engine/core/scene.h"
#include "game/services/Screens.h"
#include "platform/web/web_page.h"

namespace platform::web {
namespace {

struct Gate {
  bool arrived = false;
  std::optional<Screen> waiting;
};

Gate gate;

}  // namespace

void holdScreensUntilFilesArrive() {
  for (Screen screen : {Screen::Dungeon, Screen::Mine, Screen::Tower}) {
    setScreenMaker(screen, [screen, make = screenMaker(screen)]() -> std::shared_ptr<engine::Scene> {
      if (gate.arrived) return make();
      // Only the latest request is kept: Mine, then Tower, opens Tower.
      gate.waiting = screen;
      waitForFiles();
      return engine::make<engine::Scene>("waiting for files", false);
    });
  }
}

void filesArrived() {
  // Set before goTo, or the wrapped maker would wait again.
  gate.arrived = true;
  if (auto screen = std::exchange(gate.waiting, std::nullopt))
    goTo(*screen, {engine::TransitionKind::Fade, 0.3});
}

}  // namespace platform::web
