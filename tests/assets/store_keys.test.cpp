// Every fixed save key is spelt once, in the store-keys header: a literal key anywhere else in the game
// would read or write beside the header's type and default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which the caller has to tell apart from a
// real result.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kKeysHeader = fs::path("game") / "save" / "StoreKeys.h";

// Collects the quoted names from the header text with a pattern that accepts two spellings:
// Key{"name", at the end of a type name, or a bare {"name", 0}. The name lands in group 1 or group
// 2 accordingly.
std::set<std::string> keyNames() {
  const std::string header = readAll(fs::path(TG_SOURCE_DIR) / kKeysHeader);
  static const std::regex key(R"re(Key\{"([^"]+)",|\{"([^"]+)", 0\})re");
  std::set<std::string> names;
  for (std::sregex_iterator it(header.begin(), header.end(), key), end; it != end; ++it)
    names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  return names;
}

TEST(StoreKeys, NoGameSourceSpellsAKeyOutsideTheKeysHeader) {
  const std::set<std::string> names = keyNames();
  // With an unreadable header the set would be empty and the search below would pass without
  // checking a thing; one known key proves that names were found.
  ASSERT_TRUE(names.count("kcoin")) << "the keys header could not be read";
  const fs::path root(TG_SOURCE_DIR);
  static const std::regex literal(R"re("([^"\\\n]*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const fs::path relative = fs::relative(entry.path(), root);
    if (relative == kKeysHeader) continue;
    std::istringstream lines(readAll(entry.path()));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      // Drops a trailing line comment, so a key may be mentioned there. Without "//" find returns
      // npos and the whole line is kept.
      const auto code = line.substr(0, line.find("//"));
      // The quoted path of an include is not a key.
      if (code.find("#include") != std::string::npos) continue;
      // Compares whole literals, so a longer text that merely contains a key name passes.
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
        EXPECT_FALSE(names.count((*it)[1].str()))
            << relative.generic_string() << ":" << number << " spells the key \"" << (*it)[1].str() << "\"";
    }
  }
}

}  // namespace
