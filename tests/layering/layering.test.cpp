// The layers of docs/architecture.md, checked on every include of the tree: a file includes its own
// folder and the folders below it, never one above, never a neighbour on its own level; the game
// reaches SDL, SQLite and Box2D only through the engine.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the top down; the folders of one level are neighbours and include none of each other.
const std::vector<std::vector<std::string_view>> kLevels = {
    {"platform"},
    {"game/app", "game/sim"},
    {"game/title", "game/dungeon", "game/mine", "game/tower"},
    {"game/rules"},
    {"game/services"},
    {"game/text"},
    {"game/save"},
    {"engine"},
};

// Libraries only the engine and the platform include.
constexpr std::array<std::string_view, 3> kWrappedLibraries = {"SDL", "sqlite3", "box2d/"};

// Where a path sits in kLevels: a smaller level is higher up. folder views a literal of that
// table, so it outlives the path it was found for.
struct Place {
  int level;
  std::string_view folder;
};

// Returns nothing for a path under none of the folders, such as "tests/game/Foo.test.cpp".
std::optional<Place> placeOf(std::string_view path) {
  std::optional<Place> best;
  for (int level = 0; level < static_cast<int>(kLevels.size()); ++level) {
    for (const std::string_view folder : kLevels[static_cast<std::size_t>(level)]) {
      // The slash must follow the folder's name directly, so "engine/core/node.cpp" is inside
      // "engine" but "engineer/a.h" would not be.
      const bool inside =
          path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/';
      // The longest folder wins. No folder of kLevels lies inside another at present; the rule
      // matters once a nested one is added.
      if (inside && (!best || folder.size() > best->folder.size())) best = Place{level, folder};
    }
  }
  return best;
}

// What is wrong with file including target (a quoted include when quoted, an angled one otherwise),
// or nothing when the include keeps to the layers.
std::optional<std::string> layeringFault(std::string_view file, std::string_view target, bool quoted) {
  const std::optional<Place> from = placeOf(file);
  // Files outside the layers, such as the tests, may include anything.
  if (!from) return std::nullopt;
  // Angled includes are judged by library name alone, and only for the game. Names are matched as
  // prefixes, so "SDL" also covers "SDL_image.h".
  if (!quoted) {
    if (!file.starts_with("game/")) return std::nullopt;
    for (const std::string_view library : kWrappedLibraries) {
      if (target.starts_with(library)) return "the game includes a library the engine wraps";
    }
    return std::nullopt;
  }
  const std::optional<Place> to = placeOf(target);
  // Subfolders count as their layer's folder: "game/dungeon/panels" may include
  // "game/dungeon/shared". A target with no place belongs to no layer and is let through.
  if (!to || to->folder == from->folder) return std::nullopt;
  // Levels grow downwards: game/rules is 3 and game/dungeon 2, so rules including dungeon is a
  // fault, while dungeon including rules passes both checks.
  if (to->level < from->level)
    return std::string("includes ") + std::string(to->folder) + ", a folder above its own";
  if (to->level == from->level)
    return std::string("includes ") + std::string(to->folder) + ", a neighbour of its own";
  return std::nullopt;
}

// One include and whether it must be a fault; which message it gives is not compared.
struct Case {
  const char* file;
  const char* target;
  bool quoted;
  bool fault;
};

// Checks the rule itself on made-up includes. Only the strings matter, so the paths need not
// exist.
TEST(Layering, AnIncludeUpwardsOrSidewaysIsAFault) {
  const Case cases[] = {
      {"game/dungeon/DungeonScene.cpp", "game/rules/KatanaRecords.h", true, false},
      {"game/dungeon/panels/ShopPanel.cpp", "game/dungeon/shared/DungeonShared.h", true, false},
      {"game/sim/WaveFight.cpp", "game/dungeon/DungeonScene.h", true, false},
      {"platform/desktop/main.cpp", "game/app/GameApp.h", true, false},
      {"game/save/StoreKeys.h", "engine/store/store.h", true, false},
      {"game/rules/Dice.cpp", "game/dungeon/DungeonScene.h", true, true},
      {"game/save/RecordList.cpp", "game/text/Languages.h", true, true},
      {"engine/core/node.cpp", "game/save/SaveStore.h", true, true},
      {"game/sim/Turn.cpp", "platform/run/simulation_run.h", true, true},
      {"game/tower/TowerScene.cpp", "game/dungeon/shared/DungeonShared.h", true, true},
      {"game/sim/Session.cpp", "game/app/ScreenList.h", true, true},
      {"game/mine/MineScene.cpp", "SDL.h", false, true},
      {"game/save/SaveStore.h", "sqlite3.h", false, true},
      {"game/tower/ContactRules.cpp", "box2d/b2_collision.h", false, true},
      {"engine/gfx/picture.cpp", "SDL_image.h", false, false},
      {"game/text/Languages.cpp", "rapidjson/document.h", false, false},
      {"tests/game/Foo.test.cpp", "game/dungeon/DungeonScene.h", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layeringFault(c.file, c.target, c.quoted).has_value(), c.fault)
        << c.file << " includes " << c.target;
  }
}

// Binary mode may leave a carriage return at a line's end, which the include pattern tolerates
// because it is not tied to the end. A file that cannot be opened gives no lines.
std::vector<std::string> lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// Applies layeringFault to the real sources and reports each fault with its file and line, going
// on after a failure so that one run shows them all.
TEST(Layering, NoFileOfTheTreeIncludesAboveItsLevel) {
  const fs::path root(TG_SOURCE_DIR);
  // Group 1 is the opening quote or bracket, which tells quoted from angled, and group 2 is the
  // path. The line must begin with the directive, apart from spaces, so an include behind "//" is
  // not matched.
  static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
  int scanned = 0;
  for (const std::string_view top : {"engine", "game", "platform"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      // placeOf expects a path from the root with forward slashes, which generic_string gives on
      // every platform.
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::vector<std::string> text = lines(entry.path());
      for (std::size_t number = 0; number < text.size(); ++number) {
        std::smatch match;
        if (!std::regex_search(text[number], match, include)) continue;
        const auto fault = layeringFault(file, match[2].str(), match[1].str() == "\"");
        EXPECT_FALSE(fault) << file << ":" << number + 1 << " " << fault.value_or("");
      }
      ++scanned;
    }
  }
  // Without this, a root whose folders hold no sources would pass with nothing checked.
  EXPECT_GT(scanned, 0) << "no source found under " << root;
}

}  // namespace
