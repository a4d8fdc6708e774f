/*
 * Gathers a run's days into totals and writes them out as a JSON object. Days are added one at a
 * time in the order they were played, since streaks, the first loss and the room openings all
 * depend on what came before. The report can be made at any point, even with no day added, because
 * it only reads what has been gathered.
 */
#include "game/sim/RunSummary.h"

#include <algorithm>

#include "game/save/RecordFields.h"
#include "game/sim/Modes.h"

namespace sim {
namespace {

std::string number(double v) {
  return formatText("%.2f", v);
}

}  // namespace

const char* runEndName(RunEnd end) {
  switch (end) {
    case RunEnd::DaysPlayed:
      return "days played";
    case RunEnd::GameOver:
      return "game over";
    case RunEnd::StuckWave:
      return "waves never ended, session after session";
    case RunEnd::NoWave:
      return "no wave could start";
    case RunEnd::NoDungeon:
      return "the dungeon never came";
  }
  return "";
}

void RunSummary::add(const DayRecord& r) {
  if (days_ == 0) firstDay_ = r.day;
  ++days_;
  lastDay_ = r.day;
  if (r.won) {
    ++wins_;
    // The streak grows before it is compared, so today's win is included.
    longestStreak_ = std::max(longestStreak_, ++streak_);
  } else {
    streak_ = 0;
    if (!firstLoss_) firstLoss_ = r.day;
  }
  // Each room count newly reached gets its own entry. Going from 1 room to 3 in a day adds an
  // entry for 2 and one for 3, both with that day.
  for (int rooms = rooms_ + 1; rooms <= r.rooms; ++rooms) openings_.push_back({rooms, r.day});
  // The highest count is kept, so a later day with fewer rooms cannot make an opening count twice.
  rooms_ = std::max(rooms_, r.rooms);
  for (std::size_t k = 0; k < kEarningKinds; ++k) totals_.earned[k] += r.ledger.earned[k];
  for (std::size_t k = 0; k < kSpendingKinds; ++k) totals_.spent[k] += r.ledger.spent[k];
  totals_.missedTaps += r.ledger.missedTaps;
  totals_.stuckWaves += r.ledger.stuckWaves;
}

// Counts the days from one opening to the next, the opening day included. If the run starts on day
// 1 and rooms open on days 4 and 9, the result is 4 and 5. A second room opened on day 4 would
// give 4 - 5 + 1 = 0.
std::vector<int> RunSummary::daysPerRoom() const {
  std::vector<int> days;
  int since = firstDay_;
  for (const RoomOpening& o : openings_) {
    days.push_back(o.day - since + 1);
    since = o.day + 1;
  }
  return days;
}

std::string RunSummary::json(int mode, RunEnd end, double wallSeconds) const {
  // With no days the factor is 0, so the averages come out as 0 instead of dividing by zero.
  const double perDay = days_ > 0 ? 1.0 / days_ : 0;
  auto share = [perDay](long long total) { return number(static_cast<double>(total) * perDay); };
  std::string rooms;
  for (const RoomOpening& o : openings_)
    rooms += formatText("%s{\"rooms\": %d, \"day\": %d}", rooms.empty() ? "" : ", ", o.rooms, o.day);

  std::string out = "{\n";
  out += "    \"mode\": \"" + modeName(mode) + "\",\n";
  out += formatText("    \"first_day\": %d,\n    \"last_day\": %d,\n", firstDay_, lastDay_);
  out +=
      formatText("    \"days\": %d,\n    \"wins\": %d,\n    \"losses\": %d,\n", days_, wins_, days_ - wins_);
  // A run without a loss writes a bare null, not a number or a quoted word.
  out += "    \"first_loss\": " + (firstLoss_ ? std::to_string(*firstLoss_) : std::string("null")) + ",\n";
  out += formatText("    \"longest_streak\": %d,\n", longestStreak_);
  // The labels go by position in the earned and spent arrays, so they must be kept in step with
  // the order of the kinds; a new kind would count in the total but have no entry of its own.
  out += "    \"coins_per_day\": {\"earned\": " + share(totals_.totalEarned()) +
         ", \"wave\": " + share(totals_.earned[0]) + ", \"login\": " + share(totals_.earned[1]) +
         ", \"quests\": " + share(totals_.earned[2]) + ", \"sales\": " + share(totals_.earned[3]) +
         ", \"ads\": " + share(totals_.earned[4]) + ", \"tower\": " + share(totals_.earned[5]) +
         ", \"spent\": " + share(totals_.totalSpent()) + ", \"upgrades\": " + share(totals_.spent[0]) +
         ", \"levels\": " + share(totals_.spent[1]) + ", \"rooms\": " + share(totals_.spent[2]) + "},\n";
  out += "    \"rooms_opened\": [" + rooms + "],\n";
  std::string perRoom;
  for (int days : daysPerRoom()) perRoom += (perRoom.empty() ? "" : ", ") + std::to_string(days);
  out += "    \"days_per_room\": [" + perRoom + "],\n";
  out += formatText("    \"missed_taps\": %d,\n    \"stuck_waves\": %d,\n", totals_.missedTaps,
                    totals_.stuckWaves);
  out += "    \"end\": \"" + std::string(runEndName(end)) + "\",\n";
  out += "    \"wall_seconds\": " + number(wallSeconds) + "\n";
  // The closing brace is indented and has no line break after it, which lets the object sit inside
  // a larger document.
  out += "  }";
  return out;
}

}  // namespace sim
