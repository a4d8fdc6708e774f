/*
 * Checks how a save moves from the old doubled folder to the new one, on real files in a temporary
 * folder made for each test. The first test goes through saveFilePath and the environment; the
 * others call moveOldSave directly with both folders.
 */
#include "platform/host/save_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/host/application.h"

namespace fs = std::filesystem;

namespace {

class SaveLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs this writable buffer, which
    // then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tg-save-location-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    oldFolder_ = scratch_ / "Tamahagane" / "Tamahagane";
    newFolder_ = scratch_ / "tamahagane";
  }
  void TearDown() override { fs::remove_all(scratch_); }
  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // code under test looks for it.
    std::ofstream(file) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path scratch_, oldFolder_, newFolder_;
};

TEST_F(SaveLocation, TheDefaultSaveComesFromTheOldDoubledFolderWithItsJournalAndBackups) {
  write(oldFolder_ / "save.db", "old save");
  write(oldFolder_ / "save.db-wal", "journal");
  write(oldFolder_ / "backups" / "save-1.db", "backup");
  const char* previous = getenv("TAMAHAGANE_SAVE");
  // Copied because the text getenv points to may not survive the environment changes below.
  // Afterwards the pointer is tested for null but not read, so a variable that was unset stays
  // unset.
  std::string kept = previous ? previous : "";
  unsetenv("TAMAHAGANE_SAVE");
  // Makes the scratch folder the data home, so the default path is worked out there and not in the
  // user's own save folder.
  setenv("XDG_DATA_HOME", scratch_.c_str(), 1);
  std::string path = host::saveFilePath();
  unsetenv("XDG_DATA_HOME");
  if (previous) setenv("TAMAHAGANE_SAVE", kept.c_str(), 1);

  EXPECT_EQ(fs::path(path), newFolder_ / "save.db");
  EXPECT_EQ(read(newFolder_ / "save.db"), "old save");
  EXPECT_EQ(read(newFolder_ / "save.db-wal"), "journal");
  EXPECT_EQ(read(newFolder_ / "backups" / "save-1.db"), "backup");
  // The outer folder must go too, not just the inner one that held the save.
  EXPECT_FALSE(fs::exists(scratch_ / "Tamahagane"));
}

TEST_F(SaveLocation, ASaveInTheNewFolderIsNeverReplacedByTheOldOne) {
  write(oldFolder_ / "save.db", "old save");
  write(newFolder_ / "save.db", "new save");
  EXPECT_EQ(host::moveOldSave(oldFolder_, newFolder_), "");
  EXPECT_EQ(read(newFolder_ / "save.db"), "new save");
  EXPECT_EQ(read(oldFolder_ / "save.db"), "old save");
}

TEST_F(SaveLocation, NothingMovesWithoutAnOldSave) {
  write(oldFolder_ / "notes.txt", "not a save");
  EXPECT_EQ(host::moveOldSave(oldFolder_, newFolder_), "");
  EXPECT_TRUE(fs::exists(oldFolder_ / "notes.txt"));
  // Appending an empty path adds a trailing separator; the old folder must still be found beside
  // the new one, not inside it.
  EXPECT_EQ(host::oldSaveFolderBeside(newFolder_ / ""), oldFolder_);
}

}  // namespace
