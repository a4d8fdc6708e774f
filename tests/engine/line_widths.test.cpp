/*
 * Tests a store of text widths keyed by font and text, using a fake measure that logs what it is
 * asked. The log tells a remembered width from a fresh one, since both give the same number. It is
 * shared by the tests, so the fixture empties it first.
 */
#include "engine/ui/line_widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LineWidths;

namespace {

// Two stand-in fonts, told apart by address only, and a measure that records what it was asked:
// the first font's letters are 10 pixels wide, the second's 7.
char fontBytes[2];
const engine::FontFace* const kWide = reinterpret_cast<const engine::FontFace*>(&fontBytes[0]);
const engine::FontFace* const kNarrow = reinterpret_cast<const engine::FontFace*>(&fontBytes[1]);
std::vector<std::string> measured;

int fakeMeasure(const engine::FontFace* font, const char* line) {
  measured.emplace_back(line);
  return static_cast<int>(std::string(line).size()) * (font == kWide ? 10 : 7);
}

class LineWidthsTest : public testing::Test {
 protected:
  void SetUp() override { measured.clear(); }
};

TEST_F(LineWidthsTest, EachFontMeasuresEachTextOnce) {
  LineWidths widths(100, fakeMeasure);
  struct Case {
    const engine::FontFace* font;
    std::string line;
    int width;
  };
  for (const Case& c : {Case{kWide, "-12", 30}, Case{kWide, "-12", 30}, Case{kNarrow, "-12", 21},
                        Case{kWide, "-1", 20}, Case{kNarrow, "-12", 21}, Case{kWide, "", 0}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(widths.width(c.font, c.line), c.width);
  }
  // Six lookups need three measurements, and the empty text gets its 0 without one.
  EXPECT_EQ(measured, (std::vector<std::string>{"-12", "-12", "-1"}));
}

TEST_F(LineWidthsTest, ForgetsEverythingPastItsBoundAndMeasuresAgain) {
  LineWidths widths(2, fakeMeasure);
  widths.width(kWide, "a");
  widths.width(kNarrow, "b");
  EXPECT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths.width(kWide, "cc"), 20);
  // A third text would pass the bound of 2, so "a" and "b" are dropped first. "b" is then measured
  // again, while "cc" is still remembered.
  EXPECT_EQ(widths.size(), 1u);
  EXPECT_EQ(widths.width(kNarrow, "b"), 7);
  EXPECT_EQ(widths.width(kWide, "cc"), 20);
  EXPECT_EQ(measured, (std::vector<std::string>{"a", "b", "cc", "b"}));
}

}  // namespace
