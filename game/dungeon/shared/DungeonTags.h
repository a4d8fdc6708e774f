// The dungeon's button tags. A button named names::kMenuButton ("MMM") is a main-menu entry and its
// tag is read in the menu table; every other button's tag is read in the general table.
#pragma once

namespace dungeon {

enum MenuTag {
  kMenuCraft = 0,
  kMenuShelf = 1,
  kMenuShop = 2,
  kMenuBag = 3,
  kMenuQuest = 4,
  kMenuLibrary = 5,
  kMenuSettings = 6,
  kMenuMine = 7,
  kMenuStart = 8,
  kMenuEffect = 9,
  kMenuTower = 10
};

enum GeneralTag {
  kTagMusic = 0,
  kTagSound = 1,
  kTagRate = 2,
  kTagRestart = 4,
  kTagHelpPage = 5,
  kTagHelp = 6,
  kTagMoreGames = 7,
  kTagDamageText = 8,
  kTagCoinText = 9,
  kTagLanguages = 10,
  kTagLanguage = 11,
  kTagAdReward = 13,
  kTagShelfKatana = 15,
  kTagMaterial = 16,
  kTagLevelUp = 18,
  kTagGem = 19,
  kTagOpenCombine = 20,
  kTagCombine = 21,
  kTagCombineGem = 22,
  kTagUpHp = 23,
  kTagUpDamage = 24,
  kTagUpCritChance = 25,
  kTagUpCritDamage = 26,
  kTagUpMaxEnergy = 27,
  kTagUpEnergyTime = 28,
  kTagUpMineChance = 29,
  kTagUpGemChance = 30,
  kTagUpX2Mate = 31,
  kTagRoomLock = 32,
  kTagForge = 33,
  kTagSellKatana = 34,
  kTagKatanaGems = 35,
  kTagSocket = 36,
  kTagDeploy = 37,
  kTagReturnKatana = 38,
  kTagNewGame = 39,
  kTagMode = 40,
  kTagClose = 41,
  kTagHide = 42,
  kTagZoom = 43,
  kTagLibraryKatana = 44,
  // The desktop's own settings page, beyond the game's tags: its entry and its value buttons.
  kTagDesktopPage = 45,
  kTagDesktopSetting = 46,
  // The options page (every platform): its entry and its value buttons.
  kTagOptionsPage = 47,
  kTagOption = 48
};

}  // namespace dungeon
