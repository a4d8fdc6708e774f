/*
 * Takes the host application object through its life: created with a bridge, installed in the
 * shared engine context, replaced and destroyed. The save path comes from an environment variable,
 * so each case that creates an application sets it first, inside a scratch folder. The fixture
 * restores the variable and destroys an application that a case left behind.
 */
#include "platform/host/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/store/store.h"
#include "tests/support/log_capture.h"

namespace {

// Reports its own destruction, so a test can see the previous application object go.
class WatchedBridge final : public engine::HostBridge {
 public:
  // The flag belongs to the caller and must outlive the bridge, whose destructor writes to it.
  explicit WatchedBridge(bool& destroyed) : destroyed_(destroyed) {}
  ~WatchedBridge() override { destroyed_ = true; }
  void callStatic(const std::string&) override {}
  void openUrl(const std::string&) override {}

 private:
  bool& destroyed_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-host-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    const char* previous = getenv("TAMAHAGANE_SAVE");
    // Copied, because the setenv calls in the cases may invalidate the pointer getenv returned.
    if (previous) previousSave_ = previous;
    hadSave_ = previous != nullptr;
  }
  void TearDown() override {
    // Comes before the folder is removed, as the application's store may still have its file open
    // there.
    host::destroyApplication();
    if (hadSave_)
      setenv("TAMAHAGANE_SAVE", previousSave_.c_str(), 1);
    else
      unsetenv("TAMAHAGANE_SAVE");
    std::filesystem::remove_all(scratch_);
  }
  std::string savePath() const { return (scratch_ / "save.db").string(); }

  LogCapture log_;
  std::filesystem::path scratch_;
  std::string previousSave_;
  // Tells a variable that was unset from one that was set to empty text, which previousSave_ alone
  // cannot do.
  bool hadSave_ = false;
};

TEST_F(ApplicationTest, SaveFileComesFromTheEnvironmentWhenSet) {
  setenv("TAMAHAGANE_SAVE", savePath().c_str(), 1);
  EXPECT_EQ(host::saveFilePath(), savePath());
  // Empty counts as unset: the preference folder, which SDL puts under XDG_DATA_HOME.
  setenv("TAMAHAGANE_SAVE", "", 1);
  setenv("XDG_DATA_HOME", scratch_.c_str(), 1);
  const std::string path = host::saveFilePath();
  unsetenv("XDG_DATA_HOME");
  // Finding the folder at position 0 means the path starts with it; the slash rules out a sibling
  // folder with a longer name.
  EXPECT_EQ(path.rfind(scratch_.string() + "/", 0), 0u) << path;
  EXPECT_EQ(std::filesystem::path(path).filename(), "save.db");
}

TEST_F(ApplicationTest, CreationInstallsTheServicesOfTheRun) {
  setenv("TAMAHAGANE_SAVE", savePath().c_str(), 1);
  bool bridgeGone = false;
  host::Application& app = host::createApplication(std::make_unique<WatchedBridge>(bridgeGone));
  const engine::Context& context = engine::Context::current();
  EXPECT_EQ(host::currentApplication(), &app);
  ASSERT_NE(context.store, nullptr);
  EXPECT_EQ(context.store, app.store());
  EXPECT_EQ(context.store->path(), savePath());
  EXPECT_EQ(context.host, app.bridge());
  EXPECT_NE(context.clock, nullptr);
  EXPECT_NE(context.random, nullptr);
  EXPECT_NE(context.audio, nullptr);
  EXPECT_TRUE(context.store->setInt("kcoin", 12));

  host::destroyApplication();
  // The application owns the bridge it was given, so the bridge ends with it.
  EXPECT_TRUE(bridgeGone);
  EXPECT_EQ(engine::Context::current().store, nullptr);
  EXPECT_EQ(engine::Context::current().host, nullptr);
  EXPECT_EQ(host::currentApplication(), nullptr);
  // Opening the file afresh shows that the coins reached the disk and not just the old store's
  // memory.
  EXPECT_EQ(engine::Store::open(savePath())->getInt("kcoin"), 12);
}

TEST_F(ApplicationTest, CreatingAgainReplacesThePreviousObject) {
  setenv("TAMAHAGANE_SAVE", savePath().c_str(), 1);
  bool firstGone = false, secondGone = false;
  host::createApplication(std::make_unique<WatchedBridge>(firstGone));
  engine::Context::current().store->setBool("kAdmodOk", true);
  host::Application& second = host::createApplication(std::make_unique<WatchedBridge>(secondGone));
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(host::currentApplication(), &second);
  EXPECT_EQ(engine::Context::current().host, second.bridge());
  // Written through the first application's store and read through the second's: both use the same
  // file.
  EXPECT_TRUE(engine::Context::current().store->getBool("kAdmodOk"));
  // The bridge reports its end into secondGone, which lives only as long as this test body.
  host::destroyApplication();
  EXPECT_TRUE(secondGone);
}

TEST_F(ApplicationTest, UnusableSaveFileLeavesAStoreInMemory) {
  // A regular file stands where the path needs a folder, so opening fails even for a user whom
  // permissions would not stop.
  std::ofstream(scratch_ / "plain-file") << "not a folder";
  setenv("TAMAHAGANE_SAVE", (scratch_ / "plain-file" / "save.db").c_str(), 1);
  host::createApplication(std::make_unique<engine::NullHostBridge>());
  engine::Store* store = engine::Context::current().store;
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->path(), "");
  store->setInt("kcoin", 3);
  EXPECT_EQ(store->getInt("kcoin"), 3);
}

}  // namespace
