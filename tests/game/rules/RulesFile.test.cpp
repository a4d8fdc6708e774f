/*
 * Checks that a rules file can change the constants behind the game's figures, and that a file
 * which does not fit is refused with an exact reason. Text is first read into overrides, the
 * overrides are then applied to the default constants, and the result is installed for the rules
 * to use. Installed constants are shared by all code that asks for a figure, so a test that
 * replaces them has to put the defaults back.
 */
#include "game/rules/RulesFile.h"

#include <gtest/gtest.h>

#include "game/dungeon/panels/UpgradeRows.h"
#include "game/rules/DungeonDays.h"

namespace {

// Puts the rules as written back after each test, as every other test expects them.
class RulesFileTest : public testing::Test {
 protected:
  // This runs after a failed assertion too, so changed constants cannot leak into the next test.
  void TearDown() override { rules::replaceConstants(rules::RuleConstants{}); }

  // Takes text through both steps and reports the reason if either fails. The defaults are
  // returned after a failure, so the caller can go on without dereferencing an empty result.
  static rules::RuleConstants read(const char* text) {
    std::string error;
    const auto overrides = rules::readRulesFile(text, error);
    EXPECT_TRUE(overrides) << error;
    const auto values = overrides ? rules::withOverrides(*overrides, error) : std::nullopt;
    EXPECT_TRUE(values) << error;
    return values.value_or(rules::RuleConstants{});
  }
};

TEST_F(RulesFileTest, AConstantChangedInEitherFormMovesTheFigureItRules) {
  EXPECT_EQ(days::loginReward(3), 1500);
  EXPECT_EQ(dungeon::upgradePrice(0, 1), 102);  // 50 x 1 + 50 + 1.5^2
  // The same two overrides as JSON and as plain lines, the latter with comments, a blank line and
  // an equals sign without spaces.
  for (const char* text : {"{\"login_reward_per_day\": 250, \"upgrade_damage_price_step\": 100}",
                           "# half the login bonus\nlogin_reward_per_day = 250\n\n"
                           "upgrade_damage_price_step=100  # dearer damage\n"}) {
    rules::replaceConstants(read(text));
    // Three days at 250 make 750. A hundred days would make 25000, which the cap holds at 8000.
    EXPECT_EQ(days::loginReward(3), 750) << text;
    EXPECT_EQ(days::loginReward(100), 8000) << text;  // the cap stays
    // With a step of 100 the price is 100 x 1 + 50 + 2.25 = 152.25, cut to 152.
    EXPECT_EQ(dungeon::upgradePrice(0, 1), 152) << text;
    EXPECT_EQ(dungeon::upgradePrice(1, 1), 102) << text;  // the hit points' row keeps its own
    // The second form must start from the defaults, or it could pass on the values left by the
    // first.
    rules::replaceConstants(rules::RuleConstants{});
  }
}

TEST_F(RulesFileTest, TheDefaultsReadBackAsTheRulesAsWritten) {
  const rules::RuleConstants defaults;
  rules::RuleConstants readBack = read(rules::constantsJson(defaults).c_str());
  rules::RuleConstants written;
  // The entries hold pointers into the constants they were made from, so both objects must outlive
  // the comparison.
  const auto got = rules::namedConstants(readBack);
  const auto want = rules::namedConstants(written);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    std::visit([&](auto* g) { EXPECT_EQ(*g, *std::get<decltype(g)>(want[i].value)) << got[i].name; },
               got[i].value);
  // The number has to appear in its short form, not as the longer digits of its binary value.
  EXPECT_NE(rules::constantsJson(defaults).find("\"coin_chance_decay\": 0.85,"), std::string::npos);
}

TEST_F(RulesFileTest, AFileThatDoesNotFitIsRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The messages are compared whole. Text that does not open with a brace is read as lines, which
  // is why [1, 2] gets a line error. The JSON position counts from 0: the closing brace after the
  // colon and space is byte 17.
  const Case cases[] = {
      {"{\"login_bonus\": 250}", "no rule constant is named login_bonus (--rules-defaults lists them)"},
      {"slime_growth = 0.5\nlogin_bonus = 250\n",
       "line 2: no rule constant is named login_bonus (--rules-defaults lists them)"},
      {"slime_growth = 0.5\nslime_growth = 0.6\n", "line 2: slime_growth is given twice"},
      {"[rules]\nslime_growth = 0.5\n", "line 1: not a \"name = number\" line"},
      {"slime_growth = half\n", "line 1: the value of slime_growth is not a number"},
      {"{\"slime_growth\": \"0.5\"}", "slime_growth is not a number"},
      {"[1, 2]", "line 1: not a \"name = number\" line"},
      {"{\"slime_growth\": }", "not JSON: Invalid value. at byte 17"},
      {"login_reward_per_day = 2.5\n", "login_reward_per_day takes a whole number"},
      {"wave_energy_days_per_point = 0\n", "wave_energy_days_per_point takes a number from 1 to 1000000000"},
      {"slime_growth = -1\n", "slime_growth takes a number from 0 to 1000000000"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto overrides = rules::readRulesFile(c.text, error);
    // A file may be refused while reading or while applying the overrides; both steps report
    // through the same string.
    if (overrides) {
      EXPECT_FALSE(rules::withOverrides(*overrides, error)) << c.text;
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
