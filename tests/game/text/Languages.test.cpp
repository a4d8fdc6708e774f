/*
 * Checks how a run picks its language, loads that language's JSON file and turns keys, with or
 * without a count, into text. In the fixture tests freshRun() leaves no language instance, the
 * test then prepares the store, the device or a file, and the first manager() call makes the
 * choice from what it finds. Results are read from the returned text, the id stored under "lcase"
 * and the captured log. A failed lookup returns its key, so the log is needed to tell a missing
 * text from a file that did not load.
 */
#include "game/text/Languages.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/label.h"
#include "game/text/PluralForms.h"
#include "tests/support/log_capture.h"

namespace {

constexpr const char* kParseError = "Language file parsing error!";
constexpr const char* kUnknown = "Unknown language. Use english";

// Counts the messages equal to the whole text; one that only contains it does not count.
std::size_t timesLogged(std::string_view message) {
  const std::vector<std::string> messages = LogCapture::messages();
  return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
}

// Puts depth brackets on each side, so nested(2) is "[[]]". As a member's value it sits inside the
// root object, which adds one more level.
std::string nested(int depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Each test gets a fresh store, the fixture language files, and a device it can set.
class LanguagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so it needs a writable string, and pattern names
    // the directory only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-language-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::filesystem::create_directories(scratch_ / "language");
    freshRun();
  }

  // The run's objects are replaced while the services are still installed, and the context is
  // emptied before the fixture's members, to which it holds plain pointers, are destroyed.
  void TearDown() override {
    engine::Context::current().objects =
        std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
    log_.reset();
    engine::Context::install({});
    std::filesystem::remove_all(scratch_);
  }

  // Starts as a new run would: empty store, no language instance yet, empty log.
  void freshRun(const std::string& deviceLanguage = "en") {
    engine::Context::current().objects =
        std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
    // This store has a new address, so install() must come after it, or the context would keep
    // pointing at the destroyed one. The reader and the device are assigned in place and keep
    // their addresses.
    store_ = engine::Store::inMemory();
    device_.setLanguage(deviceLanguage);
    assets_ = engine::AssetReader({TG_FIXTURES});
    install();
    log_.reset();  // the old capture lets go of the log before the new one takes it
    log_ = std::make_unique<LogCapture>();
  }

  void install() {
    engine::Context context;
    context.store = store_.get();
    context.assets = &assets_;
    context.device = &device_;
    engine::Context::install(context);
  }

  // Puts a language file of this text in front of the fixtures.
  void overrideFile(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // reader opens it. Binary mode keeps the bytes as given, which the byte-order mark and size
    // cases need.
    std::ofstream(scratch_ / "language" / name, std::ios::binary) << text;
    // Lasts until the next freshRun(), which goes back to a reader of the fixtures alone; an
    // override therefore has to follow freshRun().
    assets_ = engine::AssetReader({scratch_.string(), TG_FIXTURES});
  }

  Languages& manager() { return Languages::current(); }
  // The default of -100 is no id that a test expects, so a choice that was never stored fails the
  // comparison instead of passing as English.
  int storedLanguage() const { return store_->getInt("lcase", -100); }

  std::filesystem::path scratch_;
  std::unique_ptr<engine::Store> store_;
  engine::AssetReader assets_;
  engine::FixedDevice device_;
  std::unique_ptr<LogCapture> log_;
};

// Each fixture file holds its own short name under "lang", so that one lookup shows which file was
// loaded. Region and letter case do not matter for German: "de-AT" and "DE" both give id 4. A
// device language without a match gives English, stores 0 and logs one warning.
TEST_F(LanguagesTest, FreshStoreDetectsTheDeviceLanguage) {
  struct Case {
    const char* device;
    int id;
    const char* file;
    const char* font;
    bool unknown;
  };
  const Case cases[] = {
      {"en", 0, "en", "fonts/Lora-BoldItalic.ttf", false},
      {"fr", 2, "fr", "fonts/Franc.ttf", false},
      {"de", 4, "gr", "fonts/ger.ttf", false},
      {"es", 5, "es", "fonts/spain.ttf", false},
      {"ru", 7, "ru", "fonts/rus.ttf", false},
      {"ja", 9, "jp", "fonts/jp.ttf", false},
      {"de-AT", 4, "gr", "fonts/ger.ttf", false},
      {"DE", 4, "gr", "fonts/ger.ttf", false},
      {"zh", 0, "en", "fonts/Lora-BoldItalic.ttf", true},
      {"vi", 0, "en", "fonts/Lora-BoldItalic.ttf", true},  // offered in the panels, never detected
      {"id", 0, "en", "fonts/Lora-BoldItalic.ttf", true},
      {"pt_BR", 0, "en", "fonts/Lora-BoldItalic.ttf", true},
      {"", 0, "en", "fonts/Lora-BoldItalic.ttf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    freshRun(c.device);
    EXPECT_EQ(manager().textForKey("lang"), c.file);
    EXPECT_EQ(manager().fontPath(), c.font);
    EXPECT_EQ(storedLanguage(), c.id);
    EXPECT_EQ(timesLogged(kUnknown), c.unknown ? 1u : 0u);
    EXPECT_EQ(timesLogged(kParseError), 0u);
  }
}

// The device says German throughout, so a bad stored id that fell back to the device would show as
// 4; the expected 0 proves that it goes straight to English. The bad id is also overwritten: a
// stored 3 reads 0 afterwards.
TEST_F(LanguagesTest, StoredChoiceWinsOverTheDeviceAndUnknownIdsBecomeEnglish) {
  struct Case {
    int stored;
    int id;
    const char* file;
    bool unknown;
  };
  const Case cases[] = {
      {0, 0, "en", false},   {2, 2, "fr", false}, {9, 9, "jp", false}, {20, 20, "vn", false},
      {21, 21, "id", false}, {3, 0, "en", true},  {-7, 0, "en", true}, {1000, 0, "en", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    freshRun("de");
    // Has to come before the first manager() call, which reads the stored id when it creates the
    // instance.
    store_->setInt("lcase", c.stored);
    EXPECT_EQ(manager().textForKey("lang"), c.file);
    EXPECT_EQ(storedLanguage(), c.id);
    EXPECT_EQ(timesLogged(kUnknown), c.unknown ? 1u : 0u);
  }
}

TEST_F(LanguagesTest, SetLanguageSwitchesFileFontShapingAndStoredId) {
  struct Case {
    int id;
    int stored;
    const char* file;
    const char* font;
    const char* flag;
    const char* script;
  };
  const Case cases[] = {
      {0, 0, "en", "fonts/Lora-BoldItalic.ttf", "language/langimg/eng.jpg", "Latn"},
      {2, 2, "fr", "fonts/Franc.ttf", "language/langimg/fra.jpg", "Latn"},
      {4, 4, "gr", "fonts/ger.ttf", "language/langimg/ger.jpg", "Latn"},
      {5, 5, "es", "fonts/spain.ttf", "language/langimg/es.jpg", "Latn"},
      {7, 7, "ru", "fonts/rus.ttf", "language/langimg/rus.jpg", "Cyrl"},
      {9, 9, "jp", "fonts/jp.ttf", "language/langimg/jp.jpg", "Jpan"},
      {20, 20, "vn", "fonts/Lora-BoldItalic.ttf", "language/langimg/vn.jpg", "Latn"},
      {21, 21, "id", "fonts/Hindindi.ttf", "language/langimg/hindi.jpg", "Deva"},
      {1, 0, "en", "fonts/Lora-BoldItalic.ttf", "language/langimg/eng.jpg", "Latn"},
      {-1, 0, "en", "fonts/Lora-BoldItalic.ttf", "language/langimg/eng.jpg", "Latn"},
      {99, 0, "en", "fonts/Lora-BoldItalic.ttf", "language/langimg/eng.jpg", "Latn"},
  };
  store_->setInt("lcase", 7);  // start from a non-English table so that a switch to English shows
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // All rows share one instance and one log, so without this the warnings for ids 1, -1 and 99
    // would add up.
    LogCapture::clear();
    manager().setLanguage(c.id);
    EXPECT_EQ(manager().textForKey("lang"), c.file);
    EXPECT_EQ(manager().fontPath(), c.font);
    // Asked with the id as given, not the stored one: flagPicture() has its own fallback to the
    // English flag for an unknown id.
    EXPECT_EQ(manager().flagPicture(c.id), c.flag);
    EXPECT_EQ(engine::FontCache::shared().shaping(c.font).script, c.script);
    EXPECT_EQ(storedLanguage(), c.stored);
    // The stored id differs from the requested one exactly in the rows where English stands in for
    // an unknown id.
    EXPECT_EQ(timesLogged(kUnknown), c.stored == c.id ? 0u : 1u);
  }
}

TEST_F(LanguagesTest, LookupMatchesWholeMemberNamesInFileOrder) {
  struct Case {
    std::string key;
    std::string text;
  };
  // A row whose text equals its key expects the lookup to fail. The key with a zero byte is built
  // with its length, 3 + 1 + 3 = 7, because a plain C string would end at "nul", which is a
  // different key in the last rows.
  const Case cases[] = {
      {"up", "Up"},
      {"upgrade", "Upgrade"},
      {"u", "u"},      // a prefix of a name is not that name
      {"upg", "upg"},  // nor is a prefix of a longer name
      {"upgrades", "upgrades"},
      {"UP", "UP"},
      {"dup", "first"},  // duplicate names: the first in the file wins
      {"flag", "flag"},  // the first "flag" is not a string, so a later text for it is not used
      {"count", "count"},
      {"nested", "nested"},
      {"nothing", "nothing"},
      {"list", "list"},
      {"späť", "back"},
      {std::string("nul\0key", 7), "with nul"},
      {"nul", "nul"},
      {"", "empty key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(manager().textForKey(c.key), c.text);
  }
  EXPECT_EQ(timesLogged(kParseError), 0u);
}

// A key that is absent and a key whose value is not a string get different messages, but both
// return the key.
TEST_F(LanguagesTest, KeyWithoutTextIsReportedOncePerKey) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(manager().textForKey("nope"), "nope");
    EXPECT_EQ(manager().textForKey("count"), "count");
  }
  EXPECT_EQ(manager().textForKey("nada"), "nada");
  EXPECT_EQ(timesLogged("Language key missing: nope"), 1u);
  EXPECT_EQ(timesLogged("Language key missing: nada"), 1u);
  EXPECT_EQ(timesLogged("Language key has no text: count"), 1u);
  // Seven lookups over three distinct keys leave three lines, so nothing else was logged either.
  EXPECT_EQ(LogCapture::messages().size(), 3u);

  // A newly loaded table reports its own gaps.
  manager().setLanguage(4);
  EXPECT_EQ(manager().textForKey("nope"), "nope");
  EXPECT_EQ(timesLogged("Language key missing: nope"), 2u);
}

// A file that fails to load must not leave the table of the language before it in use. The German
// table is loaded first because its "up in gr" would give away such a leftover.
TEST_F(LanguagesTest, UnparsableFileMakesEveryLookupReturnItsKey) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"unterminated object", "{\"up\": \"x\""},
      {"trailing comma", "{\"up\": \"x\",}"},
      {"single quotes", "{'up': 'x'}"},
      {"comment", "{\"up\": \"x\" /* note */}"},
      {"not a number", "{\"up\": NaN}"},
      {"bare word", "{\"up\": x}"},
      {"text after the object", "{\"up\": \"x\"} {}"},
      {"control character in a string", "{\"up\": \"a\tb\"}"},
      {"array root", "[\"up\", \"x\"]"},
      {"string root", "\"up\""},
      {"number root", "42"},
      {"null root", "null"},
      {"100000 open brackets", std::string(100000, '[')},
      {"100000 balanced brackets", nested(100000)},
      {"100000 nested objects",
       [] {
         std::string text;
         // Each round opens one object, so 100000 closing braces after the 1 make the JSON
         // complete, and only its depth is left to refuse it. The 65-level case works the same
         // way: the root object plus nested(64) is one level past the limit.
         for (int i = 0; i < 100000; ++i) text += "{\"a\":";
         return text + "1" + std::string(100000, '}');
       }()},
      {"65 levels", "{\"up\": \"x\", \"deep\": " + nested(64) + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    overrideFile("en.json", c.text);
    manager().setLanguage(4);
    ASSERT_EQ(manager().textForKey("up"), "up in gr");
    // The first manager() call had already chosen English from the device, with the broken file in
    // place; clearing here leaves only what the switch back to English reports.
    LogCapture::clear();

    manager().setLanguage(0);
    // One failed load logs this general message twice, besides the single line with the file and
    // the reason counted below.
    EXPECT_EQ(timesLogged(kParseError), 2u);
    const std::vector<std::string> lines = LogCapture::messages();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                              return line.starts_with("The language file language/en.json cannot be used: ");
                            }),
              1)
        << "one line names the file and the reason";
    EXPECT_EQ(manager().textForKey("up"), "up");  // the German table is kept but not used
    EXPECT_EQ(manager().textForKey("lang"), "lang");
    // While no table is usable, lookups return keys without reporting each one as missing; the
    // load error has already said why.
    EXPECT_EQ(timesLogged("Language key missing: up"), 0u);
    // The language choice itself stands even though its texts are unusable: font and stored id are
    // already English.
    EXPECT_EQ(manager().fontPath(), "fonts/Lora-BoldItalic.ttf");
    EXPECT_EQ(storedLanguage(), 0);

    manager().setLanguage(4);  // a good file afterwards is used again
    EXPECT_EQ(manager().textForKey("up"), "up in gr");
  }
}

// Needs no fixture: the label is made by a static call that takes the id, whatever language is
// current. An unknown id gives the English name.
TEST(LanguageNames, EachIsWrittenInItsOwnFontAndScript) {
  struct Case {
    int id;
    const char* name;
    const char* font;
    const char* script;
  };
  const Case cases[] = {{0, "English", "fonts/Lora-BoldItalic.ttf", "Latn"},
                        {7, "Русский", "fonts/rus.ttf", "Cyrl"},
                        {9, "日本語", "fonts/jp.ttf", "Jpan"},
                        {21, "हिन्दी", "fonts/Hindindi.ttf", "Deva"},
                        {99, "English", "fonts/Lora-BoldItalic.ttf", "Latn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto label = Languages::ownNameLabel(c.id, 17);
    EXPECT_EQ(label->text(), c.name);
    EXPECT_EQ(label->fontPath(), c.font);
    EXPECT_EQ(label->shaping().script, c.script);
  }
}

// The result is the index of the form to use. Russian goes by the last digits: 21 and 101 take
// form 0, 22 takes form 1, but 11, 12 and 111 take form 2, and -3 counts like 3. French and Hindi
// put 0 with 1, Japanese and Vietnamese have a single form, and an unknown id counts as English
// does.
TEST(PluralForms, EachLanguageCountsByItsOwnRule) {
  struct Case {
    int language;
    long long count;
    int form;
  };
  const Case cases[] = {
      {0, 1, 0},   {0, 0, 1},  {0, 2, 1},  {0, 21, 1}, {4, 1, 0},  {5, 11, 1}, {99, 1, 0}, {2, 0, 0},
      {2, 1, 0},   {2, 2, 1},  {21, 0, 0}, {21, 1, 0}, {21, 5, 1}, {7, 1, 0},  {7, 21, 0}, {7, 101, 0},
      {7, 11, 2},  {7, 2, 1},  {7, 4, 1},  {7, 22, 1}, {7, 12, 2}, {7, 14, 2}, {7, 5, 2},  {7, 0, 2},
      {7, 111, 2}, {7, -3, 1}, {9, 1, 0},  {9, 7, 0},  {20, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", " << c.count);
    EXPECT_EQ(pluralForm(c.language, c.count), c.form);
  }
}

// Forms are separated by "|" and picked by the plural rule, then every "%d" becomes the count.
// Russian 25 asks for form 2; with only two forms in the file, the last one, index 1, gives "25
// катаны".
TEST_F(LanguagesTest, CountedTextTakesTheFormOfItsCount) {
  struct Case {
    const char* file;
    int language;
    const char* forms;
    long long count;
    const char* text;
  };
  const Case cases[] = {
      {"en.json", 0, "Lost %d katana|Lost %d katanas", 1, "Lost 1 katana"},
      {"en.json", 0, "Lost %d katana|Lost %d katanas", 3, "Lost 3 katanas"},
      {"fr.json", 2, "%d katana perdu|%d katanas perdus", 0, "0 katana perdu"},
      {"ru.json", 7, "%d катана|%d катаны|%d катан", 22, "22 катаны"},
      {"ru.json", 7, "%d катана|%d катаны|%d катан", 25, "25 катан"},
      {"jp.json", 9, "刀を%d本失った", 4, "刀を4本失った"},
      // A file with too few forms uses its last; a form without "%d" is shown as it is.
      {"ru.json", 7, "%d катана|%d катаны", 25, "25 катаны"},
      {"en.json", 0, "Best: day %d", 120, "Best: day 120"},
      {"en.json", 0, "No katana lost|Lost some", 2, "Lost some"},
      {"en.json", 0, "%d/%d", 7, "7/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forms << ", " << c.count);
    freshRun();
    overrideFile(c.file, std::string("{\"counted\": \"") + c.forms + "\"}");
    manager().setLanguage(c.language);
    EXPECT_EQ(manager().countedTextForKey("counted", c.count), c.text);
  }
  // A missing key still shows its count, after the key and a space.
  EXPECT_EQ(manager().countedTextForKey("missing", 2), "missing 2");
}

TEST_F(LanguagesTest, WellFormedVariantsLoad) {
  struct Case {
    const char* name;
    std::string text;
    const char* up;
  };
  const Case cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF{\"up\": \"bom\"}", "bom"},
      {"surrounding white space", " \n\t{\"up\": \"spaced\"}\r\n ", "spaced"},
      {"escapes", "{\"\\u0075p\": \"line\\nbreak \\u00e9\"}", "line\nbreak \xC3\xA9"},
      {"empty object", "{}", "up"},
      {"64 levels", "{\"up\": \"deep\", \"deep\": " + nested(63) + "}", "deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    overrideFile("en.json", c.text);
    EXPECT_EQ(manager().textForKey("up"), c.up);
    // The empty object returns the key just as a failed load would; only the absence of this
    // message shows that it loaded.
    EXPECT_EQ(timesLogged(kParseError), 0u);
  }
}

// The cap itself is still allowed and one byte more is not. Each text is valid JSON, so size alone
// decides.
TEST_F(LanguagesTest, FileAboveTheSizeCapIsRefused) {
  const std::size_t cap = Languages::kMaxFileBytes;
  struct Case {
    std::size_t size;
    bool loads;
  };
  const Case cases[] = {{cap - 64, true}, {cap, true}, {cap + 1, false}, {3 * cap, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    freshRun();
    const std::string head = "{\"up\": \"big\", \"pad\": \"";
    const std::string tail = "\"}";
    // The padding takes what head and tail leave: 22 and 2 bytes, so size - 24 letters make a file
    // of exactly c.size bytes.
    overrideFile("en.json", head + std::string(c.size - head.size() - tail.size(), 'x') + tail);
    EXPECT_EQ(manager().textForKey("up"), c.loads ? "big" : "up");
    EXPECT_EQ(timesLogged(kParseError), c.loads ? 0u : 2u);
  }
}

TEST_F(LanguagesTest, MissingFileIsAParseFailure) {
  // The scratch directory has an empty language folder, so no file is found. The reader must be
  // swapped before the first manager() call, which loads from it.
  assets_ = engine::AssetReader({scratch_.string()});
  EXPECT_EQ(manager().textForKey("up"), "up");
  EXPECT_EQ(timesLogged(kParseError), 2u);
  EXPECT_EQ(storedLanguage(), 0);
}

TEST_F(LanguagesTest, RunWithoutServicesFallsBackToKeys) {
  // Takes away store, assets and device before the instance exists. With no device to ask, the
  // choice is English with one warning, and with no assets the load fails as for a missing file;
  // the font path does not depend on either.
  engine::Context::install({});
  EXPECT_EQ(manager().textForKey("up"), "up");
  EXPECT_EQ(manager().fontPath(), "fonts/Lora-BoldItalic.ttf");
  EXPECT_EQ(timesLogged(kUnknown), 1u);
  EXPECT_EQ(timesLogged(kParseError), 2u);
}

// Only a new set of run objects brings a new choice; a device language changed in the middle of a
// run is not noticed.
TEST_F(LanguagesTest, SelectionRunsOnceWhenTheInstanceIsCreated) {
  Languages* first = &Languages::current();
  device_.setLanguage("de");
  EXPECT_EQ(&Languages::current(), first);
  EXPECT_EQ(first->textForKey("lang"), "en");
}

TEST_F(LanguagesTest, CheckNamesWhyATextIsRefused) {
  struct Case {
    std::string text;
    const char* reason;  // a part of the reason; empty when the text is good
  };
  // The order of the checks shows in the reasons: unclosed brackets are refused for depth before
  // their missing end is reached, and a text of spaces one byte too long for its size, not for
  // being empty. Offset 7 counts from zero and is the closing brace where a value should stand.
  const Case cases[] = {
      {"{\"up\": \"x\"}", ""},
      {std::string(100000, '['), "nested deeper than 64"},
      {"[]", "root is not an object"},
      {"{\"up\": }", "offset 7"},
      {std::string(Languages::kMaxFileBytes + 1, ' '), "larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    std::string reason = Languages::checkLanguageText(c.text);
    // An empty reason needs its own comparison, because find("") succeeds in any string and would
    // let every refusal pass.
    if (*c.reason == '\0')
      EXPECT_EQ(reason, "");
    else
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

}  // namespace
