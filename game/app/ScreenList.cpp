/*
 * Pairs each screen listed here with its scene's factory function; just the function's address is
 * handed over, so registering builds no scene.
 */
#include "game/app/ScreenList.h"

#include "game/dungeon/DungeonScene.h"
#include "game/mine/MineScene.h"
#include "game/services/Screens.h"
#include "game/title/TitleScene.h"
#include "game/tower/TowerScene.h"

void registerGameScreens() {
  setScreenMaker(Screen::Title, &TitleScene::createScene);
  setScreenMaker(Screen::Dungeon, &DungeonScene::createScene);
  setScreenMaker(Screen::Mine, &MineScene::createScene);
  setScreenMaker(Screen::Tower, &TowerScene::createScene);
}
