#include "engine/core/random.h"

#include <random>

namespace engine {

Random::Random() {
  seedFromDevice();
}

Random::Random(std::uint32_t seed) : generator_(seed) {}

void Random::seed(std::uint32_t seed) {
  generator_.seed(seed);
}

void Random::seedFromDevice() {
  std::random_device device;
  generator_.seed(device());
}

std::uint32_t Random::next() {
  return static_cast<std::uint32_t>(generator_());
}

int Random::uniformInt(int lo, int hi) {
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(generator_);
}

double Random::uniformReal(double lo, double hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<double>(lo, hi)(generator_);
}

void Random::skipReals(unsigned long long count) {
  // A double takes two 32-bit draws for its 53 bits; discarding spares the tempering of each.
  generator_.discard(2 * count);
}

}  // namespace engine
