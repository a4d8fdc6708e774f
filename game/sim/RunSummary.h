// The figures of a whole run of one mode, gathered day by day: wins and losses, the first loss, the
// longest run of wins, coins per day by kind, and the days each room took to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/sim/DayRecord.h"

namespace sim {

// Why a run stopped.
enum class RunEnd { DaysPlayed, GameOver, StuckWave, NoWave, NoDungeon };
const char* runEndName(RunEnd end);

class RunSummary {
 public:
  // The rooms open when the run begins.
  explicit RunSummary(int rooms = 1) : rooms_(rooms) {}
  void add(const DayRecord& record);

  int days() const { return days_; }
  int wins() const { return wins_; }
  std::optional<int> firstLoss() const { return firstLoss_; }
  int longestStreak() const { return longestStreak_; }
  // The day each room count was first seen, from two rooms on (the first room is always open).
  struct RoomOpening {
    int rooms;
    int day;
  };
  const std::vector<RoomOpening>& roomOpenings() const { return openings_; }
  // How many days each room took to open after the one before (the first counted from the run's
  // first day).
  std::vector<int> daysPerRoom() const;

  // One JSON object for the mode's run.
  std::string json(int mode, RunEnd end, double wallSeconds) const;

 private:
  int days_ = 0, wins_ = 0;
  int firstDay_ = 0, lastDay_ = 0;
  std::optional<int> firstLoss_;
  int streak_ = 0, longestStreak_ = 0;
  int rooms_;
  std::vector<RoomOpening> openings_;
  DayLedger totals_;
};

}  // namespace sim
