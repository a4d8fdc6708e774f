/*
 * Shows the new-game confirmation and, when a button tagged kTagNewGame is pressed, clears the
 * progress and rebuilds the dungeon; other tags open the confirmation.
 */
#include "game/dungeon/panels/NewGamePanel.h"

#include "game/dungeon/shared/DungeonNames.h"
#include "game/services/NewGameReset.h"

namespace dungeon {
namespace {

constexpr double kRestartFadeSeconds = 1.13;

}  // namespace

void NewGamePanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  scene->addChild(NewGameReset::createPanel(shared_.reportToScene, kTagClose, kTagNewGame),
                  NewGameReset::kPanelZ);
}

PressResult NewGamePanel::press(engine::Button& button) {
  if (button.tag() != kTagNewGame) {
    open();
    return PressResult::Plain;
  }
  // The progress goes first, so that the rebuilt dungeon starts from the cleared save.
  NewGameReset::removeProgress();
  shared_.rebuild(kRestartFadeSeconds);
  return PressResult::Plain;
}

}  // namespace dungeon
