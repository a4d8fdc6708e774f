/*
 * Writes how far a run is: a terminal has its line redrawn at each update, while other outputs get
 * a new line only when the tenth reached changes. The finishing line break is written only after a
 * redrawn line.
 */
#include "game/sim/ProgressLine.h"

#include <ostream>

#include "game/save/RecordFields.h"

namespace sim {

std::string ProgressLine::text(const std::string& label, int done, int total, int wins, double elapsed) {
  // The mean time of a day so far times the days left: 10 of 40 days in 5 s leave 15 s. Before the
  // first day it is 0, which avoids dividing by zero.
  const double left = done > 0 ? elapsed / done * (total - done) : 0;
  return formatText("%s: day %d of %d, %d wins, %.1f s elapsed, about %.0f s left", label.c_str(), done,
                    total, wins, elapsed, left);
}

void ProgressLine::update(int done, int wins, double elapsed) {
  const std::string line = text(label_, done, total_, wins, elapsed);
  if (terminal_) {
    // Back to the start of the line, and the rest of the old line cleared.
    out_ << '\r' << line << "\x1b[K" << std::flush;
    shown_ = true;
    return;
  }
  const int tenth = total_ > 0 ? done * 10 / total_ : 10;
  if (tenth == lastTenth_) return;
  lastTenth_ = tenth;
  out_ << line << '\n' << std::flush;
}

void ProgressLine::finish() {
  if (terminal_ && shown_) out_ << '\n' << std::flush;
  shown_ = false;
}

}  // namespace sim
