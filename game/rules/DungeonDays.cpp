/*
 * Calendar, price and login arithmetic for the dungeon. The functions keep no state of their own:
 * callers pass in days, waves, room counts or times and get a result back. For logins, loginWindow
 * classes the gap between two times and streakAfter turns that class into a streak.
 */
#include "game/rules/DungeonDays.h"

#include <algorithm>

#include "game/rules/RuleConstants.h"
#include "game/save/Saturating.h"

namespace days {
namespace {

constexpr int kLastGrowingDay = 114;
constexpr int kMostCreeps = 23;
constexpr int kDaysPerExtraCreep = 5;
constexpr int kBossWaveEvery = 20;
constexpr int kLastCaughtUpDay = 119;
constexpr double kLoginDaySeconds = 86400;
constexpr double kLoginStreakSeconds = 172800;

}  // namespace

bool isBeforeRoundDay(int day) {
  // Widened so that adding 1 cannot overflow at the largest int.
  return (static_cast<long long>(day) + 1) % 10 == 0;
}

int creepCountForDay(int day) {
  if (day > kLastGrowingDay) return kMostCreeps;
  // A day before the first still brings one creep, so every wave can end.
  return std::max(1, day / kDaysPerExtraCreep + 1);
}

bool isBossSpawn(int day, int creepsLeft) {
  if (creepsLeft != 1) return false;
  return isBeforeRoundDay(day) || (day % 10 != 0 && day % 5 == 0);
}

int roomPrice(int unlockedRooms) {
  // Equals 50 * (n + 1)^2: 50, 200 and 450 for 0, 1 and 2 rooms.
  return (50 * unlockedRooms + 50) * (unlockedRooms + 1);
}

int caughtUpRoomCount(int day, int unlockedRooms) {
  if (day <= kLastCaughtUpDay && unlockedRooms < day / kBossWaveEvery) return day / kBossWaveEvery;
  return unlockedRooms;
}

int roomCountAfterBossWave(int wave, int unlockedRooms) {
  if (wave % kBossWaveEvery != 0 || unlockedRooms >= kMostExtraRooms) return unlockedRooms;
  // Adds at most one room per call: wave 60 with none open gives 1, not 3.
  return unlockedRooms < wave / kBossWaveEvery ? unlockedRooms + 1 : unlockedRooms;
}

LoginWindow loginWindow(double lastLogin, double now) {
  if (lastLogin == 0.0) return LoginWindow::First;
  const double d = now - lastLogin;
  // A clock set back makes d negative, which also counts as the same day.
  if (d <= kLoginDaySeconds) return LoginWindow::SameDay;
  if (d <= kLoginStreakSeconds) return LoginWindow::NextDay;
  return LoginWindow::Broken;
}

int loginReward(int days) {
  // Counted from the cap down, so that a streak of any length cannot overflow.
  const rules::RuleConstants& rule = rules::constants();
  if (rule.loginRewardPerDay <= 0) return 0;
  // The division rounds down: a cap of 100 at 30 a day pays at most 90.
  return rule.loginRewardPerDay * std::clamp(days, 0, rule.loginRewardCap / rule.loginRewardPerDay);
}

int streakAfter(LoginWindow window, int streak) {
  switch (window) {
    case LoginWindow::SameDay:
      return 0;
    case LoginWindow::NextDay:
      return saturatedSum(streak, 1);
    case LoginWindow::First:
    case LoginWindow::Broken:
      break;
  }
  return 1;
}

}  // namespace days
