/*
 * Turns the day tables of many seeds into statistics per mode, as comma-separated bands per day
 * and as JSON. readDayTable cuts one seed's text into SeedRuns of plain numbers; once added to a
 * SeedSweep they are grouped by mode whenever a report is asked for. A row carries no names: a
 * value is found by its position in the run's columns, the day at position 0. The reports take the
 * columns of one run and use those positions on the others, so all runs added need the same
 * columns in the same order.
 */
#include "game/sim/SeedSweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/save/RecordFields.h"

namespace sim {
namespace {

// Paired by position with the names below: bandsTable walks one array for its header and the other
// for its values, so both must keep the same order and length.
constexpr double kBands[] = {0.1, 0.5, 0.9};
constexpr const char* kBandNames[] = {"p10", "p50", "p90"};

// Keeps empty parts, so "a,,b" gives three and an empty line gives one; a missing field therefore
// shows up as a value that does not read instead of shifting its neighbours. The parts are views
// into the line and live only as long as its text.
std::vector<std::string_view> split(std::string_view line, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(by, start);
    parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole field must be one finite number: "12x", an empty field, "inf" and "nan" all give
// nothing. Without the check on the end pointer "12x" would read as 12.
std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string real(double v) {
  return formatText("%.2f", v);
}

// Null when no run had the value (a first loss that never came).
std::string bandsJson(const std::vector<double>& values) {
  if (values.empty()) return "null";
  std::string out = "{";
  for (std::size_t b = 0; b < std::size(kBands); ++b)
    out +=
        formatText("%s\"%s\": %s", b ? ", " : "", kBandNames[b], real(percentile(values, kBands[b])).c_str());
  return out + "}";
}

// The show function must return a std::string, as the separator before it is a plain literal and
// the two are joined with +.
template <typename T, typename Show>
std::string list(const std::vector<T>& values, Show show) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + show(values[i]);
  return out + "]";
}

// Whether the run was still going after the day.
bool aliveAfter(const SeedRun& run, int day) {
  // A run counts only within its own days. One that fought days 1 to 12 is alive after day 12 if
  // it merely stopped there, but not after day 13; if the game was over on day 12, it was last
  // alive after day 11.
  if (run.days.empty() || day < run.firstDay() || day > run.lastDay()) return false;
  return !(run.gameOver && day == run.lastDay());
}

}  // namespace

// Rows stay in the table's order, so the front row is the first day only when the table lists its
// days in ascending order; the same holds for the back row and the last day.
int SeedRun::firstDay() const {
  return days.empty() ? 0 : static_cast<int>(days.front()[0]);
}

int SeedRun::lastDay() const {
  return days.empty() ? 0 : static_cast<int>(days.back()[0]);
}

// The position of "won" among the columns is also its position in each row, since both leave out
// the mode. The search stops at the first row with a 0 there and answers with that row's day.
std::optional<int> SeedRun::firstLoss() const {
  const auto won = std::find(columns.begin(), columns.end(), "won") - columns.begin();
  for (const std::vector<double>& row : days)
    if (row[won] == 0) return static_cast<int>(row[0]);
  return std::nullopt;
}

std::optional<std::vector<SeedRun>> readDayTable(std::string_view text, std::uint32_t seed,
                                                 std::string& error) {
  std::vector<std::string_view> lines = split(text, '\n');
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) {
    error = "the day table is empty";
    return std::nullopt;
  }
  const std::vector<std::string_view> header = split(lines[0], ',');
  // Everything that asks a row for its day reads position 0, so a table that starts with another
  // column is refused here.
  if (header.empty() || header[0] != "day") {
    error = "the day table's first column is not the day";
    return std::nullopt;
  }
  // Built by the same rule as the rows below: the mode is skipped in both, and every other header
  // field gives one column and one number. Changing one side alone would shift all later values
  // under the wrong names.
  std::vector<std::string> columns;
  for (std::string_view name : header)
    if (name != "mode") columns.emplace_back(name == "result" ? "won" : name);

  std::vector<SeedRun> runs;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string_view> fields = split(lines[l], ',');
    // An empty line at the end was dropped above, but one in the middle splits into a single field
    // and is reported here when the header has more. The message counts from 1 with the header
    // included, hence l + 1.
    if (fields.size() != header.size()) {
      error = formatText("line %zu has %zu fields, not %zu", l + 1, fields.size(), header.size());
      return std::nullopt;
    }
    std::string mode;
    std::vector<double> row;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (header[f] == "mode") {
        mode = fields[f];
      } else if (header[f] == "result") {
        // Any text other than "win" counts as a loss.
        row.push_back(fields[f] == "win" ? 1 : 0);
      } else if (const auto value = number(fields[f])) {
        row.push_back(*value);
      } else {
        error = formatText("line %zu: %.*s is not a number", l + 1, static_cast<int>(fields[f].size()),
                           fields[f].data());
        return std::nullopt;
      }
    }
    // A new run starts whenever the mode differs from the row before, so the rows of a mode must
    // stand together: the modes 1, 1, 2, 1 would give three runs. The game-over flag starts false
    // because the table is not asked for it; it has to be set on the run afterwards.
    if (runs.empty() || runs.back().mode != mode) runs.push_back(SeedRun{seed, mode, false, columns, {}});
    runs.back().days.push_back(std::move(row));
  }
  return runs;
}

// Takes a copy so that sorting leaves the caller's order alone. The share p must lie from 0 to 1.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and p = 0.9 the rank is 0.9 * 3 = 2.7, so the result lies 0.7 of the way
  // from 30 to 40: 37. The bound on the upper index matters at p = 1, where the lower one is
  // already the last.
  const double rank = p * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

// Modes come in the order they were first added, which sets the order of both reports.
std::vector<std::string> SeedSweep::modes() const {
  std::vector<std::string> names;
  for (const SeedRun& run : runs_)
    if (std::find(names.begin(), names.end(), run.mode) == names.end()) names.push_back(run.mode);
  return names;
}

// The pointers lead into runs_ and hold only until another run is added.
std::vector<const SeedRun*> SeedSweep::runsOf(const std::string& mode) const {
  std::vector<const SeedRun*> of;
  for (const SeedRun& run : runs_)
    if (run.mode == mode) of.push_back(&run);
  return of;
}

std::string SeedSweep::bandsTable() const {
  if (runs_.empty()) return "";
  const std::vector<std::string>& columns = runs_.front().columns;
  std::string out = "mode,day,runs,alive,won";
  for (std::size_t c = 1; c < columns.size(); ++c)
    if (columns[c] != "won")
      for (const char* band : kBandNames) out += "," + columns[c] + "_" + band;
  out += "\n";
  for (const std::string& mode : modes()) {
    const std::vector<const SeedRun*> runs = runsOf(mode);
    // There is a first run to read, because the mode's name was itself taken from runs_. The days
    // then span from the earliest first day to the latest last day of all its runs.
    int first = runs.front()->firstDay(), last = runs.front()->lastDay();
    for (const SeedRun* run : runs) {
      first = std::min(first, run->firstDay());
      last = std::max(last, run->lastDay());
    }
    for (int day = first; day <= last; ++day) {
      // The runs column counts the rows of this day, while the alive share divides by all runs of
      // the mode. With four runs, one of them over on day 5 and the others going on, day 5 shows 4
      // runs and 0.75 alive, day 6 shows 3 runs and still 0.75.
      std::vector<const std::vector<double>*> rows;
      int alive = 0;
      for (const SeedRun* run : runs) {
        alive += aliveAfter(*run, day) ? 1 : 0;
        for (const std::vector<double>& row : run->days)
          if (static_cast<int>(row[0]) == day) rows.push_back(&row);
      }
      double won = 0;
      std::vector<std::vector<double>> values(columns.size());
      for (const std::vector<double>* row : rows)
        for (std::size_t c = 0; c < columns.size(); ++c) {
          values[c].push_back((*row)[c]);
          if (columns[c] == "won") won += (*row)[c];
        }
      out += formatText("%s,%d,%zu,%s,%s", mode.c_str(), day, rows.size(),
                        real(static_cast<double>(alive) / static_cast<double>(runs.size())).c_str(),
                        real(rows.empty() ? 0 : won / static_cast<double>(rows.size())).c_str());
      // Must pick the same columns in the same order as the header did. On a day that no run
      // fought the lists are empty and each band prints as 0.00.
      for (std::size_t c = 1; c < columns.size(); ++c)
        if (columns[c] != "won")
          for (double band : kBands) out += "," + real(percentile(values[c], band));
      out += "\n";
    }
  }
  return out;
}

std::string SeedSweep::modeJson(const std::string& mode) const {
  const std::vector<const SeedRun*> runs = runsOf(mode);
  std::vector<std::uint32_t> seeds;
  std::vector<double> ends, losses;
  // Keeps a place for every run, lost or not, so that the seeds, the end days and the first losses
  // line up by position; the list of plain losses skips runs that never lost.
  std::vector<std::optional<int>> lossBySeed;
  int gameOvers = 0;
  for (const SeedRun* run : runs) {
    seeds.push_back(run->seed);
    ends.push_back(run->lastDay());
    lossBySeed.push_back(run->firstLoss());
    if (run->firstLoss()) losses.push_back(*run->firstLoss());
    gameOvers += run->gameOver ? 1 : 0;
  }
  std::string coins;
  const std::vector<std::string>& columns = runs.front()->columns;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].rfind("earned_", 0) != 0 && columns[c].rfind("spent_", 0) != 0) continue;
    // Averages each run over its own days first, then over the runs, so a long run weighs no more
    // than a short one: 100 coins in 2 days and 300 in 10 days give 50 and 30 a day, so 40, not
    // 400 / 12.
    double perDay = 0;
    for (const SeedRun* run : runs) {
      double total = 0;
      for (const std::vector<double>& row : run->days) total += row[c];
      perDay += run->days.empty() ? 0 : total / static_cast<double>(run->days.size());
    }
    coins += (coins.empty() ? "" : ", ") + ("\"" + columns[c] + "\": ") +
             real(perDay / static_cast<double>(runs.size()));
  }
  std::string out = "{\n    \"mode\": \"" + mode + "\",\n";
  out += "    \"seeds\": " + list(seeds, [](std::uint32_t s) { return std::to_string(s); }) + ",\n";
  out += formatText("    \"game_overs\": %d,\n", gameOvers);
  out += "    \"end_day\": " + bandsJson(ends) + ",\n";
  out +=
      "    \"end_days\": " + list(ends, [](double d) { return std::to_string(static_cast<int>(d)); }) + ",\n";
  out += "    \"first_loss\": " + bandsJson(losses) + ",\n";
  out += formatText("    \"never_lost\": %zu,\n", runs.size() - losses.size());
  out += "    \"first_losses\": " +
         list(lossBySeed,
              [](const std::optional<int>& d) { return d ? std::to_string(*d) : std::string("null"); }) +
         ",\n";
  out += "    \"coins_per_day\": {" + coins + "}\n  }";
  return out;
}

std::string SeedSweep::json() const {
  std::string out = "[";
  for (const std::string& mode : modes()) out += (out.size() > 1 ? ",\n  " : "\n  ") + modeJson(mode);
  return out + "\n]";
}

}  // namespace sim
