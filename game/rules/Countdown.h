// Time left until a stored moment, as the timers show it.
#pragma once

#include <utility>

// Whole minutes and seconds from now to end (both seconds since the epoch); {0, 0} once end has passed.
std::pair<float, float> minutesAndSecondsLeft(int end, int now);
