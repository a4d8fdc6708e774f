// The stored records as values: what the game writes reads back and writes out unchanged, and a
// record that cannot be used gives nothing with one log line naming it.
#include <gtest/gtest.h>

#include "game/rules/CreepState.h"
#include "game/rules/GemRecord.h"
#include "game/rules/KatanaRecord.h"
#include "tests/support/game_fixture.h"

namespace {

class RecordTypesTest : public testing_game::GameFixture {};

// Reading and writing must be exact inverses on text, because a record is rewritten whole when one
// field changes.
TEST_F(RecordTypesTest, RecordsTheGameWritesReadBackAndWriteOutUnchanged) {
  // The speed keeps its spelling, so 1 and 1.00 both come back as they were. A record of thirteen
  // fields must not gain a fourteenth, and fields after the known ones are carried along.
  const char* katanas[] = {
      "Kt1|Katana 1|img/kata/wood/7.png|25|120|120|1|7|0|0|1|150|10|-1",
      "Kt1|Katana 1|img/kata/wood/4.png|1|721|721|1|4|0|Gem1|1.00|150|0|img/effect/pink.plist",
      "Kt4|Katana 4|img/kata/best/20.png|300|900|900|3|190|0|Gem1-Gem7|0.49|180|30|img/effect/red.plist",
      "Kt1|Katana 1|img/kata/wood/1.png|1|2|2|1|1|0|Gem1-Gem2|1|150|10",  // before the effect field
      "Kt2|Katana 2|img/kata/wood/1.png|1|2|2|1|1|0|0|1|150|10|-1|later|fields",
  };
  for (const char* text : katanas) {
    // The key passed in does not replace the id in the text: the Kt4 and Kt2 records are read with
    // Kt1 here and still write out their own ids.
    const std::optional<KatanaRecord> katana = KatanaRecord::parse(text, "Kt1", "test");
    ASSERT_TRUE(katana) << text;
    EXPECT_EQ(katana->format(), text);
  }
  const std::optional<KatanaRecord> katana = KatanaRecord::parse(katanas[2], "Kt4", "test");
  EXPECT_EQ(katana->gems, (std::vector<std::string>{"Gem1", "Gem7"}));
  EXPECT_DOUBLE_EQ(katana->speed, 0.49);
  EXPECT_EQ(katana->effectFile(), "img/effect/red.plist");
  // Both a stored -1 and a missing effect field mean that there is no effect file.
  EXPECT_FALSE(KatanaRecord::parse(katanas[0], "Kt1", "test")->effectFile());
  EXPECT_FALSE(KatanaRecord::parse(katanas[3], "Kt1", "test")->effectFile());

  for (const char* text : {"Gem1|img/gem/green/g4.png|4|40|0|1", "Gem7|img/gem/yellow/y1.png|1|10|0|5"}) {
    const std::optional<GemRecord> gem = GemRecord::parse(text, "Gem1", "test");
    ASSERT_TRUE(gem) << text;
    EXPECT_EQ(gem->format(), text);
  }
  // The second field may be written as 12.50, 0 or 0.00 and has to keep that form. The last row
  // puts both ends of the 32-bit range through the whole-number fields.
  for (const char* text : {"cr3|12.50|1250|1250|0|0", "cr3|0|0|1250|5|0", "cr4|0.00|10|10|2|0",
                           "cr9|1234567.89|-2147483648|2147483647|-1|7"}) {
    const std::optional<CreepState> creep = CreepState::parse(text, "test");
    ASSERT_TRUE(creep) << text;
    EXPECT_EQ(creep->format(), text);
  }
  // The fraction is dropped, so 12.50 gives a blow of 12.
  EXPECT_EQ(CreepState::parse("cr3|12.50|1250|1250|0|0", "test")->blow(), 12);
  EXPECT_TRUE(CreepState::parse("cr3|0|0|1250|5|0", "test")->dead);
  // A zero in the second field is not enough to make a creep dead: this one has 0.00 there but 10
  // in the next field.
  EXPECT_FALSE(CreepState::parse("cr4|0.00|10|10|2|0", "test")->dead);
  // Older records and records with extra fields are accepted silently.
  EXPECT_TRUE(logLines().empty());
}

// Twelve fields is one fewer than the shortest katana that is accepted. The damage 2147483702 lies
// 55 above the largest int and must be refused, neither wrapped nor cut to fit.
TEST_F(RecordTypesTest, AnUnusableRecordGivesNothingWithOneLineNamingIt) {
  const struct {
    const char* what;
    // The double negation turns the optional result into a plain bool, which lets the three record
    // types share one table.
    bool (*read)(const char* text);
    // The texts all start with Kt1, gems and creeps included, so one check serves the whole table.
    // A creep is parsed without a key, so its name in the log has to come from the text.
    const char* text;
  } cases[] = {
      {"katana of twelve fields", [](const char* t) { return !!KatanaRecord::parse(t, "Kt1", "test"); },
       "Kt1|Katana 1|img|5|5|5|1|1|0|0|1|150"},
      {"katana damage in words", [](const char* t) { return !!KatanaRecord::parse(t, "Kt1", "test"); },
       "Kt1|Katana 1|img|strong|5|5|1|1|0|0|1|150|10|-1"},
      {"katana speed in words", [](const char* t) { return !!KatanaRecord::parse(t, "Kt1", "test"); },
       "Kt1|Katana 1|img|5|5|5|1|1|0|0|fast|150|10|-1"},
      {"katana past the stored range", [](const char* t) { return !!KatanaRecord::parse(t, "Kt1", "test"); },
       "Kt1|Katana 1|img|2147483702|5|5|1|1|0|0|1|150|10|-1"},
      {"gem of five fields", [](const char* t) { return !!GemRecord::parse(t, "Kt1", "test"); },
       "Kt1|img|2|0|0"},
      {"gem without a level", [](const char* t) { return !!GemRecord::parse(t, "Kt1", "test"); },
       "Kt1|img|two|0|0|1"},
      {"creep of two fields", [](const char* t) { return !!CreepState::parse(t, "test"); }, "Kt1|lots"},
      {"creep without a path index", [](const char* t) { return !!CreepState::parse(t, "test"); },
       "Kt1|1.00|100|100|x|0"},
  };
  for (const auto& c : cases) {
    clearLog();
    EXPECT_FALSE(c.read(c.text)) << c.what;
    ASSERT_EQ(logLines().size(), 1u) << c.what;
    // The opening quote is part of the search, so the name must be quoted in the log line.
    EXPECT_NE(logLines()[0].find("\"Kt1"), std::string::npos) << logLines()[0];
  }
  clearLog();
  // read() looks the key up in the save. Neither record was stored, so each call gives nothing and
  // adds its own line.
  EXPECT_FALSE(KatanaRecord::read("Kt9", "test"));
  EXPECT_FALSE(GemRecord::read("Gem9", "test"));
  EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
