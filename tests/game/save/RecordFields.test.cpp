/*
 * Checks that record fields are read as numbers from their start, and that a field without a
 * usable number gives no value instead of zero.
 */
#include "game/save/RecordFields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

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
  // Parsing stops at the first character that does not fit, so 6.75 gives 6; a number too large
  // for int gives no value.
  for (const auto& c : cases) EXPECT_EQ(parseLeadingInt(c.field), c.value) << "'" << c.field << "'";
  EXPECT_EQ(parseLeadingReal("0.20"), 0.2);
  EXPECT_EQ(parseLeadingReal("1"), 1.0);
  EXPECT_EQ(parseLeadingReal("x1"), std::nullopt);
  EXPECT_EQ(parseLeadingReal("nan"), std::nullopt);
}

}  // namespace
