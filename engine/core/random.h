// The process-wide random source: one MT19937 generator, seeded once per run.
#pragma once

#include <cstdint>

#include "engine/core/mersenne_twister.h"

namespace engine {

class Random {
 public:
  Random();  // seeded from the system's random device
  explicit Random(std::uint32_t seed);

  void seed(std::uint32_t seed);
  void seedFromDevice();

  // One raw 32-bit draw.
  std::uint32_t next();
  // Uniform integer in [lo, hi], both bounds included.
  int uniformInt(int lo, int hi);
  // Uniform real in [lo, hi).
  double uniformReal(double lo, double hi);
  // Moves on as far as count reals of uniformReal would, without making them.
  void skipReals(unsigned long long count);

  MersenneTwister& generator() { return generator_; }

 private:
  MersenneTwister generator_;
};

}  // namespace engine
