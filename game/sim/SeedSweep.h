// One simulation over many seeds, read back from each seed's day table: per mode and day the 10th,
// 50th and 90th percentiles of every column, the share of runs still alive, and the spread of the
// first loss and of the last day over the seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// One seed's run of one mode.
struct SeedRun {
  std::uint32_t seed = 0;
  std::string mode;
  // The run ended with the core destroyed on its last day.
  bool gameOver = false;
  // The table's columns as numbers: "result" becomes "won" (1 or 0), "mode" is left out.
  std::vector<std::string> columns;
  std::vector<std::vector<double>> days;  // one row a day fought, in the columns' order

  int firstDay() const;
  int lastDay() const;
  // The first lost day, if any.
  std::optional<int> firstLoss() const;
};

// The runs of a day table as the simulator writes it, one per mode in the order they come; nothing
// and the reason when a line does not read.
std::optional<std::vector<SeedRun>> readDayTable(std::string_view text, std::uint32_t seed,
                                                 std::string& error);

// The value below which the share p of the values lie, between the closest ranks (as numpy's
// default); the values need not be sorted. Zero for no values.
double percentile(std::vector<double> values, double p);

class SeedSweep {
 public:
  void add(SeedRun run) { runs_.push_back(std::move(run)); }

  // A row per mode and day: the runs that fought it, the share of all runs still alive after it,
  // the share of its fights won, then each column's 10th, 50th and 90th percentiles over the runs
  // that fought it.
  std::string bandsTable() const;
  // Per mode: the seeds, the game overs, the last day and the first loss of each seed with their
  // percentiles, and the coins per day by kind (means over the seeds).
  std::string json() const;

 private:
  std::vector<std::string> modes() const;
  std::vector<const SeedRun*> runsOf(const std::string& mode) const;
  std::string modeJson(const std::string& mode) const;

  std::vector<SeedRun> runs_;
};

}  // namespace sim
