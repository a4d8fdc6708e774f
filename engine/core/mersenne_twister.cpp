#include "engine/core/mersenne_twister.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kUpper = 0x80000000u, kLower = 0x7fffffffu, kTwist = 0x9908b0dfu;

std::uint32_t twisted(std::uint32_t word, std::uint32_t nextWord, std::uint32_t far) {
  const std::uint32_t y = (word & kUpper) | (nextWord & kLower);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
}

constexpr std::size_t kStateWords = MersenneTwister::kWords, kFarWords = MersenneTwister::kShift;

using Four = std::uint32_t __attribute__((vector_size(16)));
using Eight = std::uint32_t __attribute__((vector_size(32)));

// Words [from, to) of the refill, a vector of them at a time, each from the word after it (not yet
// refilled) and the one `far` places on (refilled already when it lies before): no vector of up to
// 227 words overlaps either.
template <class Words, std::size_t from, std::size_t to, std::ptrdiff_t far>
[[gnu::always_inline]] inline void twistRange(std::uint32_t* x) {
  constexpr std::size_t width = sizeof(Words) / sizeof(std::uint32_t);
  constexpr std::size_t whole = from + (to - from) / width * width;  // where the last whole vector ends
  for (std::size_t k = from; k < whole; k += width) {
    Words word, nextWord, farWord;
    std::memcpy(&word, x + k, sizeof word);
    std::memcpy(&nextWord, x + k + 1, sizeof nextWord);
    std::memcpy(&farWord, x + k + far, sizeof farWord);
    const Words y = (word & kUpper) | (nextWord & kLower);
    const Words mixed = farWord ^ (y >> 1) ^ ((Words{} - (y & 1u)) & kTwist);
    std::memcpy(x + k, &mixed, sizeof mixed);
  }
  for (std::size_t k = whole; k < to; ++k) x[k] = twisted(x[k], x[k + 1], (x + k)[far]);
}

template <class Words>
[[gnu::always_inline]] inline void refillWith(std::uint32_t* x) {
  constexpr std::size_t split = kStateWords - kFarWords;
  twistRange<Words, 0, split, static_cast<std::ptrdiff_t>(kFarWords)>(x);
  twistRange<Words, split, kStateWords - 1, -static_cast<std::ptrdiff_t>(split)>(x);
  x[kStateWords - 1] = twisted(x[kStateWords - 1], x[0], x[kFarWords - 1]);
}

void refillFour(std::uint32_t* x) {
  refillWith<Four>(x);
}

// Refills are most of what skipping the unseen particles' draws costs: eight words at a time
// where the processor can.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void refillEight(std::uint32_t* x) {
  refillWith<Eight>(x);
}

void refillState(std::uint32_t* x) {
  static const bool eight = __builtin_cpu_supports("avx2");
  if (eight) {
    refillEight(x);
  } else {
    refillFour(x);
  }
}
#else
void refillState(std::uint32_t* x) {
  refillFour(x);
}
#endif

}  // namespace

void MersenneTwister::seed(std::uint32_t seed) {
  state_[0] = seed;
  for (std::size_t i = 1; i < kWords; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  next_ = kWords;
}

void MersenneTwister::refill() {
  refillState(state_.data());
  next_ = 0;
}

void MersenneTwister::discard(unsigned long long count) {
  while (count > kWords - next_) {
    count -= kWords - next_;
    refill();
  }
  next_ += static_cast<std::size_t>(count);
}

}  // namespace engine
