// Time left until a stored moment, as the timers show it.
#pragma once

#include <string>
#include <utility>

// Whole minutes and seconds from now to end (both seconds since the epoch); {0, 0} once end has passed.
std::pair<float, float> minutesAndSecondsLeft(int end, int now);

// A countdown as a clock shows it: "m:ss", or "h:mm:ss" from an hour on ("4:04", "1:00:00").
std::string countdownText(std::pair<float, float> minutesAndSeconds);
