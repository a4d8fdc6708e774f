// Sizes that several picture families must agree on.
#pragma once

namespace assetgen {

// A full-screen picture: the 480 x 320 design area at 2048 / 480 pixels per unit.
inline constexpr int kScreenW = 2048, kScreenH = 1365;
// The lock picture covers exactly one room of the dungeon map: a third of the map's width, and
// as tall as a room at the map's scale.
inline constexpr int kLockW = 683, kLockH = 529;

}  // namespace assetgen
