// The building blocks of the synthesised sounds: plucked notes, pads, drums and filters written
// into a buffer of samples in [-1, 1] at kSampleRate, then scaled into 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue.h"

namespace assetgen {

inline constexpr double kRate = kSampleRate;

double midiHz(double note);
// Scales the buffer so that its loudest sample reaches `peak` of full scale.
std::vector<std::int16_t> toPcm(const std::vector<double>& buf, double peak);
// Short fades at the start and the end, so an effect's first and last samples do not click.
void fadeIn(std::vector<double>& buf, double seconds);
void fadeOut(std::vector<double>& buf, double seconds);

// A note that decays like a plucked string; written into the buffer modulo its length, so a tail
// running past the end of a loop comes back at its start.
void pluck(std::vector<double>& buf, double start, double hz, double gain, double length, double decay = 3.2);
// A pad chord with a raised-cosine swell; frequencies are rounded to a whole number of cycles over
// the buffer, so a looping pad is continuous across the loop point.
void padChord(std::vector<double>& buf, double start, double length, const std::vector<double>& notes,
              double gain);
// A soft low drum whose pitch drops as it sounds.
void softDrum(std::vector<double>& buf, double start, double gain);
// Struck metal: partials at the given ratios of `hz`, the higher ones dying sooner.
void ring(std::vector<double>& buf, double start, double hz, const std::vector<double>& ratios, double gain,
          double decay);

// Two-pole resonator, to shape noise or a buzz into a vowel or a body.
struct Resonator {
  double a1, a2, g, y1 = 0, y2 = 0;
  Resonator(double hz, double bandwidth);
  double operator()(double x);
};

}  // namespace assetgen
