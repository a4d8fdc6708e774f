#include "engine/ui/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::breakLines;

namespace {

// One unit per character (code point): the tables read as character counts.
float characters(std::string_view line) {
  float n = 0;
  for (char c : line) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return n;
}

struct Case {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(LineBreaking, BreaksAtSpacesKeepingEveryOtherCharacter) {
  const Case cases[] = {
      {"Place a katana first!", 100, {"Place a katana first!"}},
      {"Place a katana first!", 14, {"Place a katana", "first!"}},
      {"Place a katana first!", 6, {"Place", "a", "katana", "first!"}},
      // A word wider than the line has a line to itself; it is never cut.
      {"Freischalten jetzt", 5, {"Freischalten", "jetzt"}},
      // "!" and "»" stay with their word even after a space, as French sets them; "«" keeps the next.
      {"Bien joué !", 10, {"Bien", "joué !"}},
      {"« Forger » maintenant", 10, {"« Forger »", "maintenant"}},
      {"¿Listo? ¡Vamos!", 8, {"¿Listo?", "¡Vamos!"}},
      // A "\n" always breaks, and an empty line stays.
      {"Day 3\n\nDefeat", 100, {"Day 3", "", "Defeat"}},
      // Only the one space at a break is dropped; the others stay as typed.
      {"a  b", 2, {"a", " b"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(breakLines(c.text, c.width, characters), c.lines);
  }
}

TEST(LineBreaking, ScriptsWithoutSpacesBreakBetweenCharactersButNotBeforeClosingMarks) {
  const Case cases[] = {
      {"先に刀を置いてください", 6, {"先に刀を置い", "てください"}},
      {"コインが足りません！", 9, {"コインが足りませ", "ん！"}},
      {"「刀」を置く", 3, {"「刀」", "を置く"}},
      // Latin words inside keep together; a break may come where the scripts meet.
      {"レベルMAX", 4, {"レベル", "MAX"}},
      // Devanagari is written with spaces: a word keeps its vowel signs and its "।".
      {"टूटे कटाना खो गए।", 6, {"टूटे", "कटाना", "खो गए।"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(breakLines(c.text, c.width, characters), c.lines);
  }
}

}  // namespace
