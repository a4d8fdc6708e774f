// The dungeon's names: what its panels and the nodes found by name are called, in the game's own
// words (scenario scripts and the simulator find nodes by these texts), and the tags its buttons
// carry. Each is written here once; everything else uses the constant.
#pragma once

namespace dungeon::names {

// Buttons and containers the scene itself keeps.
inline constexpr const char* kMenuButton = "MMM";         // every main-menu entry; its tag picks it
inline constexpr const char* kUnbuilt = "111";            // a kept container its panel has not filled
inline constexpr const char* kInWave = "laInGame";        // the layer shown while a wave runs
inline constexpr const char* kEffectNotice = "laEffect";  // the day's effect, under the menu
inline constexpr const char* kZoomIn = "131";
inline constexpr const char* kZoomOut = "5555";
inline constexpr const char* kPaused = "lbPaused";
inline constexpr const char* kHitBar = "hpBar";           // a creep's hit points
inline constexpr const char* kNextRoomLock = "btLocked";  // the lock of the next room to buy

// Panels, with the nodes inside them that are found by name.
inline constexpr const char* kResult = "laEnd";
inline constexpr const char* kForgedKatana = "laNewKata";
inline constexpr const char* kLoginBonus = "laLoginB";
inline constexpr const char* kModes = "LAChangeMode";
inline constexpr const char* kRoomUnlock = "laUnlockR";
inline constexpr const char* kBuyRoom = "unlock";
inline constexpr const char* kHelp = "laHelp";
inline constexpr const char* kShop = "laUpdate";
inline constexpr const char* kShopList = "UpDscrollView";
inline constexpr const char* kShelf = "laKata";
inline constexpr const char* kShelfList = "KTscrollView";
inline constexpr const char* kKatanaDetail = "laDetail";
inline constexpr const char* kKatanaPicture = "kataPicture";
inline constexpr const char* kOpenPositions = "btSetK";  // the detail's deploy button
inline constexpr const char* kPositions = "LaSetKataPos";
inline constexpr const char* kLibrary = "laLibary";
inline constexpr const char* kPicture = "laShow";
inline constexpr const char* kCraft = "laCraft";
inline constexpr const char* kForge = "btCraftF";
inline constexpr const char* kGemBag = "laChoseGem";
inline constexpr const char* kGemList = "svGem";  // in the gem bag and the combine panel
inline constexpr const char* kGemDetail = "laGemDetail";
inline constexpr const char* kCombine = "laCombineGem";
inline constexpr const char* kNewGem = "laNewGem";
inline constexpr const char* kSettings = "LaSetting";
inline constexpr const char* kLanguageEntry = "createLaLang";  // the flag in the settings
inline constexpr const char* kLanguages = "LaLang";
inline constexpr const char* kRate = "laRate";
inline constexpr const char* kLinkQuestion = "laLink";
inline constexpr const char* kQuests = "laQuest";
inline constexpr const char* kQuestList = "svQuest";
inline constexpr const char* kOptions = "laOptions";
inline constexpr const char* kDesktop = "laDesktop";

}  // namespace dungeon::names

namespace dungeon {

// A button named names::kMenuButton is a main-menu entry and its tag is read in the menu table;
// every other button's tag is read in the general table.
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
