/*
 * Tests the key-value save store: that values keep their types across a reopen, survive a killed
 * process, are backed up and restored, and that one store at a time may hold a save. Most tests
 * write through one Store, close it by leaving its scope, and open the same path again, because a
 * second open is refused while the first store lives. The durability and lock tests fork real
 * processes and kill them, as only that shows what is left on disk and which locks go away. The
 * backup tests stamp files with chosen times in place of waiting for days.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/store_backup.h"
#include "store_test_support.h"

namespace engine {
namespace {

using store_testing::logged;
using store_testing::TempFolder;

namespace fs = std::filesystem;

// Asks SQLite directly, without going through Store, and returns the first column of the first
// row, or "no answer" if the query fails. The file is opened without the create flag, so a missing
// one is not made. The statement is finalized before the close, since SQLite refuses to close a
// connection with live statements.
std::string runPragma(const std::string& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string result = "no answer";
  if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// The values sit at the edges of each type: both ends of the 32-bit range, the smallest positive
// double, infinity, an empty string, an empty key, and a string with a NUL inside, built with its
// length because it would otherwise end at the NUL. NaN is left out because it never equals
// itself, which would fail the comparison after reading.
const std::vector<std::pair<std::string, StoredValue>>& typedValues() {
  static const std::vector<std::pair<std::string, StoredValue>> values = {
      {"kcoin", std::int32_t{5}},
      {"intMin", std::numeric_limits<std::int32_t>::min()},
      {"intMax", std::numeric_limits<std::int32_t>::max()},
      {"LastLogin", 1700000000.25},
      {"tiny", 5e-324},
      {"huge", -1.7e308},
      {"infinite", std::numeric_limits<double>::infinity()},
      {"kTextDame", true},
      {"kisCb", false},
      {"empty", std::string()},
      {"kListID", std::string("Kt1|Kt2|")},
      {"withNul", std::string("a\0b", 3)},
      {"unicode", std::string("\xe5\x88\x80 katana")},
      {"long", std::string(100000, 'x')},
      {"", std::int32_t{1}},
  };
  return values;
}

TEST(Store, KeepsEveryValueWithItsTypeAcrossReopen) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  {
    // This scope ends the first store, which releases the save for the second open.
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : typedValues()) EXPECT_TRUE(store->set(key, value)) << key;
    EXPECT_TRUE(store->setDouble("nan", std::nan("")));
  }
  auto store = Store::open(path);
  ASSERT_TRUE(store);
  for (const auto& [key, value] : typedValues()) {
    const std::optional<StoredValue> read = store->get(key);
    ASSERT_TRUE(read) << key;
    EXPECT_EQ(*read, value) << key;
  }
  // The fallback is a plain 1.0, so a lost NaN would show as a number.
  EXPECT_TRUE(std::isnan(store->getDouble("nan", 1.0)));
  // All the listed values plus the NaN stored separately.
  EXPECT_EQ(store->snapshot().size(), typedValues().size() + 1);
}

// Integers and doubles can be read as each other. A double read as an integer is cut towards zero,
// so -2.75 gives -2, and one outside the 32-bit range gives the fallback. Booleans and text are
// not turned into numbers, not even the text "12", and numbers are not turned into text.
TEST(Store, ReadsAcrossTypesAndFallsBackForOtherKinds) {
  struct Case {
    const char* name;
    std::optional<StoredValue> stored;
    std::int32_t asInt;
    double asDouble;
    bool asBool;
    std::string asString;
  };
  // Fallbacks: int 7, double 7.5, bool true, string "fb".
  const Case cases[] = {
      {"integer", std::int32_t{5}, 5, 5.0, true, "fb"},
      {"integer written, read as double", std::int32_t{1700003600}, 1700003600, 1700003600.0, true, "fb"},
      {"negative integer", std::int32_t{-3}, -3, -3.0, true, "fb"},
      {"double truncates", 2.75, 2, 2.75, true, "fb"},
      {"negative double truncates", -2.75, -2, -2.75, true, "fb"},
      {"double beyond int range", 1e20, 7, 1e20, true, "fb"},
      {"false is a boolean, not a number", false, 7, 7.5, false, "fb"},
      {"numeric text stays text", std::string("12"), 7, 7.5, true, "12"},
      {"missing", std::nullopt, 7, 7.5, true, "fb"},
  };
  TempFolder folder;
  const std::string path = folder.file("save.db");
  {
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    for (const Case& c : cases)
      if (c.stored) store->set(c.name, *c.stored);
  }
  auto store = Store::open(path);
  ASSERT_TRUE(store);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store->getInt(c.name, 7), c.asInt);
    EXPECT_EQ(store->getDouble(c.name, 7.5), c.asDouble);
    EXPECT_EQ(store->getBool(c.name, true), c.asBool);
    EXPECT_EQ(store->getString(c.name, "fb"), c.asString);
    // A key still counts as present when a getter of another type had to fall back.
    EXPECT_EQ(store->contains(c.name), c.stored.has_value());
  }
}

TEST(Store, RemovalAndRetypingLastAcrossReopen) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  {
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    store->setInt("kcoin", 40);
    store->setString("kListID", "Kt1");
    store->setInt("retyped", 3);
    store->setString("retyped", "three");
    EXPECT_TRUE(store->remove("kcoin"));
    // Removing a key that is not there also succeeds: the result says that the key is gone, not
    // that it was found.
    EXPECT_TRUE(store->remove("never-set"));
  }
  auto store = Store::open(path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->contains("kcoin"));
  EXPECT_EQ(store->getInt("kcoin", 9), 9);
  EXPECT_EQ(store->getString("kListID"), "Kt1");
  // Setting a key again with another type replaces both value and type; no trace of the integer 3
  // may remain.
  EXPECT_EQ(store->get("retyped"), StoredValue(std::string("three")));
}

TEST(Store, InMemoryStoreWorksWithoutAFile) {
  auto store = Store::inMemory();
  EXPECT_TRUE(store->path().empty());
  EXPECT_TRUE(store->setInt("kcoin", 3));
  EXPECT_EQ(store->getDouble("kcoin"), 3.0);
  EXPECT_TRUE(store->replaceAll({{"a", true}}));
  // replaceAll leaves only the values it was given, so the earlier key is gone.
  EXPECT_FALSE(store->contains("kcoin"));
  std::string error;
  // With no file there is nothing to copy, and that counts as success, not as an error.
  EXPECT_TRUE(store->makeBackup(error));
}

TEST(Store, AnotherThreadWritesWhileTheMainThreadReadsAndWrites) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  constexpr int kWrites = 150;
  {
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    std::thread host([&store] {
      for (int i = 0; i < kWrites; ++i) {
        store->setBool("kAdmodOk", i % 2 == 0);
        store->setInt("host" + std::to_string(i), i);
      }
    });
    for (int i = 0; i < kWrites; ++i) {
      // Reading and then writing is two steps, but only this thread writes kcoin, so no increment
      // is lost and the total comes to 150.
      store->setInt("kcoin", store->getInt("kcoin") + 1);
      (void)store->getBool("kAdmodOk");
      (void)store->snapshot();
    }
    // The other thread uses the store by reference and must end before the store does.
    host.join();
  }
  auto store = Store::open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("kcoin"), kWrites);
  // The last write has i = 149, which is odd, so it stored false. The fallback is true so that a
  // missing key would be noticed.
  EXPECT_EQ(store->getBool("kAdmodOk", true), false);
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store->getInt("host" + std::to_string(i), -1), i);
}

// The child writes numbered values and reports each one whose write returned; it is killed at a
// random moment. Returns the numbers the parent saw.
std::vector<int> writeUntilKilled(const std::string& path, int first, std::chrono::milliseconds killAfter) {
  // Carries the number of each finished write from child to parent. The parent closes its own
  // writing end before it reads, since read would otherwise never report the end of the pipe after
  // the child's death.
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    auto store = Store::open(path);
    if (!store) ::_exit(3);
    for (int i = first;; ++i) {
      // The number is reported only after both writes have returned. A kill can therefore leave
      // saved values the parent never heard of, but no reported value may be missing from the
      // save.
      if (!store->setInt("w" + std::to_string(i), i) || !store->setInt("last", i)) ::_exit(4);
      if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(5);
    }
  }
  ::close(report[1]);
  std::this_thread::sleep_for(killAfter);
  ::kill(child, SIGKILL);
  // Numbers already in the pipe outlive the writer, so they can be read after the kill.
  std::vector<int> seen;
  int number = 0;
  while (::read(report[0], &number, sizeof number) == sizeof number) seen.push_back(number);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit codes 3, 4 and 5 mean a failed open, store write or report; in those cases the child
  // ended on its own and the round proves nothing about a kill.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped by itself: " << status;
  return seen;
}

TEST(StoreDurability, EveryWriteThatReturnedSurvivesAKill) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  // The seed is shown with any failure, so that the same delays can be tried again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(30, 250);
  int next = 1;
  std::size_t total = 0;
  // A loaded machine may kill every writer before its first write returns: then the rounds go on,
  // each given longer, until some writes were seen.
  for (int round = 0; round < 6 || (total == 0 && round < 12); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The first six rounds wait 30 to 250 milliseconds. The extra ones wait longer each time: 1000
    // in round 6, then 500 more per round, up to 3500 in round 11.
    const auto wait = std::chrono::milliseconds(round < 6 ? delay(random) : 500 * (round - 4));
    const std::vector<int> seen = writeUntilKilled(path, next, wait);
    total += seen.size();
    // Killed before its first save was made whole, a writer leaves no file at all.
    if (!fs::exists(path)) {
      ASSERT_TRUE(seen.empty()) << "writes returned, yet there is no save";
      continue;
    }
    // Checked before Store opens the file, because opening can restore a damaged save from a
    // backup and would hide the damage.
    ASSERT_EQ(runPragma(path, "PRAGMA integrity_check"), "ok");
    LogCapture capture;
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(logged().empty()) << logged().front();
    for (int i : seen) ASSERT_EQ(store->getInt("w" + std::to_string(i), -1), i);
    if (!seen.empty()) {
      // The child may have saved a higher number that it did not get to report, so this is at
      // least the last one seen, not equal to it.
      EXPECT_GE(store->getInt("last"), seen.back());
      // The next writer goes on after the last reported number, so values from earlier rounds are
      // not written over.
      next = seen.back() + 1;
    }
  }
  EXPECT_GT(total, 0u) << "no write ever returned before the kill";
}

// A first run killed anywhere in the making of its save must not leave a file that the next run
// takes for a damaged save.
TEST(StoreDurability, AFirstOpenKilledAnywhereLeavesNoDamagedFile) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  TempFolder timing;
  const auto start = std::chrono::steady_clock::now();
  Store::open(timing.file("timed.db"));
  const auto openTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // Times one undisturbed open and spreads the kills from 0 to about twice that, so that they land
  // before, during and after the making of the file. If an open takes 5000 microseconds, the
  // delays run up to 10100.
  std::uniform_int_distribution<long> delay(0, 2 * openTime.count() + 100);
  for (int round = 0; round < 40; ++round) {
    TempFolder folder;
    const std::string path = folder.file("save.db");
    const pid_t child = ::fork();
    if (child == 0) {
      Store::open(path);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    LogCapture capture;
    // A fresh capture in each round holds only the lines of this one open, so a complaint about
    // damage belongs to the kill just made.
    ASSERT_TRUE(Store::open(path));
    for (const std::string& line : logged()) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
  }
}

TEST(StoreBackup, OpenBacksUpOncePerDayAndKeepsTheFiveNewest) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  {
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    store->setInt("kcoin", 5);
  }
  ASSERT_EQ(listBackups(path).size(), 0u) << "a new, empty store has nothing to back up";
  // This open finds the coins saved above and makes the first backup; the next open is within a
  // day of it and makes none.
  Store::open(path);
  ASSERT_EQ(listBackups(path).size(), 1u);
  Store::open(path);
  ASSERT_EQ(listBackups(path).size(), 1u) << "a backup less than a day old is enough";

  // Age every backup: make seven, all older than a day.
  const std::int64_t now = std::time(nullptr);
  const std::string original = listBackups(path).front().path;
  // Copies the real backup under the stamps of 2 to 8 days ago, seven in all. The original is
  // removed only afterwards, as it is the source of every copy.
  for (int day = 2; day <= 8; ++day) fs::copy_file(original, backupName(path, now - day * kBackupInterval));
  fs::remove(original);
  Store::open(path);

  const std::vector<BackupFile> backups = listBackups(path);
  ASSERT_EQ(backups.size(), static_cast<std::size_t>(kBackupsKept));
  // The list runs from newest to oldest. The open above added one backup and kept five in total,
  // so beside the new one only days 2 to 5 remain, and days 6 to 8 are gone.
  EXPECT_GE(backups.front().time, now);
  std::set<std::string> kept;
  for (std::size_t i = 1; i < backups.size(); ++i) kept.insert(backups[i].path);
  EXPECT_EQ(kept,
            (std::set<std::string>{
                backupName(path, now - 2 * kBackupInterval), backupName(path, now - 3 * kBackupInterval),
                backupName(path, now - 4 * kBackupInterval), backupName(path, now - 5 * kBackupInterval)}));
  // The new backup is one whole file holding the values, with no journal beside it.
  EXPECT_FALSE(fs::exists(backups.front().path + "-wal"));
  // The copy is opened as a save of its own, which shows that the backup is complete without the
  // original beside it.
  fs::copy_file(backups.front().path, folder.file("copy.db"));
  auto copy = Store::open(folder.file("copy.db"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getInt("kcoin"), 5);
}

// A backup of a store holding these coins, made elsewhere and stamped at time.
void addBackupHolding(const std::string& path, std::int64_t time, int coins) {
  // The values are written to a helper save next to the real one, so that the save under test is
  // never opened here. Each call uses the same helper name, so everything it leaves is removed
  // again for the next call to start empty.
  const std::string source = path + ".source";
  {
    auto store = Store::open(source);
    // A failed ASSERT leaves this helper only; the calling test goes on without the backup.
    ASSERT_TRUE(store);
    store->setInt("kcoin", coins);
  }
  for (const BackupFile& backup : listBackups(source)) fs::remove(backup.path);
  std::string error;
  ASSERT_TRUE(copyStoreFile(source, backupName(path, time), error)) << error;
  for (const std::string suffix : {"", ".lock"}) fs::remove(source + suffix);
}

TEST(StoreBackup, ABackupStampedInTheFutureNeitherBlocksNorWinsAndGoesFirst) {
  const std::int64_t now = std::time(nullptr), year = 365 * kBackupInterval;
  {
    SCOPED_TRACE("recovery");
    TempFolder folder;
    const std::string path = folder.file("save.db");
    addBackupHolding(path, now + year, 50);
    addBackupHolding(path, now - 2 * kBackupInterval, 2);
    // Overwrites the save with text that is no database, which forces the open below to restore a
    // backup. By stamp alone the one from next year, with 50 coins, would be picked.
    std::ofstream(path) << "no database";
    auto store = Store::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("kcoin"), 2) << "the backup whose stamp can be true is restored first";
  }
  SCOPED_TRACE("daily backups");
  TempFolder folder;
  const std::string path = folder.file("save.db");
  {
    auto store = Store::open(path);
    store->setInt("kcoin", 1);
  }
  for (const BackupFile& backup : listBackups(path)) fs::remove(backup.path);
  addBackupHolding(path, now + year, 50);
  // With the one from the future this makes six backups. The open adds a seventh and keeps five:
  // the new one and days 2 to 5.
  for (int day = 2; day <= 6; ++day) addBackupHolding(path, now - day * kBackupInterval, day);
  Store::open(path);
  const std::vector<BackupFile> backups = listBackups(path);
  ASSERT_EQ(backups.size(), static_cast<std::size_t>(kBackupsKept));
  EXPECT_GE(backups.front().time, now) << "a new backup was made";
  // Allows a minute between reading the time at the top and making the backup.
  EXPECT_LE(backups.front().time, now + 60);
  EXPECT_FALSE(fs::exists(backupName(path, now + year))) << "the one from the future is rotated out first";
  EXPECT_TRUE(fs::exists(backupName(path, now - 5 * kBackupInterval)));
}

TEST(StoreBackup, ADamagedBackupIsRotatedOutBeforeAGoodOne) {
  const std::int64_t now = std::time(nullptr);
  TempFolder folder;
  const std::string path = folder.file("save.db");
  Store::open(path)->setInt("kcoin", 1);
  // The damaged file is the newest of six, with good ones from days 3 to 7 behind it. By age alone
  // it would stay and day 6 would go; instead it is dropped, and the new backup joins days 3 to 6.
  std::ofstream(backupName(path, now - 2 * kBackupInterval)) << "cut short";
  for (int day = 3; day <= 7; ++day) addBackupHolding(path, now - day * kBackupInterval, day);
  Store::open(path);
  EXPECT_FALSE(fs::exists(backupName(path, now - 2 * kBackupInterval)));
  for (int day = 3; day <= 6; ++day)
    EXPECT_TRUE(fs::exists(backupName(path, now - day * kBackupInterval))) << day;
}

// One game at a time on a save: a second process is refused while the first lives, and the lock
// goes with the first when it is killed.
TEST(StoreLock, ASecondProcessIsRefusedUntilTheFirstDies) {
  TempFolder folder;
  const std::string path = folder.file("save.db");
  // The child sends its verdict through this pipe once it has the save open, so the parent tries
  // its own open only when the lock is surely held.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    auto store = Store::open(path);
    const char verdict = store && store->setInt("kcoin", 7) ? 'y' : 'n';
    ::_exit(::write(ready[1], &verdict, 1) == 1 ? (::pause(), 0) : 1);
  }
  char verdict = 0;
  ASSERT_EQ(::read(ready[0], &verdict, 1), 1);
  ASSERT_EQ(verdict, 'y');
  {
    StoreOpenError error;
    // The refusal returns no store and gives the reason. The message names the save and the
    // process holding it, so that a user can find the other game.
    EXPECT_FALSE(Store::open(path, error));
    EXPECT_EQ(error.reason, StoreRefusal::InUse);
    EXPECT_NE(error.message.find(path), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("process " + std::to_string(first)), std::string::npos) << error.message;
  }
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  // waitpid has returned, so the first process is gone and the system has dropped its locks;
  // nothing needs to be cleaned up by hand.
  auto second = Store::open(path);
  ASSERT_TRUE(second) << "a killed game leaves no stale lock";
  EXPECT_EQ(second->getInt("kcoin"), 7);
  StoreOpenError error;
  // Locks taken with fcntl belong to a process and do not conflict within it, so such a lock alone
  // would let this second open through.
  EXPECT_FALSE(Store::open(path, error)) << "nor a second store in the same process";
  EXPECT_EQ(error.reason, StoreRefusal::InUse);
}

}  // namespace
}  // namespace engine
