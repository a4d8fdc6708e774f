// MT19937, drawing exactly what std::mt19937 draws from the same seed, with a state refill written
// four words at a time: effects draw hundreds of numbers a tick, and the refill was most of it.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class MersenneTwister {
 public:
  // As std::mt19937's, so that the standard distributions take the very same path over it.
  using result_type = std::uint_fast32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xffffffffu; }
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  explicit MersenneTwister(std::uint32_t seed = kDefaultSeed) { this->seed(seed); }
  void seed(std::uint32_t seed);

  // The state's length in words, and how far on lies the word each one is mixed with.
  static constexpr std::size_t kWords = 624, kShift = 397;

  result_type operator()() {
    if (next_ >= kWords) refill();
    std::uint32_t z = state_[next_++];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
  }
  void discard(unsigned long long count);

 private:
  void refill();

  std::array<std::uint32_t, kWords> state_{};
  std::size_t next_ = kWords;
};

}  // namespace engine
