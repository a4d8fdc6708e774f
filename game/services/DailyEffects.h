// The day-of-week effects: one bonus key set for today, and its text.
#pragma once

#include <string>

// Clears every day bonus and sets today's.
void applyTodaysEffect();
// "<day>: <effect>" in the current language.
std::string todaysEffectText();
