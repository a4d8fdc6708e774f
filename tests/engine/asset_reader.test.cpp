/*
 * Checks which files AssetReader agrees to read, using real folders and symbolic links in a
 * temporary tree. The fixture registers two search folders, the first taking precedence, and
 * leaves a third unregistered as the place that paths and links try to reach. Each test writes
 * files, makes links and reads by relative path. A refused path and a missing file both come back
 * as nullopt.
 */
#include "engine/assets/asset_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Two asset folders and, beside them, a folder the game must never read from.
struct AssetFolders : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's files. It must
  // be declared before the folders below, which are built from it.
  fs::path root = fs::path(::testing::TempDir()) / ("tg_assets_" + std::to_string(::getpid()));
  fs::path first = root / "first", second = root / "second", outside = root / "outside";
  AssetReader assets;

  void SetUp() override {
    for (const fs::path& folder : {first / "img", second / "img", outside / "img"})
      fs::create_directories(folder);
    assets.addSearchPath(first.string());
    assets.addSearchPath(second.string());
    // Swallows the log lines of the reads. The sink outlives the fixture unless TearDown clears
    // it.
    setLogSink([](LogLevel, std::string_view, std::string_view) {});
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read. The parent folder must already exist, since the stream does not create it.
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(AssetFolders, ResolvesInsideItsFoldersAndRefusesWhatLeadsOut) {
  write(first / "img" / "own.png", "first");
  write(second / "img" / "shared.png", "second");
  write(outside / "secret.txt", "secret");
  write(outside / "img" / "shared.png", "outside");
  fs::create_symlink(first / "img" / "own.png", first / "img" / "alias.png");
  fs::create_symlink(outside / "secret.txt", first / "img" / "escape.png");
  fs::create_symlink(outside / "img", first / "linked");
  // A relative link target counts from the link's own folder: two steps up from first/img is the
  // root, and from there it enters the outside folder.
  fs::create_symlink("../../outside/img/shared.png", first / "img" / "shared.png");

  struct Case {
    const char* path;
    const char* text;  // nullptr: refused
  } cases[] = {
      {"img/own.png", "first"},           {"img/alias.png", "first"},  // a link that stays inside
      {"img/escape.png", nullptr},                                     // a link to a file outside
      {"linked/shared.png", nullptr},                                  // a linked folder outside
      {"img/shared.png", "second"},  // refused in the first folder, found in the second
      {"../outside/secret.txt", nullptr}, {"img/../../outside/secret.txt", nullptr},
      {"/etc/passwd", nullptr},           {"img/missing.png", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<std::string> text = assets.readText(c.path);
    EXPECT_EQ(text.has_value(), c.text != nullptr);
    if (text && c.text) {
      EXPECT_EQ(*text, c.text);
    }
  }
}

// The shared folder is no search path. A link into it is followed because XDG_DATA_DIRS lists it,
// while the same kind of link into the outside folder stays refused.
TEST_F(AssetFolders, ALinkMayLeadIntoTheSystemsSharedDataOnly) {
  const fs::path shared = root / "share";
  write(outside / "private.ttf", "private");
  fs::create_directories(shared / "fonts");
  write(shared / "fonts" / "face.ttf", "system font");
  fs::create_symlink(shared / "fonts" / "face.ttf", first / "img" / "font.ttf");
  fs::create_symlink(outside / "private.ttf", first / "img" / "private.ttf");
  const char* before = std::getenv("XDG_DATA_DIRS");
  // A copy is needed because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_DIRS", ("relative/share:" + shared.string()).c_str(), 1);
  EXPECT_EQ(assets.readText("img/font.ttf"), "system font");
  EXPECT_EQ(assets.readText("img/private.ttf"), std::nullopt);
  before ? ::setenv("XDG_DATA_DIRS", saved.c_str(), 1) : ::unsetenv("XDG_DATA_DIRS");
}

// Here the search folder itself is the link, so files count as inside when they lie in the folder
// it leads to.
TEST_F(AssetFolders, AFolderThatIsItselfALinkStillServesItsOwnFiles) {
  write(outside / "img" / "bg.png", "linked folder");
  AssetReader linked;
  fs::create_symlink(outside, root / "link-to-outside");
  linked.addSearchPath((root / "link-to-outside").string());
  EXPECT_EQ(linked.readText("img/bg.png"), "linked folder");
}

// Found paths are kept, yet never hide a file made later or a folder put in front afterwards.
TEST_F(AssetFolders, KeptPathsFollowNewFilesAndNewFolders) {
  write(second / "img" / "bg.png", "second");
  EXPECT_EQ(assets.readText("img/bg.png"), "second");
  // This miss must not be remembered, or the file written next would stay hidden.
  EXPECT_EQ(assets.readText("img/late.png"), std::nullopt);

  write(first / "img" / "late.png", "made later");
  EXPECT_EQ(assets.readText("img/late.png"), "made later");

  fs::create_directories(root / "front" / "img");
  write(root / "front" / "img" / "bg.png", "front");
  assets.prependSearchPath((root / "front").string());
  EXPECT_EQ(assets.readText("img/bg.png"), "front");
}

}  // namespace
