// The line on standard error that tells how far a run is: the day reached of the days asked, the
// wins, the time taken and the time left. On a terminal it rewrites itself; elsewhere it prints a
// line at each tenth of the run.
#pragma once

#include <iosfwd>
#include <string>

namespace sim {

class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool terminal, std::string label, int totalDays)
      : out_(out), terminal_(terminal), label_(std::move(label)), total_(totalDays) {}
  void update(int daysDone, int wins, double elapsedSeconds);
  // Ends the line on a terminal.
  void finish();

  static std::string text(const std::string& label, int daysDone, int total, int wins, double elapsedSeconds);

 private:
  std::ostream& out_;
  bool terminal_;
  std::string label_;
  int total_;
  int lastTenth_ = -1;
  bool shown_ = false;
};

}  // namespace sim
