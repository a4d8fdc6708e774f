/*
 * Checks when writes reach the store's file: grouped by a transaction, skipped when nothing
 * changes, deferred, joined by another thread, or gathered by a stage's tick. CountedStore counts
 * commits through a hook, and inFile looks at the file through a second connection, so a test can
 * tell what the store answers from what is committed. One test kills a writing child to show that
 * a transaction is kept whole or not at all. The StoreTick tests run the same checks through
 * Stage, which gets the store as a plain pointer.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/store/store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using store_testing::TempFolder;

// What another connection finds in the file: the committed text of a key's value, if any.
std::optional<std::string> inFile(const std::string& path, const std::string& key) {
  // A separate read-only connection sees committed data alone, so a write still held in a
  // transaction is invisible here. Values come back as text: 200 as "200" and true as "1". No row,
  // or a file that cannot be opened, gives nullopt.
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM store_values WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      found = text ? text : "";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return found;
}

// A store in a temporary folder that counts the commits reaching its file.
struct CountedStore {
  // The order of the members matters: path is made from folder and store is opened at path.
  // Destruction runs backwards, so the store closes before its folder is removed.
  TempFolder folder;
  std::string path = folder.file("save.db");
  std::unique_ptr<Store> store = Store::open(path);
  std::atomic<int> commits{0};
  CountedStore() {
    EXPECT_TRUE(store);
    // The hook is set after the open, so commits made while opening are not counted.
    store->setCommitHook([this] { ++commits; });
  }
};

TEST(StoreTransaction, WritesReachTheFileTogetherWhenTheOutermostEnds) {
  CountedStore s;
  s.store->setInt("kcoin", 500);
  s.store->setString("kListID", "Kt1");
  // Outside a transaction each write commits by itself, so two writes make two commits.
  ASSERT_EQ(s.commits, 2);
  {
    Store::Transaction purchase(*s.store);
    s.store->setInt("kcoin", 200);
    {
      Store::Transaction inner(*s.store);
      s.store->setInt("kunlockRoomCount", 1);
      s.store->remove("kListID");
    }
    EXPECT_EQ(s.commits, 2) << "an inner transaction commits nothing";
    EXPECT_EQ(s.store->getInt("kcoin"), 200) << "reads see the writes at once";
    EXPECT_FALSE(s.store->contains("kListID"));
    EXPECT_EQ(inFile(s.path, "kcoin"), "500");
    EXPECT_EQ(inFile(s.path, "kunlockRoomCount"), std::nullopt);
  }
  // One more commit for the four calls made in both scopes, counted when the outer one ends.
  EXPECT_EQ(s.commits, 3);
  EXPECT_EQ(inFile(s.path, "kcoin"), "200");
  EXPECT_EQ(inFile(s.path, "kunlockRoomCount"), "1");
  EXPECT_EQ(inFile(s.path, "kListID"), std::nullopt);
}

TEST(StoreTransaction, ValuesEqualToTheStoredOnesAreNotWrittenAgain) {
  struct Case {
    const char* name;
    std::optional<StoredValue> stored;   // nothing: the key is absent
    std::optional<StoredValue> written;  // nothing: the key is removed
    int commits;
  };
  // NaN is unequal to itself, so a plain == would write it again each time. The opposite happens
  // with 0.0 and -0.0: they compare equal, yet the table expects a write.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"same integer", std::int32_t{7}, std::int32_t{7}, 0},
      {"same text", std::string("Kt1|Kt2"), std::string("Kt1|Kt2"), 0},
      {"same boolean", true, true, 0},
      {"same NaN", nan, nan, 0},
      {"removing an absent key", std::nullopt, std::nullopt, 0},
      {"other integer", std::int32_t{7}, std::int32_t{8}, 1},
      {"same number as another type", std::int32_t{7}, 7.0, 1},
      {"zero of the other sign", 0.0, -0.0, 1},
      {"empty text over an absent key", std::nullopt, std::string(), 1},
      {"removing a stored key", std::int32_t{0}, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedStore s;
    if (c.stored) s.store->set("key", *c.stored);
    // Storing the first value commits too, so the difference is what counts.
    const int before = s.commits;
    const bool done = c.written ? s.store->set("key", *c.written) : s.store->remove("key");
    EXPECT_TRUE(done);
    EXPECT_EQ(s.commits - before, c.commits);
  }
}

TEST(StoreTransaction, ADeferredWriteWaitsForTheNextCommitOrTheClosing) {
  constexpr auto kDeferred = Store::Durability::Deferred;
  {
    SCOPED_TRACE("joins the next prompt write");
    CountedStore s;
    // A deferred write succeeds and can be read at once, but causes no commit of its own.
    EXPECT_TRUE(s.store->set("kTotalCreep", std::int32_t{1}, kDeferred));
    EXPECT_TRUE(s.store->set("kTotalCreep", std::int32_t{2}, kDeferred));
    EXPECT_EQ(s.commits, 0);
    EXPECT_EQ(s.store->getInt("kTotalCreep"), 2) << "reads see it at once";
    EXPECT_EQ(inFile(s.path, "kTotalCreep"), std::nullopt);
    { Store::Transaction tick(*s.store); }
    EXPECT_EQ(s.commits, 0) << "a transaction with nothing prompt in it commits nothing";
    // The prompt write takes the waiting one along: a single commit puts both in the file, with 2
    // as the last value of kTotalCreep.
    s.store->setInt("kcoin", 5);
    EXPECT_EQ(s.commits, 1);
    EXPECT_EQ(inFile(s.path, "kTotalCreep"), "2");
  }
  {
    SCOPED_TRACE("asked for promptly with the same value");
    CountedStore s;
    s.store->set("kTotalCreep", std::int32_t{3}, kDeferred);
    // The value equals the one in memory, but that one is not in the file yet. Skipping the write
    // as unchanged would leave a prompt request unsaved.
    EXPECT_TRUE(s.store->setInt("kTotalCreep", 3));
    EXPECT_EQ(s.commits, 1);
    EXPECT_EQ(inFile(s.path, "kTotalCreep"), "3");
  }
  {
    SCOPED_TRACE("written when the store closes");
    TempFolder folder;
    const std::string path = folder.file("save.db");
    // The store is a temporary and closes at the end of the statement, with no prompt write before
    // it.
    Store::open(path)->set("kTotalCreep", std::int32_t{4}, kDeferred);
    EXPECT_EQ(Store::open(path)->getInt("kTotalCreep"), 4);
  }
}

TEST(StoreTransaction, AnotherThreadsWriteJoinsTheOpenTransaction) {
  CountedStore s;
  {
    Store::Transaction tick(*s.store);
    s.store->setInt("kcoin", 3);
    std::thread host([&s] { EXPECT_TRUE(s.store->setBool("kAdmodOk", true)); });
    // Joined while the transaction is still open: if the transaction kept other threads out, this
    // would hang.
    host.join();
    EXPECT_EQ(s.commits, 0);
    EXPECT_TRUE(s.store->getBool("kAdmodOk"));
  }
  EXPECT_EQ(s.commits, 1);
  EXPECT_EQ(inFile(s.path, "kAdmodOk"), "1");
  std::thread host([&s] { s.store->setBool("kAdmodOk", false); });
  host.join();
  EXPECT_EQ(s.commits, 2) << "outside a transaction the other thread's write commits at once";
}

// The child commits rounds of many keys, each round one transaction, until it is killed.
void commitRoundsUntilKilled(const std::string& path, std::chrono::milliseconds killAfter, int keys) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto store = Store::open(path);
    if (!store) ::_exit(3);
    // Goes on after the last round found in the file; with no k0 stored yet, the first round is 1.
    for (std::int32_t round = store->getInt("k0") + 1;; ++round) {
      // Lives for one pass of the loop, so its end commits the round before the next one starts.
      Store::Transaction together(*store);
      for (int k = 0; k < keys; ++k) store->setInt("k" + std::to_string(k), round);
    }
  }
  std::this_thread::sleep_for(killAfter);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
}

TEST(StoreTransaction, AKilledWriterLeavesEachTransactionWholeOrAbsent) {
  constexpr int kKeys = 60;
  TempFolder folder;
  const std::string path = folder.file("save.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(30, 150);
  for (int kill = 0; kill < 5; ++kill) {
    commitRoundsUntilKilled(path, std::chrono::milliseconds(delay(random)), kKeys);
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    // Any round will do, as long as all 60 keys agree: a kill in the middle of round 12 must leave
    // 11 everywhere. If no round was committed, k0 and the others all give -1.
    const std::int32_t round = store->getInt("k0", -1);
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->getInt("k" + std::to_string(k), -1), round) << "k" << k;
  }
}

struct StoreTick : ::testing::Test {
  // Declared before the stage, so the store outlives the stage that points to it.
  CountedStore s;
  Stage stage;
  std::shared_ptr<Scene> scene = make<Scene>("test");
  std::shared_ptr<Node> node = make<Node>();
  void SetUp() override {
    Context c;
    c.stage = &stage;
    Context::install(c);
    stage.setStore(s.store.get());
    stage.runScene(scene);
    scene->addChild(node);
  }
  // The context holds a pointer to this fixture's stage, so it is cleared before the stage is
  // destroyed.
  void TearDown() override { Context::install({}); }
};

TEST_F(StoreTick, TheWritesOfOneTickAreInTheFileWhenTheTickReturns) {
  // An interval of zero runs the callback on every tick. Its three writes must arrive as one
  // commit, so the number of commits equals the number of ticks.
  node->schedule("writes", 0.0f, [this](float) {
    const auto tick = static_cast<std::int32_t>(stage.tickCount());
    s.store->setInt("kcoin", tick);
    s.store->setInt("lvTower", tick);
    s.store->setString("kListID", "Kt" + std::to_string(tick));
  });
  for (int tick = 1; tick <= 4; ++tick) {
    stage.tick();
    EXPECT_EQ(s.commits, tick);
    EXPECT_EQ(inFile(s.path, "kcoin"), std::to_string(tick));
    EXPECT_EQ(inFile(s.path, "kListID"), "Kt" + std::to_string(tick));
  }
  node->unschedule("writes");
  stage.tick();
  EXPECT_EQ(s.commits, 4) << "a tick that writes nothing commits nothing";
}

TEST_F(StoreTick, InputDeliveredBetweenTicksCommitsItsWritesTogether) {
  node->setKeyListener([this](Key) {
    s.store->setInt("kcoin", 1);
    s.store->setInt("kunlockRoomCount", 1);
  });
  stage.keyReleased(Key::Back);
  // No tick runs in this test, so both writes of the listener must be committed by the time the
  // input has been delivered.
  stage.deliverInput();
  EXPECT_EQ(s.commits, 1);
  EXPECT_EQ(inFile(s.path, "kunlockRoomCount"), "1");
}

}  // namespace
}  // namespace engine
