// Sounds, synthesised: the background tune (a plucked melody in a Japanese pentatonic mode over a
// soft pad, rendered on a circular timeline so that its end flows into its start), the coin
// pickup and the short cry of a creep that is hit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue.h"
#include "rng.h"

namespace assetgen {
namespace {

constexpr double kRate = kSampleRate;

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<std::int16_t> toPcm(const std::vector<double>& buf, double peak) {
  double m = 1e-9;
  for (double v : buf) m = std::max(m, std::fabs(v));
  std::vector<std::int16_t> out(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(buf[i] / m * peak * 32767));
  return out;
}

// Effects end on silence: a short fade so the last sample does not click.
void fadeOut(std::vector<double>& buf, double seconds) {
  const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) buf[buf.size() - 1 - i] *= static_cast<double>(i) / n;
}

// ---- The tune -------------------------------------------------------------------------------

constexpr double kBeat = 60.0 / 76.0;
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;

// A note that decays like a plucked string; written into the buffer modulo its length, so a
// tail running past the end comes back at the start.
void pluck(std::vector<double>& buf, double start, double hz, double gain, double length) {
  const std::size_t n = buf.size();
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / kRate;
    const double attack = std::min(1.0, t / 0.004);
    const double env = attack * std::exp(-t * 3.2);
    // Bright at first, the upper partials dying sooner.
    double v = std::sin(2 * M_PI * hz * t) + 0.45 * std::exp(-t * 6) * std::sin(2 * M_PI * 2 * hz * t) +
               0.22 * std::exp(-t * 10) * std::sin(2 * M_PI * 3 * hz * t) +
               0.1 * std::exp(-t * 16) * std::sin(2 * M_PI * 4.02 * hz * t);
    buf[(first + i) % n] += gain * env * v;
  }
}

// A pad chord with a raised-cosine swell; frequencies are rounded to a whole number of cycles
// over the loop, so the pad is continuous across the loop point.
void padChord(std::vector<double>& buf, double start, double length, const std::vector<double>& notes,
              double gain) {
  const std::size_t n = buf.size();
  const double loopSecs = n / kRate;
  const double fade = 1.5;
  const auto first = static_cast<std::size_t>((start - fade) * kRate + n * 4) % n;
  const auto count = static_cast<std::size_t>((length + 2 * fade) * kRate);
  for (double note : notes) {
    for (double detune : {-0.06, 0.06}) {
      const double hz = std::round(midiHz(note + detune) * loopSecs) / loopSecs;
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t idx = (first + i) % n;
        const double t = i / kRate;
        double env = 1.0;
        if (t < 2 * fade) env = 0.5 - 0.5 * std::cos(M_PI * t / (2 * fade));
        if (t > length) env = 0.5 + 0.5 * std::cos(M_PI * (t - length) / (2 * fade));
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

std::vector<std::int16_t> tune() {
  const std::size_t n = static_cast<std::size_t>(kBars * kBeatsPerBar * kBeat * kRate);
  std::vector<double> buf(n, 0.0);
  // The In mode on D: D Eb G A Bb, over two octaves.
  const int mode[] = {62, 63, 67, 69, 70, 74, 75, 79, 81, 82};
  // Four phrases of four bars, each a walk over the mode in eighth notes and rests (-1).
  const int phrases[4][16] = {
      {4, -1, 3, 2, 3, -1, -1, -1, 2, 1, 0, -1, 1, 2, -1, -1},
      {5, -1, 4, 3, 4, 5, 7, -1, 6, 5, 4, -1, 3, -1, -1, -1},
      {7, 6, 5, -1, 6, 5, 4, -1, 3, 4, 3, 2, 3, -1, -1, -1},
      {2, -1, 3, 4, 5, -1, 4, 3, 2, 1, 0, -1, 0, -1, -1, -1},
  };
  Rng rng("sound/Misu.wav");
  for (int bar = 0; bar < kBars; ++bar) {
    const int which = (bar / 2) % 4;
    const int* phrase = phrases[which];
    const int half = bar % 2;
    // The second time through, the middle phrases climb higher.
    const int lift = (bar >= kBars / 2 && (which == 1 || which == 2)) ? 2 : 0;
    for (int k = 0; k < 8; ++k) {
      const int deg = phrase[half * 8 + k] < 0 ? -1 : std::min(9, phrase[half * 8 + k] + lift);
      if (deg < 0) continue;
      const double t = (bar * kBeatsPerBar + k * 0.5) * kBeat + rng.range(0, 0.012);
      const double accent = (k % 2 == 0) ? 0.32 : 0.24;
      pluck(buf, t, midiHz(mode[deg]), accent, 2.4);
    }
    // A low answer at the start of every bar.
    softDrum(buf, bar * kBeatsPerBar * kBeat, bar % 2 ? 0.18 : 0.3);
    pluck(buf, bar * kBeatsPerBar * kBeat, midiHz(bar % 4 < 2 ? 38 : 43), 0.28, 3.0);
  }
  // Pad: one chord per four bars, swelling into the next.
  const std::vector<std::vector<double>> chords = {{50, 57, 62}, {51, 55, 62}, {55, 62, 67}, {50, 57, 63}};
  const double chordLen = 4 * kBeatsPerBar * kBeat;
  for (int i = 0; i < 4; ++i) padChord(buf, i * chordLen, chordLen, chords[i], 0.05);
  return toPcm(buf, 0.6);
}

// ---- Effects --------------------------------------------------------------------------------

std::vector<std::int16_t> coinPickup() {
  std::vector<double> buf(static_cast<std::size_t>(0.32 * kRate), 0.0);
  const double notes[] = {midiHz(83), midiHz(88)};
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const int which = t < 0.07 ? 0 : 1;
    const double local = which ? t - 0.07 : t;
    const double env = std::min(1.0, local / 0.002) * std::exp(-local * (which ? 11 : 30));
    const double ph = std::fmod(notes[which] * t, 1.0);
    // A soft square: bright like a coin, without the harsh edge.
    const double sq = std::tanh(6 * std::sin(2 * M_PI * ph));
    buf[i] = env * (0.7 * sq + 0.3 * std::sin(4 * M_PI * notes[which] * t));
  }
  fadeOut(buf, 0.04);
  return toPcm(buf, 0.7);
}

// Two-pole resonator, to shape a buzz into a vowel.
struct Resonator {
  double a1, a2, g, y1 = 0, y2 = 0;
  Resonator(double hz, double bandwidth) {
    const double r = std::exp(-M_PI * bandwidth / kRate);
    a1 = 2 * r * std::cos(2 * M_PI * hz / kRate);
    a2 = -r * r;
    g = 1 - r;
  }
  double operator()(double x) {
    const double y = g * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

std::vector<std::int16_t> hitCry() {
  std::vector<double> buf(static_cast<std::size_t>(0.42 * kRate), 0.0);
  Rng rng("sound/owww.wav");
  Resonator f1(620, 90), f2(1050, 120), f3(2600, 200);
  double phase = 0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    // "Ow": the pitch jumps up and falls, with a wobble.
    const double pitch = 330 + 260 * std::exp(-t * 9) - 120 * t + 12 * std::sin(2 * M_PI * 11 * t);
    phase += pitch / kRate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    const double env = std::min(1.0, t / 0.015) * std::exp(-t * 5.5);
    const double breath = rng.range(-1, 1) * 0.15;
    const double voice = f1(saw + breath) * 1.0 + f2(saw + breath) * 0.6 + f3(saw) * 0.15;
    // A dull thump where the blow lands.
    const double thump = std::exp(-t * 40) * std::sin(2 * M_PI * (90 + 60 * std::exp(-t * 50)) * t);
    buf[i] = env * voice + 0.5 * thump;
  }
  fadeOut(buf, 0.03);
  return toPcm(buf, 0.75);
}

}  // namespace

std::vector<SoundRecipe> allSounds() {
  return {{"sound/Misu.wav", tune}, {"sound/Pickup_Coin26.wav", coinPickup}, {"sound/owww.wav", hitCry}};
}

}  // namespace assetgen
