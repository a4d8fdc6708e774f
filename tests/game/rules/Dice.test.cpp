/*
 * Checks rollPercent against a second mt19937 seeded alike, so that each expected roll can be
 * worked out from the same two draws.
 */
#include "game/rules/Dice.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class DiceTest : public GameFixture {};

// The roll's own value, worked out from a second generator with the same seed.
float expectedRoll(std::mt19937& oracle) {
  // The two draws need separate statements to fix their order: a is the low half of a 64-bit
  // number, b the high half. The quotient runs from 0 to 1, so rolls span 0.01 to 100.1.
  const double a = oracle();
  const double b = oracle();
  return static_cast<float>(0.01 + 100.09 * ((a + b * 4294967296.0) / 18446744073709551616.0));
}

TEST_F(DiceTest, RollSucceedsExactlyWhenTheDrawnValueIsAtMostTheChance) {
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 200; ++i) {
    const float r = expectedRoll(oracle);
    if (i % 2 == 0) {
      EXPECT_TRUE(rollPercent(r)) << "call " << i << " r " << r;
    } else {
      // The next float below r is the tightest chance that must fail.
      EXPECT_FALSE(rollPercent(std::nextafter(r, 0.0f))) << "call " << i << " r " << r;
    }
  }
  EXPECT_EQ(random.next(), oracle()) << "every roll takes exactly two draws";
}
TEST_F(DiceTest, RollAtTheEndsOfItsRangeIsFixedButStillTakesTwoDraws) {
  std::mt19937 oracle(kSeed);
  const int calls = 500;
  for (int i = 0; i < calls; ++i) {
    EXPECT_FALSE(rollPercent(0.0f));
    EXPECT_TRUE(rollPercent(100.1f));
    EXPECT_TRUE(rollPercent(250.0f));
  }
  // Three rolls per pass at two draws each, 3000 in all.
  oracle.discard(3 * 2 * calls);
  EXPECT_EQ(random.next(), oracle());
}
TEST_F(DiceTest, RollAtFiftySucceedsWhenTheDrawFallsInTheLowerHalf) {
  std::mt19937 oracle(kSeed);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rollPercent(50.0f), expectedRoll(oracle) <= 50.0f);
}

}  // namespace
