// The names of the dungeon's panels and lists that the simulation presses its way through, as the
// scenario scripts name them; tags come from the dungeon's tag tables.
#pragma once

namespace sim::names {

inline constexpr const char* kShelf = "laKata";
inline constexpr const char* kShelfList = "KTscrollView";
inline constexpr const char* kDetail = "laDetail";
inline constexpr const char* kOpenPositions = "btSetK";
inline constexpr const char* kPositions = "LaSetKataPos";
inline constexpr const char* kShop = "laUpdate";
inline constexpr const char* kShopList = "UpDscrollView";
inline constexpr const char* kQuests = "laQuest";
inline constexpr const char* kQuestList = "svQuest";
inline constexpr const char* kRoomLock = "btLocked";
inline constexpr const char* kRoomUnlock = "laUnlockR";
inline constexpr const char* kBuyRoom = "unlock";
inline constexpr const char* kInWave = "laInGame";
inline constexpr const char* kCraft = "laCraft";
inline constexpr const char* kForge = "btCraftF";
inline constexpr const char* kGemList = "svGem";

}  // namespace sim::names
