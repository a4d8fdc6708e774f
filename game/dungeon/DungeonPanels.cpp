// The dungeon's panels and the one table of which tags each of them owns.
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/panels/NewGamePanel.h"

void DungeonScene::buildPanels() {
  auto& newGame = addPanel<dungeon::NewGamePanel>(shared);
  generalTable.add(kTagRestart, newGame);
  generalTable.add(kTagNewGame, newGame);
}
