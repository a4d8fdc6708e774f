// The names of the dungeon's panels and the nodes found by name, as the game has always stored
// them: scenario scripts, the simulator and old saves' screens rely on these texts, so each is
// written here once and everything else uses the constant.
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
inline constexpr const char* kHitBar = "hpBar";           // on a boss creep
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
