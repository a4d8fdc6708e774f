// Paces the stage's fixed ticks of game time by the wall clock, for the loops that show frames.
#pragma once

#include <algorithm>
#include <chrono>

#include "engine/core/stage.h"

namespace platform {

// Fixed ticks of game time at the wall clock's pace; a long stall is not caught up beyond a few
// ticks.
class TickPacer {
 public:
  using Clock = std::chrono::steady_clock;

  void restart() { last_ = Clock::now(); }
  int ticksDue() {
    auto now = Clock::now();
    owed_ = std::min<Clock::duration>(owed_ + (now - last_), tick_ * 5);
    last_ = now;
    int due = 0;
    for (; owed_ >= tick_; owed_ -= tick_) ++due;
    return due;
  }

 private:
  const Clock::duration tick_ =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Stage::kTickSeconds));
  Clock::time_point last_ = Clock::now();
  Clock::duration owed_{};
};

}  // namespace platform
