/*
 * Checks the helpers that turn record fields into numbers and numbers back into text. Parsing must
 * refuse a field without a usable number instead of giving zero, and the two-decimal writer must
 * match printf character for character. That match is tested on chosen edge values and on a long
 * run of generated ones.
 */
#include "game/save/RecordFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

// Digits are read up to the first other character, so 6.75 gives 6. A number too large for an int
// gives nothing.
TEST(RecordFieldParsing, ReadsLeadingDigitsAndRefusesFieldsWithout) {
  const struct {
    const char* field;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},
      {"6.75", 6},
      {"-1", -1},
      {"0", 0},
      {" 7x", 7},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {".5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLeadingInt(c.field), c.value) << "'" << c.field << "'";
  EXPECT_EQ(parseLeadingReal("0.20"), 0.2);
  EXPECT_EQ(parseLeadingReal("1"), 1.0);
  EXPECT_EQ(parseLeadingReal("x1"), std::nullopt);
  EXPECT_EQ(parseLeadingReal("nan"), std::nullopt);
}

std::string printed(double value) {
  // The largest double has 309 digits before the point, so 400 characters hold any finite value.
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string twoDecimals(double value) {
  // The value is appended after existing text, so a helper that overwrote the string would be
  // noticed.
  std::string text = "x";
  appendTwoDecimals(text, value);
  return text.substr(1);
}

// For example, 0.125 is an exact tie and gives 0.12, while 2.675 is stored slightly below the tie
// and gives 2.67.
TEST(RecordFieldFormatting, TwoDecimalsAreWhatPrintfWrites) {
  // Exact ties round to even; near ties go by the binary value; signs, zeros and the very small
  // and very large (past the exact range) as printf writes them.
  for (double value : {0.0,    -0.0,  0.125, 0.375,    2.675,  1.005, 0.005,         0.015,
                       -0.001, -2.5,  12.5,  99.995,   1e-320, 5e-3,  123456789.125, 999999999999999.875,
                       1e15,   -1e15, 1e300, 0.1 + 0.2}) {
    EXPECT_EQ(twoDecimals(value), printed(value)) << value;
  }
  // The fixed seed repeats the same values on a later run.
  std::mt19937_64 bits(7);
  std::uniform_real_distribution<double> magnitude(-16, 16);
  for (int i = 0; i < 100000; ++i) {
    const double hundredths = static_cast<double>(i) / 1000;  // ties and near ties of every kind
    // Sizes run from 1e-16 to 1e16 with alternating signs.
    const double wide = std::pow(10.0, magnitude(bits)) * (i % 2 ? -1 : 1);
    ASSERT_EQ(twoDecimals(hundredths), printed(hundredths)) << hundredths;
    ASSERT_EQ(twoDecimals(wide), printed(wide)) << wide;
  }
}

TEST(RecordFieldFormatting, TextLongerThanTheBufferIsWrittenWhole) {
  const std::string word(1000, 'k');
  EXPECT_EQ(formatText("%s|%d", word.c_str(), 7), word + "|7");
  EXPECT_EQ(formatText("Kt%d", 12), "Kt12");
  EXPECT_EQ(formatText("%s", ""), "");
}

}  // namespace
