// The effects: the coin pickup, the cry of a creep that is hit, the tap of a button, a katana's
// blow and its breaking, a creep bursting, the short jingles of a won and a lost day, and the
// answers to the workshop's actions: the forge's hammer, a rock cracking, a level gained, a room
// unlocked and a refused tap. Plucked and struck sounds like the music's, each ending on silence.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rng.h"
#include "sounds.h"
#include "synth.h"

namespace assetgen {
namespace {

std::vector<double> silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0);
}

std::vector<std::int16_t> coinPickup() {
  std::vector<double> buf = silence(0.32);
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

std::vector<std::int16_t> hitCry() {
  std::vector<double> buf = silence(0.42);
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

// A wooden knock: short, soft and dry, so that it sits under everything else.
std::vector<std::int16_t> tap() {
  std::vector<double> buf = silence(0.08);
  Rng rng("sound/tap.wav");
  Resonator body(1700, 260);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const double burst = t < 0.004 ? rng.range(-1, 1) : 0;
    buf[i] = 2.5 * body(burst) + std::exp(-t * 90) * std::sin(2 * M_PI * 820 * t) * std::min(1.0, t / 0.0008);
  }
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.02);
  return toPcm(buf, 0.45);
}

// Steel on slime: the blade's ring over the thud of the blow.
std::vector<std::int16_t> katanaHit() {
  std::vector<double> buf = silence(0.3);
  Rng rng("sound/katana_hit.wav");
  ring(buf, 0, 1250, {1, 2.41, 3.93, 5.6}, 0.5, 16);
  Resonator swish(3200, 900);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const double scrape = std::exp(-t * 120) * rng.range(-1, 1);
    const double thud = std::exp(-t * 35) * std::sin(2 * M_PI * (110 + 80 * std::exp(-t * 60)) * t);
    buf[i] += 1.6 * swish(scrape) + 0.6 * thud;
  }
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.04);
  return toPcm(buf, 0.6);
}

// A slime bursting: a falling bloop, a wet squelch and a few bubbles popping after it.
std::vector<std::int16_t> creepDeath() {
  std::vector<double> buf = silence(0.5);
  Rng rng("sound/creep_death.wav");
  Resonator squelch(420, 160);
  double phase = 0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    phase += (140 + 420 * std::exp(-t * 14)) / kRate;
    const double bloop = std::min(1.0, t / 0.006) * std::exp(-t * 9) * std::sin(2 * M_PI * phase);
    const double wet = std::exp(-t * 18) * squelch(rng.range(-1, 1));
    buf[i] = 0.8 * bloop + 2.2 * wet;
  }
  for (int k = 0; k < 4; ++k) {
    const double at = 0.12 + 0.07 * k + rng.range(0, 0.03);
    const double hz = rng.range(700, 1200);
    const auto first = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; first + i < buf.size() && i < static_cast<std::size_t>(0.04 * kRate); ++i) {
      const double t = i / kRate;
      buf[first + i] += 0.25 * std::exp(-t * 90) * std::sin(2 * M_PI * hz * (1 + 6 * t) * t);
    }
  }
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.05);
  return toPcm(buf, 0.7);
}

// A blade snapping: a sharp crack, the broken steel ringing lower, and shards tinkling down.
std::vector<std::int16_t> katanaBreak() {
  std::vector<double> buf = silence(0.75);
  Rng rng("sound/katana_break.wav");
  Resonator crack(2600, 1400), snap(5200, 1800);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const double noise = rng.range(-1, 1) * std::exp(-t * 70);
    buf[i] = 2.0 * crack(noise) + 1.2 * snap(noise);
  }
  ring(buf, 0.004, 930, {1, 1.47, 2.63, 3.9}, 0.45, 7);
  for (int k = 0; k < 6; ++k)
    ring(buf, 0.14 + 0.075 * k + rng.range(0, 0.03), rng.range(2600, 4200), {1, 2.3}, 0.12 - 0.012 * k, 40);
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.08);
  return toPcm(buf, 0.7);
}

// The day is won: a rising arpeggio that lands on a bright chord.
std::vector<std::int16_t> victory() {
  std::vector<double> buf = silence(1.9);
  const double step = 0.11;
  const int climb[] = {62, 67, 69, 74};
  for (int k = 0; k < 4; ++k) pluck(buf, k * step, midiHz(climb[k]), 0.3, 1.2);
  const double land = 4 * step;
  for (int note : {74, 81, 86}) pluck(buf, land, midiHz(note), 0.26, 1.9 - land, 2.2);
  ring(buf, land, midiHz(86), {1, 2.0, 3.01}, 0.08, 3.5);
  softDrum(buf, land, 0.35);
  pluck(buf, land, midiHz(38), 0.3, 1.9 - land, 2.0);
  fadeOut(buf, 0.3);
  return toPcm(buf, 0.7);
}

// The day is lost: a slow fall through the mode to a low, dark close.
std::vector<std::int16_t> defeat() {
  std::vector<double> buf = silence(1.9);
  const double step = 0.26;
  const int fall[] = {69, 67, 63, 62};
  for (int k = 0; k < 4; ++k) pluck(buf, k * step, midiHz(fall[k]), 0.28, 1.4, 2.8);
  const double close = 4 * step;
  pluck(buf, close, midiHz(50), 0.3, 1.9 - close, 2.4);
  pluck(buf, close, midiHz(51), 0.18, 1.9 - close, 2.4);
  softDrum(buf, 0, 0.3);
  softDrum(buf, close, 0.4);
  fadeOut(buf, 0.3);
  return toPcm(buf, 0.65);
}

// The forge: two hammer blows on hot steel, each ringing, with a hiss of quenching after them.
std::vector<std::int16_t> forge() {
  std::vector<double> buf = silence(0.7);
  Rng rng("sound/forge.wav");
  for (double at : {0.0, 0.16}) {
    ring(buf, at, 1480, {1, 2.76, 5.4}, 0.35, 14);
    const auto first = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; first + i < buf.size() && i < static_cast<std::size_t>(0.05 * kRate); ++i) {
      const double t = i / kRate;
      buf[first + i] += 0.7 * std::exp(-t * 60) * std::sin(2 * M_PI * (160 + 90 * std::exp(-t * 80)) * t);
    }
  }
  Resonator hiss(5200, 2600);
  for (std::size_t i = static_cast<std::size_t>(0.3 * kRate); i < buf.size(); ++i) {
    const double t = i / kRate - 0.3;
    buf[i] += 0.5 * std::min(1.0, t / 0.03) * std::exp(-t * 7) * hiss(rng.range(-1, 1));
  }
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.06);
  return toPcm(buf, 0.6);
}

// A rock breaking: a dry crack, a low thump and small stones rattling down.
std::vector<std::int16_t> rockCrack() {
  std::vector<double> buf = silence(0.42);
  Rng rng("sound/rock_crack.wav");
  Resonator crack(1900, 1100), stone(900, 300);
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const double noise = rng.range(-1, 1);
    const double thump = std::exp(-t * 30) * std::sin(2 * M_PI * (70 + 70 * std::exp(-t * 40)) * t);
    buf[i] = 1.8 * crack(noise * std::exp(-t * 55)) + 0.8 * thump;
  }
  for (int k = 0; k < 7; ++k) {
    const double at = 0.07 + 0.04 * k + rng.range(0, 0.02);
    const auto first = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; first + i < buf.size() && i < static_cast<std::size_t>(0.03 * kRate); ++i)
      buf[first + i] += (0.5 - 0.05 * k) * std::exp(-i / kRate * 140) * stone(rng.range(-1, 1));
  }
  fadeIn(buf, 0.001);
  fadeOut(buf, 0.05);
  return toPcm(buf, 0.65);
}

// A level gained: a quick rising run that ends on a bright, ringing note.
std::vector<std::int16_t> levelUp() {
  std::vector<double> buf = silence(0.9);
  const int run[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k)
    pluck(buf, k * 0.065, midiHz(run[k]), 0.28, 0.9 - k * 0.065, k == 3 ? 3.0 : 6.0);
  ring(buf, 3 * 0.065, midiHz(96), {1, 2.0, 3.0}, 0.08, 5);
  fadeOut(buf, 0.2);
  return toPcm(buf, 0.65);
}

// A room unlocked: a heavy latch, then bars sliding up with a rising scrape and a chime.
std::vector<std::int16_t> unlock() {
  std::vector<double> buf = silence(0.85);
  Rng rng("sound/unlock.wav");
  ring(buf, 0, 620, {1, 2.2, 3.7}, 0.4, 22);
  Resonator scrape(1200, 500);
  double phase = 0;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const double latch = std::exp(-t * 45) * std::sin(2 * M_PI * (120 + 40 * std::exp(-t * 60)) * t);
    phase += (300 + 500 * std::min(1.0, t / 0.5)) / kRate;
    const double slide = t > 0.08 && t < 0.55 ? 0.25 * std::sin(M_PI * (t - 0.08) / 0.47) : 0;
    buf[i] += 0.8 * latch + slide * (scrape(rng.range(-1, 1)) + 0.2 * std::sin(2 * M_PI * phase));
  }
  pluck(buf, 0.5, midiHz(84), 0.22, 0.35, 4);
  pluck(buf, 0.5, midiHz(91), 0.16, 0.35, 4);
  fadeIn(buf, 0.0015);
  fadeOut(buf, 0.1);
  return toPcm(buf, 0.6);
}

// A refused tap: two low, soft, falling notes, short so that it never nags.
std::vector<std::int16_t> refusal() {
  std::vector<double> buf = silence(0.32);
  const double notes[] = {midiHz(55), midiHz(50)};
  for (std::size_t i = 0; i < buf.size(); ++i) {
    const double t = i / kRate;
    const int which = t < 0.11 ? 0 : 1;
    const double local = which ? t - 0.11 : t;
    const double env = std::min(1.0, local / 0.004) * std::exp(-local * 12);
    const double ph = std::fmod(notes[which] * t, 1.0);
    buf[i] = env *
             (0.6 * std::tanh(3 * std::sin(2 * M_PI * ph)) + 0.4 * std::sin(2 * M_PI * 2 * notes[which] * t));
  }
  fadeOut(buf, 0.05);
  return toPcm(buf, 0.5);
}

}  // namespace

std::vector<SoundRecipe> effectSounds() {
  return {{"sound/Pickup_Coin26.wav", coinPickup},
          {"sound/owww.wav", hitCry},
          {"sound/tap.wav", tap},
          {"sound/katana_hit.wav", katanaHit},
          {"sound/creep_death.wav", creepDeath},
          {"sound/katana_break.wav", katanaBreak},
          {"sound/victory.wav", victory},
          {"sound/defeat.wav", defeat},
          {"sound/forge.wav", forge},
          {"sound/rock_crack.wav", rockCrack},
          {"sound/level_up.wav", levelUp},
          {"sound/unlock.wav", unlock},
          {"sound/refusal.wav", refusal}};
}

}  // namespace assetgen
