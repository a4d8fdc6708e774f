/*
 * Checks that a store can be exported to a JSON file and imported again without losing a key, a
 * type or a bit of a number. An import is expected to judge the whole file first, then back the
 * store up and replace its contents; a refused one leaves both the values and the backups as they
 * were. The export tests cover values that cannot be written and targets that are not regular
 * files. Each test works in its own TempFolder, with stores either in files there or in memory.
 */
#include "engine/store/save_transfer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/store/store.h"
#include "engine/store/store_backup.h"
#include "store_test_support.h"

namespace engine {
namespace {

using store_testing::TempFolder;

namespace fs = std::filesystem;
using Values = std::map<std::string, StoredValue>;

void writeText(const std::string& file, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before an import opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Each value is built with the exact type it should keep, because that type selects the variant's
// alternative: 3.0 must come back as a double, not as the integer 3. The string with a NUL gives
// its length, as it would otherwise end after the first letter. NaN is left out, since it would
// make the maps compare unequal.
const Values kEveryType = {
    {"kcoin", std::int32_t{5}},
    {"intMin", std::numeric_limits<std::int32_t>::min()},
    {"intMax", std::numeric_limits<std::int32_t>::max()},
    {"LastLogin", 1700000000.123456789},
    {"tenth", 0.1},
    {"tiny", 5e-324},
    {"infinite", -std::numeric_limits<double>::infinity()},
    {"wholeDouble", 3.0},
    {"kTextDame", true},
    {"kisCb", false},
    {"empty", std::string()},
    {"quoted", std::string("say \"hi\"\\ \n\t|")},
    {"withNul", std::string("a\0b", 3)},
    {"unicode", std::string("\xe5\x88\x80")},
};

TEST(SaveTransfer, ExportThenImportGivesBackEveryKeyAndType) {
  TempFolder folder{"tg-transfer"};
  const std::string exported = folder.file("save.json");
  std::string error;
  {
    auto source = Store::open(folder.file("source.db"));
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->replaceAll(kEveryType));
    // NaN is added separately, after replaceAll has put the other values in.
    source->setDouble("nan", std::nan(""));
    ASSERT_TRUE(exportSave(*source, exported, error)) << error;
  }
  const std::string target = folder.file("target.db");
  auto store = Store::open(target);
  ASSERT_TRUE(store);
  // This key is not in the export, so the final comparison fails if an import merges with the old
  // contents instead of replacing them.
  store->setInt("stale", 1);
  const std::size_t backupsBefore = listBackups(target).size();

  ASSERT_TRUE(importSave(*store, exported, error)) << error;
  EXPECT_EQ(listBackups(target).size(), backupsBefore + 1) << "import backs the store up first";
  // Closing and reopening the store makes the values come from its file and not from memory.
  store.reset();
  store = Store::open(target);
  Values read = store->snapshot();
  ASSERT_TRUE(read.count("nan"));
  EXPECT_TRUE(std::isnan(std::get<double>(read["nan"])));
  // NaN differs even from itself, so it is checked with isnan and removed before the maps are
  // compared.
  read.erase("nan");
  EXPECT_EQ(read, kEveryType);
}

TEST(SaveTransfer, WhatAnExportWritesAnImportReadsHoweverLarge) {
  TempFolder folder{"tg-transfer"};
  auto source = Store::inMemory();
  // This is 9 * 1,048,576 = 9,437,184 characters in a single value, so the exported file is larger
  // still.
  source->setString("kListID", std::string(9u << 20, 'K'));  // beyond what imports once took
  source->setInt("kcoin", 3);
  std::string error;
  ASSERT_TRUE(exportSave(*source, folder.file("big.json"), error)) << error;
  auto target = Store::inMemory();
  ASSERT_TRUE(importSave(*target, folder.file("big.json"), error)) << error;
  EXPECT_EQ(target->snapshot(), source->snapshot());
}

TEST(SaveTransfer, ImportRefusesWhatIsNotAnExportAndLeavesTheStoreUntouched) {
  // The start of a valid export up to its values. Most cases complete it in one wrong way, so that
  // the fault named is the only reason to refuse the text.
  const std::string good = R"({"format":"tamahagane-save","version":1,"values":)";
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The integers go one past each end of the 32-bit range. The two deeply nested texts would
  // exhaust the stack of a parser that recursed without a limit. A repeated key is refused, where
  // many JSON readers would silently keep one of the two values.
  const Case cases[] = {
      {"not JSON", "kcoin=5", "not valid JSON"},
      {"cut short", good + R"({"kcoin":{"type":"int",)", "not valid JSON"},
      {"trailing text", good + "{}} {}", "not valid JSON"},
      {"invalid UTF-8", good + "{\"k\":{\"type\":\"string\",\"value\":\"\xff\xfe\"}}}", "not valid JSON"},
      {"nested too deep for a stack", std::string(200000, '['), "not valid JSON"},
      {"an array", "[1,2]", "not a Tamahagane save export"},
      {"wrong marker", R"({"format":"other-game","version":1,"values":{}})", "not a Tamahagane save export"},
      {"no values", R"({"format":"tamahagane-save","version":1})", "not a Tamahagane save export"},
      {"extra member", good + R"({},"cheat":true})", "not a Tamahagane save export"},
      {"later version", R"({"format":"tamahagane-save","version":2,"values":{}})", "version"},
      {"values not an object", good + "[]}", "no object of values"},
      {"int as text", good + R"({"kcoin":{"type":"int","value":"5"}}})", "key \"kcoin\" is not an integer"},
      {"int as fraction", good + R"({"kcoin":{"type":"int","value":5.5}}})",
       "key \"kcoin\" is not an integer"},
      {"int above 32 bits", good + R"({"kcoin":{"type":"int","value":2147483648}}})", "out of the 32-bit"},
      {"int below 32 bits", good + R"({"kcoin":{"type":"int","value":-2147483649}}})", "out of the 32-bit"},
      {"bool as number", good + R"({"kisCb":{"type":"bool","value":1}}})", "does not hold a bool"},
      {"double as text", good + R"({"LastLogin":{"type":"double","value":"1"}}})", "does not hold a double"},
      {"string as number", good + R"({"kListID":{"type":"string","value":3}}})", "does not hold a string"},
      {"unknown type", good + R"({"x":{"type":"float","value":1}}})", "unknown type \"float\""},
      {"entry with extra member", good + R"({"x":{"type":"int","value":1,"also":2}}})", "exactly"},
      {"entry not an object", good + R"({"x":5}})", "exactly"},
      {"duplicate key", good + R"({"x":{"type":"int","value":1},"x":{"type":"int","value":2}}})",
       "appears twice"},
      {"double above range", good + R"({"d":{"type":"double","value":1e400}}})", "not valid JSON"},
      {"double below range", good + R"({"d":{"type":"double","value":1e-400}}})", "out of a double's range"},
      {"version as text", R"({"format":"tamahagane-save","version":"1","values":{}})", "version"},
      {"objects nested deep", good + std::string(100000, '{'), "not valid JSON"},
  };
  TempFolder folder{"tg-transfer"};
  const std::string path = folder.file("save.db");
  auto store = Store::open(path);
  ASSERT_TRUE(store);
  store->setInt("kcoin", 77);
  const Values before = store->snapshot();
  // Counted after the store was set up, so that any backup made by a refused import shows as a
  // difference.
  const std::size_t backups = listBackups(path).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.file("import.json");
    writeText(file, c.text);
    std::string error;
    EXPECT_FALSE(importSave(*store, file, error));
    // The reason is matched as part of the message, which ensures that the text was refused for
    // its intended fault and not for another.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(store->snapshot(), before);
  }
  std::string error;
  // Made sparse: the cap is large.
  writeText(folder.file("large.json"), good + "{}}");
  // The file is extended to one byte over the limit without writing the data, so the refusal has
  // to come from its size.
  fs::resize_file(folder.file("large.json"), kMaxSaveFileBytes + 1);
  EXPECT_FALSE(importSave(*store, folder.file("large.json"), error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_FALSE(importSave(*store, folder.file("missing.json"), error));
  EXPECT_NE(error.find("not a readable file"), std::string::npos) << error;
  EXPECT_EQ(listBackups(path).size(), backups) << "a refused import touches nothing";
  store.reset();
  // The store is opened afresh to show that the file, too, still holds the old values.
  EXPECT_EQ(Store::open(path)->snapshot(), before);
}

TEST(SaveTransfer, ImportConvertsEachNumberExactlyFromItsText) {
  struct Case {
    const char* text;
    StoredValue value;
  };
  // Zero written with an exponent is a real zero and must be accepted, unlike 1e-400 in the test
  // above, which only becomes zero by underflow. A number without a fraction, such as 12, is still
  // read as a double when its type says so.
  const Case cases[] = {
      {"0e83", 0.0},
      {"0.000e-5", 0.0},
      {"-0.0", -0.0},
      {"1700000000.123456789", 1700000000.123456789},
      {"0.1", 0.1},
      {"5e-324", 5e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"12", 12.0},
  };
  TempFolder folder{"tg-transfer"};
  auto store = Store::inMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = folder.file("import.json");
    writeText(
        file,
        std::string(R"({"format":"tamahagane-save","version":1,"values":{"d":{"type":"double","value":)") +
            c.text + "}}}");
    std::string error;
    ASSERT_TRUE(importSave(*store, file, error)) << error;
    // The fallback 99 matches none of the cases, so a missing key cannot pass for a value that was
    // read.
    const double read = store->getDouble("d", 99);
    // The bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&read, &std::get<double>(c.value), sizeof read), 0) << read;
  }
}

TEST(SaveTransfer, ExportReportsWhatItCannotWrite) {
  TempFolder folder{"tg-transfer"};
  auto store = Store::inMemory();
  // The byte 0xff never occurs in UTF-8, so this value has no JSON form. The error must name the
  // key that holds it, and no file may be left behind.
  store->setString("kListID", "\xff not UTF-8");
  std::string error;
  EXPECT_FALSE(exportSave(*store, folder.file("save.json"), error));
  EXPECT_NE(error.find("kListID"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder.file("save.json")));

  store->setString("kListID", "Kt1");
  // Cleared so that the next check sees the message of the second export alone.
  error.clear();
  EXPECT_FALSE(exportSave(*store, folder.file("no-such-folder/save.json"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(SaveTransfer, ExportRefusesATargetThatIsNotARegularFile) {
  TempFolder folder{"tg-transfer"};
  auto store = Store::inMemory();
  store->setInt("kcoin", 5);
  writeText(folder.file("elsewhere.json"), "keep me");
  fs::create_symlink(folder.file("elsewhere.json"), folder.file("link.json"));
  // Opening a FIFO for writing normally blocks until a reader appears, so an export that opened
  // its target before checking the type would hang here.
  ASSERT_EQ(::mkfifo(folder.file("fifo.json").c_str(), 0600), 0);
  fs::create_directory(folder.file("folder.json"));
  for (const char* name : {"link.json", "fifo.json", "folder.json"}) {
    SCOPED_TRACE(name);
    // symlink_status looks at the link itself; plain status would follow it and report the regular
    // file at its end.
    const fs::file_status before = fs::symlink_status(folder.file(name));
    std::string error;
    EXPECT_FALSE(exportSave(*store, folder.file(name), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(folder.file(name)).type(), before.type()) << "the target is left as it was";
  }
  std::ifstream kept(folder.file("elsewhere.json"));
  // The text behind the link must be intact as well, since writing through the link would change
  // it without changing the link's type.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");

  // A stale partial file that is a link is replaced, not written through.
  fs::create_symlink(folder.file("elsewhere.json"), folder.file("save.json.part"));
  std::string error;
  EXPECT_TRUE(exportSave(*store, folder.file("save.json"), error)) << error;
  std::ifstream still(folder.file("elsewhere.json"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "keep me");
  // The finished export must be a file of its own and not the link that stood at the partial name.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.file("save.json"))));
}

}  // namespace
}  // namespace engine
