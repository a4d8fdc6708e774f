// The music: the dungeon's tune and the title's, plucked melodies in the In mode on D over a bass
// and a soft pad, each rendered on a circular timeline so that its end flows into its start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rng.h"
#include "sounds.h"
#include "synth.h"

namespace assetgen {
namespace {

// D Eb G A Bb over two octaves.
constexpr int kMode[] = {62, 63, 67, 69, 70, 74, 75, 79, 81, 82};
constexpr int kBeatsPerBar = 4;
constexpr int kRest = -1;

// A breathy flute: a sine with a slow vibrato and a little noise, swelling in and out.
void flute(std::vector<double>& buf, double start, double hz, double gain, double length, Rng& rng) {
  const std::size_t n = buf.size();
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / kRate;
    const double env = std::sin(M_PI * std::min(1.0, t / length)) * std::min(1.0, t / 0.08);
    const double vibrato = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.4);
    phase += hz * vibrato / kRate;
    const double v = std::sin(2 * M_PI * phase) + 0.12 * std::sin(4 * M_PI * phase) + rng.range(-0.08, 0.08);
    buf[(first + i) % n] += gain * env * v;
  }
}

std::vector<std::int16_t> dungeonTune() {
  constexpr double kBeat = 60.0 / 76.0;
  constexpr int kBars = 16;
  const std::size_t n = static_cast<std::size_t>(kBars * kBeatsPerBar * kBeat * kRate);
  std::vector<double> buf(n, 0.0);
  // Four phrases of four bars, each a walk over the mode in eighth notes and rests.
  const int phrases[4][16] = {
      {4, kRest, 3, 2, 3, kRest, kRest, kRest, 2, 1, 0, kRest, 1, 2, kRest, kRest},
      {5, kRest, 4, 3, 4, 5, 7, kRest, 6, 5, 4, kRest, 3, kRest, kRest, kRest},
      {7, 6, 5, kRest, 6, 5, 4, kRest, 3, 4, 3, 2, 3, kRest, kRest, kRest},
      {2, kRest, 3, 4, 5, kRest, 4, 3, 2, 1, 0, kRest, 0, kRest, kRest, kRest},
  };
  Rng rng("sound/Misu.wav");
  for (int bar = 0; bar < kBars; ++bar) {
    const int which = (bar / 2) % 4;
    const int* phrase = phrases[which];
    const int half = bar % 2;
    // The second time through, the middle phrases climb higher.
    const int lift = (bar >= kBars / 2 && (which == 1 || which == 2)) ? 2 : 0;
    for (int k = 0; k < 8; ++k) {
      const int deg = phrase[half * 8 + k] < 0 ? kRest : std::min(9, phrase[half * 8 + k] + lift);
      if (deg < 0) continue;
      const double t = (bar * kBeatsPerBar + k * 0.5) * kBeat + rng.range(0, 0.012);
      const double accent = (k % 2 == 0) ? 0.32 : 0.24;
      pluck(buf, t, midiHz(kMode[deg]), accent, 2.4);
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

// Slower and calmer than the dungeon's: a flute over rolling plucked chords.
std::vector<std::int16_t> titleTune() {
  constexpr double kBeat = 60.0 / 66.0;
  constexpr int kBars = 8;
  const std::size_t n = static_cast<std::size_t>(kBars * kBeatsPerBar * kBeat * kRate);
  std::vector<double> buf(n, 0.0);
  Rng rng("sound/title.wav");
  // The flute: one long note or two per bar, degrees of the mode with their length in beats.
  struct Note {
    int degree;
    double beats;
  };
  const std::vector<std::vector<Note>> melody = {
      {{5, 3}, {4, 1}}, {{3, 4}},         {{4, 2}, {5, 2}}, {{7, 4}},
      {{6, 3}, {5, 1}}, {{4, 2}, {3, 2}}, {{2, 3}, {3, 1}}, {{0, 4}},
  };
  // Rolling chords under it: the same degrees broken upwards on every beat.
  const int rolls[4][3] = {{0, 2, 4}, {1, 3, 5}, {2, 4, 7}, {0, 3, 5}};
  for (int bar = 0; bar < kBars; ++bar) {
    double at = bar * kBeatsPerBar * kBeat;
    for (const Note& note : melody[bar]) {
      flute(buf, at + 0.02, midiHz(kMode[note.degree] + 12), 0.16, note.beats * kBeat * 0.98, rng);
      at += note.beats * kBeat;
    }
    const int* roll = rolls[bar % 4];
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
      for (int k = 0; k < 3; ++k)
        pluck(buf, (bar * kBeatsPerBar + beat + k / 6.0) * kBeat + rng.range(0, 0.01),
              midiHz(kMode[roll[k]] - 12), beat == 0 ? 0.2 : 0.12, 2.0, 2.6);
    softDrum(buf, bar * kBeatsPerBar * kBeat, bar % 2 ? 0.12 : 0.22);
  }
  const std::vector<std::vector<double>> chords = {{50, 57, 62}, {55, 62, 67}};
  const double chordLen = 4 * kBeatsPerBar * kBeat;
  for (int i = 0; i < 2; ++i) padChord(buf, i * chordLen, chordLen, chords[i], 0.05);
  return toPcm(buf, 0.6);
}

}  // namespace

std::vector<SoundRecipe> musicSounds() {
  return {{"sound/Misu.wav", dungeonTune}, {"sound/title.wav", titleTune}};
}

}  // namespace assetgen
