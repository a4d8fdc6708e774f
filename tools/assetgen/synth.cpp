/*
 * Adds voices built from sines into a buffer of doubles and turns the sum into 16-bit samples.
 * Voices add to what is already there, so they may overlap and pass 1 until toPcm scales them.
 * Those for loops wrap by a remainder of the buffer size, so the buffer must not be empty, while
 * ring stops at the end. The fades scale existing samples, so they belong after the voices and
 * before toPcm.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<std::int16_t> toPcm(const std::vector<double>& buf, double peak) {
  // The tiny floor keeps a silent buffer from dividing by zero. With peak 0.6 the loudest sample
  // becomes 19660; a peak above 1 would overflow 16 bits.
  double m = 1e-9;
  for (double v : buf) m = std::max(m, std::fabs(v));
  std::vector<std::int16_t> out(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(buf[i] / m * peak * 32767));
  return out;
}

void fadeIn(std::vector<double>& buf, double seconds) {
  const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) buf[i] *= static_cast<double>(i) / n;
}

void fadeOut(std::vector<double>& buf, double seconds) {
  const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) buf[buf.size() - 1 - i] *= static_cast<double>(i) / n;
}

void pluck(std::vector<double>& buf, double start, double hz, double gain, double length, double decay) {
  const std::size_t n = buf.size();
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / kRate;
    // A 4 ms ramp avoids a click at the start. The end has no ramp, so length must outlast the
    // decay: 2.4 s at 3.2 leaves about 0.0005.
    const double attack = std::min(1.0, t / 0.004);
    const double env = attack * std::exp(-t * decay);
    // Bright at first, the upper partials dying sooner.
    double v = std::sin(2 * M_PI * hz * t) + 0.45 * std::exp(-t * 6) * std::sin(2 * M_PI * 2 * hz * t) +
               0.22 * std::exp(-t * 10) * std::sin(2 * M_PI * 3 * hz * t) +
               0.1 * std::exp(-t * 16) * std::sin(2 * M_PI * 4.02 * hz * t);
    buf[(first + i) % n] += gain * env * v;
  }
}

void padChord(std::vector<double>& buf, double start, double length, const std::vector<double>& notes,
              double gain) {
  const std::size_t n = buf.size();
  const double loopSecs = n / kRate;
  const double fade = 1.5;
  // Adding four buffer lengths keeps the value positive before the unsigned cast: a start of 0
  // begins 1.5 s before the loop point.
  const auto first = static_cast<std::size_t>((start - fade) * kRate + n * 4) % n;
  // Back-to-back chords of equal gain overlap by 3 s, where their two envelopes add up to 1.
  const auto count = static_cast<std::size_t>((length + 2 * fade) * kRate);
  for (double note : notes) {
    for (double detune : {-0.06, 0.06}) {
      // Over a 10 s loop, 220.04 Hz makes 2200.4 cycles, rounded to 2200, so 220 Hz.
      const double hz = std::round(midiHz(note + detune) * loopSecs) / loopSecs;
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t idx = (first + i) % n;
        const double t = i / kRate;
        double env = 1.0;
        if (t < 2 * fade) env = 0.5 - 0.5 * std::cos(M_PI * t / (2 * fade));
        if (t > length) env = 0.5 + 0.5 * std::cos(M_PI * (t - length) / (2 * fade));
        // Phase follows the buffer index, not the chord's own time, so it stays continuous across
        // the wrap.
        const double phase = 2 * M_PI * hz * idx / kRate;
        buf[idx] += gain * env * (std::sin(phase) + 0.2 * std::sin(2 * phase));
      }
    }
  }
}

void softDrum(std::vector<double>& buf, double start, double gain) {
  const std::size_t n = buf.size();
  const auto first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.5 * kRate); ++i) {
    const double t = i / kRate;
    const double hz = 70 + 40 * std::exp(-t * 30);
    buf[(first + i) % n] += gain * std::exp(-t * 9) * std::sin(2 * M_PI * hz * t);
  }
}

void ring(std::vector<double>& buf, double start, double hz, const std::vector<double>& ratios, double gain,
          double decay) {
  const auto first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = 0; first + i < buf.size(); ++i) {
    const double t = i / kRate;
    const double attack = std::min(1.0, t / 0.001);
    double v = 0;
    for (std::size_t k = 0; k < ratios.size(); ++k)
      v += std::exp(-t * decay * (1 + 0.6 * k)) * std::sin(2 * M_PI * hz * ratios[k] * t) / (1 + 0.5 * k);
    buf[first + i] += gain * attack * v;
  }
}

// A narrower bandwidth brings r closer to 1 and rings longer; it must be positive to keep r below
// 1.
Resonator::Resonator(double hz, double bandwidth) {
  const double r = std::exp(-M_PI * bandwidth / kRate);
  a1 = 2 * r * std::cos(2 * M_PI * hz / kRate);
  a2 = -r * r;
  g = 1 - r;
}

double Resonator::operator()(double x) {
  const double y = g * x + a1 * y1 + a2 * y2;
  // y2 must take the old y1 before that is overwritten.
  y2 = y1;
  y1 = y;
  return y;
}

}  // namespace assetgen
