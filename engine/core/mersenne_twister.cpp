#include "engine/core/mersenne_twister.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kUpper = 0x80000000u, kLower = 0x7fffffffu, kTwist = 0x9908b0dfu;

std::uint32_t twisted(std::uint32_t word, std::uint32_t nextWord, std::uint32_t far) {
  const std::uint32_t y = (word & kUpper) | (nextWord & kLower);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
}

using Four = std::uint32_t __attribute__((vector_size(16)));

Four load(const std::uint32_t* at) {
  Four v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Words [from, to) of the refill, four at a time, each from the word after it (not yet refilled)
// and the one `far` places on (refilled already when it lies before): no four overlap either.
void twistRange(std::uint32_t* x, std::size_t from, std::size_t to, std::ptrdiff_t far) {
  std::size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const Four y = (load(x + k) & kUpper) | (load(x + k + 1) & kLower);
    const Four mixed = load(x + k + far) ^ (y >> 1) ^ ((Four{} - (y & 1u)) & kTwist);
    std::memcpy(x + k, &mixed, sizeof mixed);
  }
  for (; k < to; ++k) x[k] = twisted(x[k], x[k + 1], x[k + far]);
}

}  // namespace

void MersenneTwister::seed(std::uint32_t seed) {
  state_[0] = seed;
  for (std::size_t i = 1; i < kWords; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  next_ = kWords;
}

void MersenneTwister::refill() {
  std::uint32_t* x = state_.data();
  twistRange(x, 0, kWords - kShift, static_cast<std::ptrdiff_t>(kShift));
  twistRange(x, kWords - kShift, kWords - 1,
             static_cast<std::ptrdiff_t>(kShift) - static_cast<std::ptrdiff_t>(kWords));
  x[kWords - 1] = twisted(x[kWords - 1], x[0], x[kShift - 1]);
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
