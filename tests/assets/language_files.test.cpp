// Checks the language files: strict JSON objects of texts, one key set for all eight, every key the
// game code looks up, and a glyph for every character in the font the game draws that language in.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/font_face.h"
#include "game/text/LanguageTable.h"
#include "key_scan.h"

namespace fs = std::filesystem;

// Names the language in gtest's messages instead of dumping its bytes.
void PrintTo(const LanguageRow& language, std::ostream* out) {
  *out << language.file << " (language " << language.id << ")";
}

namespace {

// The game's own table of languages: the files, fonts and flags checked here are the ones it loads.
using Language = LanguageRow;
constexpr const auto& kLanguages = kLanguageRows;

// Keys the game reaches through its own tables, so no literal stands at the lookup.
const char* const kTableKeys[] = {
    // todaysEffectText: the weekday's name and its effect.
    "dsun", "dmon", "dtue", "dwed", "dthu", "dfri", "dsat", "effSun", "effMon", "effWed", "effFri",
    // GemRecords::describe: the bonus text of each gem colour.
    "dmBon", "hpBon", "speBon", "critBon", "critPBon",
    // Quests::description: the text of each quest.
    "tVictoDay", "tKataLv", "tUps", "tKill", "tcoin", "tMineC", "tGem", "tDayLog", "lDay1", "lDay2", "lDay3",
    "watchedAd", "qRate",
    // DungeonScene::createLaUpdate: the info text of each upgrade row.
    "sDameb", "hpB", "crChance", "crDame", "mEnergy", "eRegent", "mineAppUp", "gemAppUp", "x2mine",
    // DungeonScene::openModePanel: the mode buttons.
    "mEasy", "mHard", "mHell"};

// Turns "en.json" into "en"; gtest accepts letters, digits and underscores in such a suffix, so
// the dot of the extension has to go.
std::string languageName(const Language& language) {
  return fs::path(language.file).stem().string();
}

// Returns nothing when the file cannot be opened, and an empty string when it opens but holds
// nothing, so the two are reported differently. Binary mode keeps the bytes as they are on disk,
// which the parser's byte offsets refer to.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The outcome of parsing one file. Problems can be present while readable is true, for instance a
// duplicate key or an empty text; the entries can still be checked by the other tests then.
struct LanguageFile {
  bool readable = false;  // parsed as an object; the entries are then all its string members
  std::vector<std::pair<std::string, std::string>> entries;
  std::vector<std::string> problems;
};

// The bytes are taken as unsigned char because those of multi-byte UTF-8 characters are 0x80 or
// above; as signed values they would be negative and pass for control characters. A newline is
// allowed, as texts may span lines.
bool hasControlCharacter(const std::string& text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
  return false;
}

// Looks for a space or newline at either end. A tab there is caught by hasControlCharacter
// instead, and the empty check must come first because front() and back() need at least one
// character.
bool hasOuterWhitespace(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\n'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// Gathers as many problems as it can in one pass: a syntax error or a root of the wrong type ends
// the work with readable still false, while faults in single members are noted and the loop goes
// on.
LanguageFile parseLanguageFile(const std::string& text) {
  LanguageFile result;
  rapidjson::Document document;
  // The same strict parse the game does, plus an encoding check the game leaves to the glyph cache.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (document.HasParseError()) {
    result.problems.push_back(std::string("not valid JSON: ") +
                              rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                              std::to_string(document.GetErrorOffset()));
    return result;
  }
  if (!document.IsObject()) {
    result.problems.push_back("the root is not a JSON object");
    return result;
  }
  result.readable = true;
  std::set<std::string> seen;
  // RapidJSON keeps repeated members of an object, so walking them all is what lets a duplicate
  // key be noticed; a lookup by name would find just one of them.
  for (const auto& member : document.GetObject()) {
    // Built with the explicit length, since a JSON string may contain an escaped zero character
    // that would cut a plain C string short.
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    if (!seen.insert(key).second) result.problems.push_back("key \"" + key + "\" appears twice");
    if (!member.value.IsString()) {
      result.problems.push_back("key \"" + key + "\" has a value that is not a string");
      // Leaves the key out of the entries, so the key tests also count it as lacking in this file.
      continue;
    }
    const std::string value(member.value.GetString(), member.value.GetStringLength());
    if (value.empty()) result.problems.push_back("key \"" + key + "\" has an empty text");
    if (hasControlCharacter(value)) result.problems.push_back("key \"" + key + "\" has a control character");
    if (hasOuterWhitespace(value))
      result.problems.push_back("key \"" + key +
                                "\" starts or ends with a blank; the game's formats add spacing");
    result.entries.emplace_back(key, value);
  }
  return result;
}

const LanguageFile& languageFile(const Language& language) {
  static std::map<std::string, LanguageFile> cache;
  auto found = cache.find(language.file);
  if (found != cache.end()) return found->second;
  LanguageFile file;
  const fs::path path = fs::path(TG_SOURCE_ASSETS) / kLanguageFolder / language.file;
  if (auto text = readFile(path))
    file = parseLanguageFile(*text);
  else
    file.problems.push_back("cannot be read");
  return cache.emplace(language.file, std::move(file)).first->second;
}

// A set, so a key that appears twice in the file counts once here; the duplicate is already among
// the file's problems.
std::set<std::string> keysOf(const LanguageFile& file) {
  std::set<std::string> keys;
  for (const auto& entry : file.entries) keys.insert(entry.first);
  return keys;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// Every key the game looks up: literals in the game sources (as many as exist so far) and the table.
const std::vector<keyscan::KeyUse>& keysTheGameLooksUp() {
  // Built on the first call and reused by the test of each language, so the game sources are read
  // and scanned once per process.
  static const std::vector<keyscan::KeyUse> uses = [] {
    std::vector<keyscan::Source> sources;
    const fs::path root = fs::path(TG_SOURCE_DIR);
    const fs::path gameDir = root / "game";
    // The directory iterator throws on a folder that does not exist; without game sources the list
    // consists of the table keys alone.
    if (fs::is_directory(gameDir))
      for (const auto& entry : fs::recursive_directory_iterator(gameDir)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        if (auto text = readFile(entry.path()))
          sources.push_back({fs::relative(entry.path(), root).generic_string(), std::move(*text)});
      }
    std::vector<keyscan::KeyUse> uses = keyscan::keysLookedUp(sources);
    // Appended after the literals, so a key found in both places is reported with its source
    // location, since the first use met wins in the test.
    for (const char* key : kTableKeys) uses.push_back({key, "the table of this test"});
    return uses;
  }();
  return uses;
}

// Decodes UTF-8 that the parser has already validated.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The bound on i + k keeps the loop inside the text even if the last sequence were cut short.
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// "U+30B9 (ス)": the code point, and the character itself for a reader whose font has it.
std::string describe(char32_t cp, const std::string& utf8) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return std::string(buffer) + " (" + utf8 + ")";
}

// The reverse of codePoints, choosing the shortest form by range. U+00E9 falls in the two-byte
// range: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
std::string utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// A wrong font would otherwise report every key of the file.
constexpr int kMostKeysReported = 12;

// The tests on this fixture run once for each row of kLanguages, and GetParam() is that row.
class LanguageFileTest : public ::testing::TestWithParam<Language> {};

TEST_P(LanguageFileTest, IsAStrictJsonObjectOfNonEmptyTexts) {
  const LanguageFile& file = languageFile(GetParam());
  for (const auto& problem : file.problems) ADD_FAILURE() << GetParam().file << ": " << problem;
  // An object without string members produces no problem in the parser, so it is caught here; an
  // unreadable file has already been reported by the loop above.
  if (file.readable && file.entries.empty()) ADD_FAILURE() << GetParam().file << ": holds no texts";
}

TEST_P(LanguageFileTest, HoldsEveryKeyTheGameLooksUp) {
  const LanguageFile& file = languageFile(GetParam());
  // Stops here, as an unreadable file has no entries and would otherwise be reported as lacking
  // every key.
  if (!file.readable)
    GTEST_FAIL() << GetParam().file << ": cannot be read as a JSON object, so its keys are unknown";
  const std::set<std::string> keys = keysOf(file);
  // A key looked up in several places is reported once, with the first place in the list.
  std::set<std::string> reported;
  for (const auto& use : keysTheGameLooksUp())
    if (!keys.count(use.key) && reported.insert(use.key).second)
      ADD_FAILURE() << GetParam().file << ": lacks key \"" << use.key << "\", looked up in " << use.where;
}

TEST_P(LanguageFileTest, HasAGlyphForEveryCharacterInItsFont) {
  const fs::path generated = TG_GENERATED_ASSETS;
  // Missing output of the generator skips the test, whereas a font missing from existing output
  // fails it below.
  if (!fs::is_directory(generated))
    GTEST_SKIP() << "no generated assets yet (" << generated.string() << "); build the asset generator first";
  const fs::path fontPath = generated / GetParam().font;
  if (!fs::exists(fontPath))
    GTEST_FAIL() << GetParam().file << ": its font " << GetParam().font
                 << " is missing from the generated assets";
  // SDL_ttf is started by the first language that gets here and left running for the next ones in
  // the same process.
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << "SDL_ttf cannot start: " << TTF_GetError();
  // The size does not matter to the result, since glyph coverage is a property of the font's
  // character map.
  TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), 20);
  if (!font)
    GTEST_FAIL() << GetParam().file << ": its font " << GetParam().font
                 << " cannot be opened: " << TTF_GetError();
  // A file that could not be parsed has no entries, so the loop passes it over; the strict JSON
  // test reports it.
  const LanguageFile& file = languageFile(GetParam());
  int keysWithoutGlyphs = 0;
  for (const auto& [key, text] : file.entries) {
    // Starts afresh for each text, so a character missing from the font is listed once per key
    // however often it occurs there.
    std::set<char32_t> seen;
    std::vector<std::string> missing;
    for (char32_t cp : codePoints(text))
      if (cp != '\n' && seen.insert(cp).second && !TTF_GlyphIsProvided32(font, cp))
        missing.push_back(describe(cp, utf8Of(cp)));
    if (missing.empty()) continue;
    // Counting goes on past the limit so that the closing line can give the remainder: with 15
    // affected keys, 12 are reported one by one and the last line says 3 more.
    if (++keysWithoutGlyphs <= kMostKeysReported)
      ADD_FAILURE() << GetParam().file << ": key \"" << key << "\": " << GetParam().font
                    << " has no glyph for " << joined(missing);
  }
  if (keysWithoutGlyphs > kMostKeysReported)
    ADD_FAILURE() << GetParam().file << ": " << keysWithoutGlyphs - kMostKeysReported
                  << " more keys have characters that " << GetParam().font << " lacks";
  TTF_CloseFont(font);
}

// Text is measured with FreeType and HarfBuzz directly (engine::FontFace) and drawn by SDL_ttf: the
// two must agree on every line of every text, or a label would be laid out at one size and drawn
// at another. Besides the language's texts, a few lines that test the edges of the measure.
TEST_P(LanguageFileTest, MeasuresEveryLineAsTheFontLibraryDoes) {
  const fs::path fontPath = fs::path(TG_GENERATED_ASSETS) / GetParam().font;
  if (!fs::exists(fontPath)) GTEST_SKIP() << "no generated font " << fontPath.string();
  std::ifstream in(fontPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines = {" ", "  ", "-12", "j", "f_f", "Wo", "1,234,567"};
  for (const auto& [key, text] : languageFile(GetParam()).entries) {
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);)
      if (!line.empty()) lines.push_back(line);
  }
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << "SDL_ttf cannot start: " << TTF_GetError();
  const engine::FontLibrary library;
  for (const engine::TextDirection direction :
       {engine::TextDirection::LeftToRight, engine::TextDirection::RightToLeft})
    for (const int pixels : {9, 14, 20, 27, 41}) {
      const engine::TextShaping shaping{GetParam().script, direction};
      const auto face = library.open(bytes.data(), bytes.size(), pixels, shaping);
      TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), pixels);
      ASSERT_TRUE(face && font) << GetParam().font << " at " << pixels << " px does not open";
      TTF_SetFontScriptName(font, GetParam().script);
      TTF_SetFontDirection(
          font, direction == engine::TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      EXPECT_EQ(face->height(), TTF_FontHeight(font)) << GetParam().font << " at " << pixels << " px";
      EXPECT_EQ(face->lineSkip(), TTF_FontLineSkip(font)) << GetParam().font << " at " << pixels << " px";
      int differing = 0;
      for (const std::string& line : lines) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0) << line;
        if (face->width(line) != w && ++differing <= kMostKeysReported)
          ADD_FAILURE() << GetParam().font << " at " << pixels << " px: \"" << line << "\" measures "
                        << face->width(line) << " px, SDL_ttf " << w;
      }
      TTF_CloseFont(font);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFileTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return languageName(info.param); });

// No file serves as the reference. The union of the keys is built first and each file is held
// against it, so a key present in en.json alone is reported for the seven others.
TEST(LanguageFiles, AllHaveTheSameKeys) {
  std::set<std::string> all;
  for (const auto& language : kLanguages) {
    // An unreadable file adds nothing to the union, so the others can still be compared.
    const auto keys = keysOf(languageFile(language));
    all.insert(keys.begin(), keys.end());
  }
  for (const auto& language : kLanguages) {
    const LanguageFile& file = languageFile(language);
    if (!file.readable) {
      ADD_FAILURE() << language.file << ": cannot be read as a JSON object, so its keys are unknown";
      continue;
    }
    const auto keys = keysOf(file);
    std::vector<std::string> missing;
    for (const auto& key : all)
      if (!keys.count(key)) missing.push_back("\"" + key + "\"");
    if (!missing.empty())
      ADD_FAILURE() << language.file << ": lacks keys that other files have (" << missing.size()
                    << "): " << joined(missing);
  }
}

// The lookup test reports a missing key once, so a repeated table entry would go unnoticed there.
TEST(LanguageFiles, TableKeysAreUnique) {
  std::set<std::string> seen;
  for (const char* key : kTableKeys)
    EXPECT_TRUE(seen.insert(key).second) << "\"" << key << "\" is listed twice";
}

}  // namespace

// A language file, flag or font on disk that no row names is a language half added (or half removed):
// the game would never offer it, and the data check would never look at it.
TEST(LanguageFiles, EveryFileOfALanguageHasItsRow) {
  struct Family {
    fs::path folder;
    const char* extension;
    std::string (*fromRow)(const LanguageRow&);
  };
  const Family families[] = {
      {fs::path(TG_SOURCE_ASSETS) / kLanguageFolder, ".json",
       [](const LanguageRow& row) { return std::string(kLanguageFolder) + row.file; }},
      {fs::path(TG_GENERATED_ASSETS) / "language/langimg", ".jpg",
       [](const LanguageRow& row) { return std::string(row.flag); }},
      {fs::path(TG_GENERATED_ASSETS) / "fonts", ".ttf",
       [](const LanguageRow& row) { return std::string(row.font); }},
  };
  for (const Family& family : families) {
    SCOPED_TRACE(family.folder.string());
    std::set<std::string> named;
    for (const LanguageRow& row : kLanguageRows)
      named.insert(fs::path(family.fromRow(row)).filename().string());
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(family.folder))
      if (entry.path().extension() == family.extension) onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, named);
  }
}
