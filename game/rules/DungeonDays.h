// The dungeon's calendar as numbers: the creeps a day brings, boss waves, the rooms they open, room
// prices and the daily login bonus.
#pragma once

namespace days {

// Rooms opened beyond the first: with all five open, creeps can reach the core.
inline constexpr int kMostExtraRooms = 5;

int creepCountForDay(int day);
// A day before a round one (9, 19, ...), which may send its boss again and again.
bool isBeforeRoundDay(int day);
// Whether the creep about to spawn (creepsLeft of them still to come) is a boss.
bool isBossSpawn(int day, int creepsLeft);

int roomPrice(int unlockedRooms);
// The room count the scene build raises "kunlockRoomCount" to on this day.
int caughtUpRoomCount(int day, int unlockedRooms);
// The room count after the boss-wave rule at this wave; unchanged when it does not apply.
int roomCountAfterBossWave(int wave, int unlockedRooms);

enum class LoginWindow { First, SameDay, NextDay, Broken };
LoginWindow loginWindow(double lastLogin, double now);
int loginReward(int days);
// The streak after a login in this window; 0 when the window gives no bonus.
int streakAfter(LoginWindow window, int streak);

}  // namespace days
