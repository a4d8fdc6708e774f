// The engine's MT19937 must draw what the standard one draws: every seeded run, recording and
// scenario depends on it.
#include "engine/core/mersenne_twister.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/random.h"

namespace {

TEST(MersenneTwister, DrawsWhatTheStandardGeneratorDrawsThroughRefillsSkipsAndDistributions) {
  for (std::uint32_t seed : {0u, 1u, 12u, 5489u, 0xffffffffu}) {
    SCOPED_TRACE(seed);
    engine::MersenneTwister ours(seed);
    std::mt19937 theirs(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), theirs()) << "draw " << i;
    // Skips that end inside a refill, on its edge and several refills on.
    for (unsigned long long skip : {1ull, 623ull, 624ull, 5000ull}) {
      ours.discard(skip);
      theirs.discard(skip);
      ASSERT_EQ(ours(), theirs()) << "after skipping " << skip;
    }
    std::uniform_int_distribution<int> dice(-3, 1000);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(dice(ours), dice(theirs));
      ASSERT_EQ(unit(ours), unit(theirs));
    }
  }
}

// The particles' skipping stands for uniformReal's draws.
TEST(MersenneTwister, SkippingRealsLeavesTheGeneratorWhereDrawingThemWould) {
  engine::Random skipped(7), drawn(7);
  skipped.skipReals(37);
  for (int i = 0; i < 37; ++i) drawn.uniformReal(-1.0, 1.0);
  EXPECT_EQ(skipped.next(), drawn.next());
}

}  // namespace
