/*
 * Puts a save into a known bad state, opens it through Store::open and checks three things: the
 * values that come back, the log lines, and what is left on disk. Each test builds its own
 * SaveFolder, and the byte helpers make store files, -wal files and foreign databases outside the
 * save directory, so that little but the intended state lies there. Opens that need a restricted
 * process or a simulated crash run in a forked child, which reports through a pipe or through the
 * files it leaves. Files are compared by their full bytes, so a helper has to close its store or
 * database before reading the main file back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/core/log.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/store.h"
#include "engine/store/store_backup.h"
#include "store_test_support.h"

namespace engine {
namespace {

using store_testing::logged;

namespace fs = std::filesystem;
using Values = std::map<std::string, StoredValue>;

// A missing file and a directory both give the marker text instead of an error, so either can be
// compared before and after an open like ordinary contents.
std::string readBytes(const std::string& file) {
  if (!fs::is_regular_file(file)) return "(not a file)";
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are in the
// file when the caller goes on to open it.
void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Lists one level only. A subfolder appears under its name with the marker from readBytes as its
// contents.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    contents[entry.path().filename().string()] = readBytes(entry.path().string());
  return contents;
}

// A save folder of its own inside a temporary folder, so it can be made read-only.
class SaveFolder {
 public:
  // mkdtemp creates the root open to its owner alone. Others need the execute bit on it to reach
  // the save folder, because some opens run in a child that has given up root. The save folder
  // itself starts writable for everyone, so a case that wants it read-only has to say so.
  SaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "tg-recovery-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms::all);
  }
  // A test may end while the folder is still read-only, and its entries could then not be deleted,
  // so the owner's rights are added first. The error codes keep the destructor from throwing.
  ~SaveFolder() {
    std::error_code ignored;
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }
  fs::path folder() const { return root_ / "save"; }
  std::string store() const { return (folder() / "game.db").string(); }
  // Scratch files lie beside the save folder and not in it, so they stay out of folderContents and
  // out of the comparisons built on it.
  std::string scratch(const std::string& name) const { return (root_ / name).string(); }

 private:
  fs::path root_;
};

// A closed store file holding these values, made away from the save folder so that no backup of
// its own lands there.
std::string storeBytes(const SaveFolder& save, const Values& values) {
  const std::string file = save.scratch("made.db");
  {
    // The inner block closes the store before its file is read. While it is open, the latest
    // values may still be in the -wal and missing from the main file.
    auto store = Store::open(file);
    EXPECT_TRUE(store);
    EXPECT_TRUE(store->replaceAll(values));
  }
  std::string bytes = readBytes(file);
  // The empty suffix removes the file itself. With the side files and backups gone too, the next
  // call can use the same scratch name and start from nothing.
  for (const std::string suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
  for (const BackupFile& backup : listBackups(file)) fs::remove(backup.path);
  return bytes;
}

// A backup an hour old, copied the way the store copies its own.
void addBackup(const SaveFolder& save, const Values& values) {
  const std::string source = save.scratch("source.db");
  writeBytes(source, storeBytes(save, values));
  std::string error;
  // The age matters to the case that adds a damaged backup 60 seconds old: this one, at 3600
  // seconds, is then the older of the two and the one that must be found.
  EXPECT_TRUE(copyStoreFile(source, backupName(save.store(), std::time(nullptr) - 3600), error)) << error;
  for (const std::string suffix : {"", "-wal", "-shm"}) fs::remove(source + suffix);
}

// A -wal holding committed frames that were never folded into their database.
std::string walBytes(const SaveFolder& save, const Values& values) {
  const std::string file = save.scratch("wal.db");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
               "CREATE TABLE store_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);",
               nullptr, nullptr, nullptr);
  // Keys go into the SQL unescaped and values are read as int32, so a key must not hold a quote,
  // and a value of another type makes std::get throw.
  for (const auto& [key, value] : values) {
    const std::string sql = "INSERT INTO store_values VALUES('" + key + "', 'int', " +
                            std::to_string(std::get<std::int32_t>(value)) + ")";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // Read before sqlite3_close on purpose: when the last connection closes, SQLite folds the -wal
  // into the database and deletes it. Automatic checkpoints are off for the same reason.
  std::string bytes = readBytes(file + "-wal");
  sqlite3_close(db);
  return bytes;
}

// A database of another program, or of ours with its table changed: made by this SQL, in the
// rollback-journal mode, so that switching it to WAL would change its header.
std::string foreignBytes(const SaveFolder& save, const char* sql) {
  const std::string file = save.scratch("foreign.db");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  std::string bytes = readBytes(file);
  fs::remove(file);
  return bytes;
}

// The text at the start differs from SQLite's file signature, so the header is already invalid.
// The filler depends on the length alone, so equal sizes give equal bytes; the first added byte is
// 28 * 31 % 251 = 115. A size below 28 still returns the whole sentence.
std::string garbage(std::size_t size) {
  std::string bytes = "This is no database at all. ";
  while (bytes.size() < size) bytes += static_cast<char>(bytes.size() * 31 % 251);
  return bytes;
}

// An integer, a string and a bool, so comparing a snapshot with this map also checks that a
// restored value keeps its type.
const Values kBackedUp = {
    {"kcoin", std::int32_t{120}}, {"kListID", std::string("Kt1|Kt2")}, {"kTextDame", true}};
// Shares kcoin with kBackedUp but holds 999 instead of 120, so the two sets of values cannot be
// mistaken for each other.
const Values kLatest = {{"kcoin", std::int32_t{999}}};

// A store file as a newer version could write it: a higher format number in its header.
std::string newerFormatBytes(const SaveFolder& save) {
  std::string bytes = storeBytes(save, kLatest);
  // The header stores user_version as four big-endian bytes at offsets 60 to 63, so adding one
  // here raises the number by one, for example from 1 to 2, and leaves the rest of the file valid.
  bytes[63] = static_cast<char>(bytes[63] + 1);  // the low byte of user_version
  return bytes;
}

// Restored means the open succeeds with kBackedUp, Fresh that it succeeds with no values, and
// Refused that Store::open returns null.
enum class Expect { Restored, Fresh, Refused };
// ReadOnlyFolder and Unprivileged both give up root in a child; the first also takes write
// permission from the folder, while the second leaves it writable so that just the file's own mode
// stands in the way.
enum class Run { Here, ReadOnlyFolder, Unprivileged, FullDisk };

// The table fills this by position, so a new or moved field means changing every row. The backup
// is added before damage runs, which lets damage place further files beside it.
struct DamageCase {
  const char* name;
  std::function<void(const SaveFolder&)> damage;
  bool withBackup;
  Run run;
  Expect expect;
  bool keptAside;  // the damaged file is found under a new name afterwards
};

// 300 values of 200 characters make about 60,000 bytes, enough to spread the table over many pages
// so that a cut loses real data.
std::string manyValuesBytes(const SaveFolder& save) {
  Values values;
  for (int i = 0; i < 300; ++i)
    values["Kt" + std::to_string(i)] = std::string(200, static_cast<char>('a' + i % 26));
  return storeBytes(save, values);
}

// Rows whose damage is certain expect the file to be moved aside and replaced. Rows where the file
// may be good, or written by a newer version, expect a refusal that leaves it alone, even with a
// backup at hand.
const DamageCase kDamageCases[] = {
    {"empty file", [](const SaveFolder& s) { writeBytes(s.store(), ""); }, true, Run::Here, Expect::Restored,
     true},
    {"zero-filled file", [](const SaveFolder& s) { writeBytes(s.store(), std::string(8192, '\0')); }, false,
     Run::Here, Expect::Fresh, true},
    {"garbage header", [](const SaveFolder& s) { writeBytes(s.store(), garbage(8192)); }, true, Run::Here,
     Expect::Restored, true},
    {"cut mid-page",
     [](const SaveFolder& s) {
       const std::string bytes = manyValuesBytes(s);
       // Page sizes are powers of two from 512 up, so half the file is a multiple of at least 256.
       // As 1000 is not, the cut cannot fall on a page boundary.
       writeBytes(s.store(), bytes.substr(0, bytes.size() / 2 + 1000));
     },
     true, Run::Here, Expect::Restored, true},
    {"stray -wal beside an empty file",
     [](const SaveFolder& s) {
       // To SQLite a file of zero bytes is a valid empty database, and it discards a -wal found
       // beside one. The row therefore requires that the -wal be moved aside with its file, with
       // its bytes intact.
       writeBytes(s.store(), "");
       writeBytes(s.store() + "-wal", walBytes(s, kLatest));
     },
     true, Run::Here, Expect::Restored, true},
    {"newest backup damaged too",
     [](const SaveFolder& s) {
       writeBytes(s.store(), garbage(4096));
       // Newer than the hour-old backup and unusable, so the restore has to pass over it and go on
       // to the older one.
       writeBytes(backupName(s.store(), std::time(nullptr) - 60), garbage(4096));
     },
     true, Run::Here, Expect::Restored, true},
    {"a values table without the type column",
     [](const SaveFolder& s) {
       // The file is sound SQLite and even holds a kcoin of 999, but without the type column it
       // counts as damaged, so 120 from the backup is expected.
       writeBytes(s.store(), foreignBytes(s,
                                          "CREATE TABLE store_values(key TEXT PRIMARY KEY NOT NULL, value);"
                                          "INSERT INTO store_values VALUES('kcoin', 999);"));
     },
     true, Run::Here, Expect::Restored, true},
    {"a database without the values table",
     [](const SaveFolder& s) { writeBytes(s.store(), foreignBytes(s, "CREATE TABLE notes(text);")); }, false,
     Run::Here, Expect::Fresh, true},
    {"file missing, backup present", [](const SaveFolder&) {}, true, Run::Here, Expect::Restored, false},
    {"a folder where the file should be", [](const SaveFolder& s) { fs::create_directory(s.store()); }, true,
     Run::Here, Expect::Refused, false},
    {"damaged file in a read-only folder", [](const SaveFolder& s) { writeBytes(s.store(), garbage(4096)); },
     true, Run::ReadOnlyFolder, Expect::Refused, false},
    {"good file in a read-only folder",
     [](const SaveFolder& s) { writeBytes(s.store(), storeBytes(s, kLatest)); }, true, Run::ReadOnlyFolder,
     Expect::Refused, false},
    {"good file made read-only",
     [](const SaveFolder& s) {
       writeBytes(s.store(), storeBytes(s, kLatest));
       // The folder remains writable here, so the file could be renamed and replaced. The row
       // demands that this does not happen to a good save that merely cannot be written.
       fs::permissions(s.store(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     true, Run::Unprivileged, Expect::Refused, false},
    {"a file of a newer format", [](const SaveFolder& s) { writeBytes(s.store(), newerFormatBytes(s)); },
     true, Run::Here, Expect::Refused, false},
    {"a values table with a newer writer's column",
     [](const SaveFolder& s) {
       // An extra column is treated differently from a missing one: the table may belong to a
       // newer writer, so the open is refused and nothing is moved.
       writeBytes(s.store(),
                  foreignBytes(s,
                               "CREATE TABLE store_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                               "value, changed INTEGER);"
                               "INSERT INTO store_values VALUES('kcoin', 'int', 999, 0);"));
     },
     true, Run::Here, Expect::Refused, false},
    {"damaged file on a full disk", [](const SaveFolder& s) { writeBytes(s.store(), garbage(4096)); }, true,
     Run::FullDisk, Expect::Refused, true},
};

// A store opened in a child cannot be handed back, so opened carries the outcome for both kinds of
// open, while store stays null for a child.
struct OpenResult {
  bool skipped = false;
  std::string skipReason;
  std::unique_ptr<Store> store;  // only for opens in this process
  bool opened = false;
  std::vector<std::string> lines;
};

// The group is changed first because a process that has given up root may no longer change it. The
// change cannot be undone, so call this in a forked child and not in the test process.
bool dropPrivileges(std::string& why) {
  if (::geteuid() != 0) return true;
  // Root writes into read-only folders; the check runs as an unprivileged user instead.
  if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
    why = "running as root and cannot switch to an unprivileged user";
    return false;
  }
  return true;
}

bool fillTheDisk() {
  ::signal(SIGXFSZ, SIG_IGN);
  // With a limit of zero, writes to regular files fail while renames and the report pipe still
  // work. The signal is ignored because its default action would kill the process instead of
  // failing the write. The hard limit drops too, so this belongs in a child.
  const rlimit none{0, 0};
  return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
}

// Opens in a child whose surroundings the test restricts; its log lines come back through a pipe.
OpenResult openInChild(const std::string& path, Run run) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string why, report;
    // The restriction has to be in place before the store is opened. If it cannot be set up, the
    // report says "skip" with the reason, and no open is tried.
    if ((run == Run::ReadOnlyFolder || run == Run::Unprivileged) && !dropPrivileges(why)) {
      report = "skip\n" + why + "\n";
    } else if (run == Run::FullDisk && !fillTheDisk()) {
      report = "skip\ncannot limit the file size\n";
    } else {
      LogCapture capture;
      // The temporary store is closed at the end of this statement, so lines logged while closing
      // are in the report as well.
      report = Store::open(path) ? "opened\n" : "refused\n";
      for (const std::string& line : logged()) report += line + "\n";
    }
    // _exit ends the child without running destructors or exit handlers, so its copy of SaveFolder
    // does not delete the folder that the parent is still testing.
    ssize_t written = ::write(channel[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string text;
  char buffer[4096];
  // Reads until end of file, which comes only because the parent has closed its own write end.
  // Reading before waitpid matters: a child whose report fills the pipe would otherwise block
  // while the parent waits for it.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed: " << status;
  OpenResult result;
  std::vector<std::string> parts;
  // "opened\nfirst\nsecond\n" becomes three parts: the verdict and two log lines. Text after the
  // last newline is dropped, and a message with a newline inside would count as two lines.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  if (parts.empty()) return result;
  result.skipped = parts[0] == "skip";
  if (result.skipped) result.skipReason = parts.size() > 1 ? parts[1] : "";
  result.opened = parts[0] == "opened";
  if (!result.skipped) result.lines.assign(parts.begin() + 1, parts.end());
  return result;
}

// The lines are collected while the capture lives, and the store is returned open. Whoever opens
// the same path again should let go of this result first.
OpenResult openHere(const std::string& path) {
  LogCapture capture;
  OpenResult result;
  result.store = Store::open(path);
  result.opened = result.store != nullptr;
  result.lines = logged();
  return result;
}

std::string keptAsideName(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The -wal and -shm moved aside carry the same mark in their names, so they are filtered out
    // to find the main file. The result is empty when nothing was set aside.
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      return entry.path().string();
  }
  return {};
}

// The lock file a store leaves beside its file holds nothing of the save.
std::map<std::string, std::string> withoutLock(std::map<std::string, std::string> contents) {
  std::erase_if(contents, [](const auto& entry) { return entry.first.ends_with(".lock"); });
  return contents;
}

// Nothing found before the open may be gone afterwards: each file's bytes are still somewhere.
void expectNothingLost(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after) {
  for (const auto& [name, bytes] : before) {
    bool found = false;
    // Matches by content and not by name, since a damaged file is expected to turn up under a new
    // one.
    for (const auto& [_, now] : after) found = found || now == bytes;
    EXPECT_TRUE(found) << name << " is gone";
  }
}

// Each row runs in a new SaveFolder: backup, damage, a record of the folder, the open, then the
// checks. A failed ASSERT ends the whole table, while a failed EXPECT lets the later rows run.
TEST(StoreRecovery, DamagedFilesAreKeptAsideAndReplacedOrReported) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    SaveFolder save;
    if (c.withBackup) addBackup(save, kBackedUp);
    c.damage(save);
    const std::string damagedBytes = readBytes(save.store());
    // Taken after the damage and before the open, so any difference found later was caused by the
    // open.
    const auto before = folderContents(save.folder());
    if (c.run == Run::ReadOnlyFolder)
      fs::permissions(save.folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);

    OpenResult result = c.run == Run::Here ? openHere(save.store()) : openInChild(save.store(), c.run);
    fs::permissions(save.folder(), fs::perms::all);
    if (result.skipped) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << result.skipReason << "\n";
      // Moves on to the next row; GTEST_SKIP here would leave the rest of the table unrun.
      continue;
    }

    ASSERT_EQ(result.lines.size(), 1u) << "one line says what happened";
    const std::string& line = result.lines.front();
    EXPECT_NE(line.find(save.store()), std::string::npos) << line;
    ASSERT_EQ(result.opened, c.expect != Expect::Refused) << line;
    const Values expected = c.expect == Expect::Restored ? kBackedUp : Values{};
    // Values can be compared only for opens in this process. The rows that run in a child all
    // expect a refusal, so they have none to compare.
    if (result.store) {
      EXPECT_EQ(result.store->snapshot(), expected) << line;
    }

    const std::string aside = keptAsideName(save.folder());
    EXPECT_EQ(!aside.empty(), c.keptAside) << line;
    if (!aside.empty()) {
      EXPECT_NE(line.find(aside), std::string::npos) << line;
      EXPECT_TRUE(readBytes(aside) == damagedBytes) << "the kept file is the damaged one, unchanged";
    }
    if (before.count("game.db-wal")) {
      EXPECT_TRUE(readBytes(aside + "-wal") == before.at("game.db-wal"))
          << "the -wal goes aside with its file";
    }
    // Closes the store before the folder is read again, so the files are compared in the state the
    // store leaves them in.
    result.store.reset();
    expectNothingLost(before, folderContents(save.folder()));
    if (c.expect == Expect::Refused && !c.keptAside) {
      EXPECT_TRUE(withoutLock(folderContents(save.folder())) == before) << "nothing may change";
    }
  }
}

TEST(StoreRecovery, AfterAFullDiskTheNextOpenRestoresTheBackup) {
  SaveFolder save;
  addBackup(save, kBackedUp);
  writeBytes(save.store(), garbage(4096));
  // The damaged file can still be renamed, but the backup cannot be copied into its place. That
  // leaves no save file at all, which is why the next open is expected to log "missing".
  const OpenResult full = openInChild(save.store(), Run::FullDisk);
  if (full.skipped) GTEST_SKIP() << full.skipReason;
  ASSERT_FALSE(full.opened);
  EXPECT_FALSE(fs::exists(save.store() + ".restoring")) << "a half-written restore is not left behind";

  OpenResult next = openHere(save.store());
  ASSERT_TRUE(next.opened);
  EXPECT_EQ(next.store->snapshot(), kBackedUp);
  ASSERT_EQ(next.lines.size(), 1u);
  EXPECT_NE(next.lines.front().find("missing"), std::string::npos) << next.lines.front();
}

TEST(StoreRecovery, ARecoveredStoreOpensQuietlyNextTime) {
  SaveFolder save;
  writeBytes(save.store(), garbage(4096));
  // The store is a temporary that closes at the end of the statement, so the second open finds a
  // finished file. With no backup present, the first open starts an empty store.
  openHere(save.store()).store->setInt("kcoin", 3);
  OpenResult again = openHere(save.store());
  ASSERT_TRUE(again.opened);
  EXPECT_TRUE(again.lines.empty());
  EXPECT_EQ(again.store->getInt("kcoin"), 3);
}

TEST(StoreRecovery, WhatABackupKilledHalfwayLeftIsRemovedAtOpen) {
  SaveFolder save;
  const std::string store = save.store();
  const std::string stamp = backupName(store, std::time(nullptr) - 3600);
  // The unfinished files of a backup, a restore and a creation, with the journal or -wal files
  // SQLite may leave beside them.
  const std::vector<std::string> leftovers = {
      stamp + ".part",      stamp + ".part-journal",      stamp + ".part-wal", stamp + ".part-shm",
      store + ".restoring", store + ".restoring-journal", store + ".creating", store + ".creating-journal"};
  const std::vector<std::string> kept = {
      stamp,                              // a finished backup
      store + ".backup-notes.part",       // not one of our names
      save.folder() / "other.db.part",    // another file's
      store + ".damaged-20240101-000000"  // a damaged save kept aside
  };
  for (const std::string& file : leftovers) writeBytes(file, garbage(4096));
  for (const std::string& file : kept) writeBytes(file, garbage(4096));
  // There is no save file here and the finished backup is garbage, yet the open must succeed and
  // clean up.
  ASSERT_TRUE(openHere(store).opened);
  for (const std::string& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  for (const std::string& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// The disk fills up during play and frees up again: the game goes on with its values in memory, says
// so once, and the next write after the disk has room saves everything that waited.
TEST(StoreRecovery, AFullDiskDuringPlayIsLoggedOnceAndLaterWritesSaveEverything) {
  SaveFolder save;
  {
    auto store = Store::open(save.store());
    ASSERT_TRUE(store);
    store->setInt("kcoin", 1);
  }
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    auto store = Store::open(save.store());
    // Starts after the open, so the counts below cover only lines logged by the writes.
    LogCapture capture;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit room = limit;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again to make room.
    limit.rlim_cur = 0;
    ::signal(SIGXFSZ, SIG_IGN);
    std::string verdict = "no store or no limit";
    if (store && ::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
      const bool first = store->setInt("kcoin", 2);
      bool second = true;
      {
        // The two values are committed together when the transaction goes out of scope, so this
        // covers a failed group commit besides the failed single writes.
        Store::Transaction tick(*store);
        store->setInt("lvTower", 5);
        store->setString("kListID", "Kt1");
      }
      second = store->setInt("mineEnergy", 3);
      const std::size_t linesWhileFull = logged().size();
      ::setrlimit(RLIMIT_FSIZE, &room);
      const bool third = store->setInt("kTotalKata", 1);
      // Names the first check that fails. Three failed commits must give one line in total, and
      // the write after the room returns must add exactly one more, making two.
      verdict = first || second ? "a write on a full disk returned true"
                : store->getInt("kcoin") != 2 || store->getInt("lvTower") != 5 ? "memory lost a value"
                : linesWhileFull != 1  ? std::to_string(linesWhileFull) + " lines while full"
                : !third               ? "the write after the disk freed up failed"
                : logged().size() != 2 ? "no line once saving works again"
                                       : "ok";
    }
    verdict += "\n";
    ::_exit(::write(channel[1], verdict.data(), verdict.size()) > 0 ? 0 : 1);
  }
  ::close(channel[1]);
  // Zero-filled and read one byte short, so the text is always terminated. A child that dies early
  // gives a read of 0, which fails the assertion.
  char buffer[256] = {};
  ASSERT_GT(::read(channel[0], buffer, sizeof buffer - 1), 0);
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(std::string(buffer), "ok\n");
  // A new store in the parent sees nothing of the child's memory, so these values must have
  // reached the disk. The first four were set while writes failed; their presence shows that the
  // last write saved them too.
  auto store = Store::open(save.store());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("kcoin"), 2);
  EXPECT_EQ(store->getInt("lvTower"), 5);
  EXPECT_EQ(store->getString("kListID"), "Kt1");
  EXPECT_EQ(store->getInt("mineEnergy"), 3);
  EXPECT_EQ(store->getInt("kTotalKata"), 1);
}

// A game that dies after these writes, each its own commit, leaving its -wal beside the file.
void crashAfterWrites(const std::string& path, const Values& values) {
  // Runs in a child so that its death releases the file locks; a store leaked in this process
  // would still hold the file open.
  const pid_t child = ::fork();
  if (child == 0) {
    auto store = Store::open(path).release();  // never closed: its -wal stays
    for (const auto& [key, value] : values) store->set(key, value);
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
}

// Enough commits for the -wal to be folded in and begun anew under another mark.
Values manyCommits() {
  Values values;
  for (int i = 0; i < 150; ++i) values["w" + std::to_string(i)] = std::int32_t{i};
  return values;
}

std::string staleWalName(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".stale-wal-") != std::string::npos)
      return entry.path().string();
  return {};
}

// Each row starts from a closed save with 1 coin. A -wal that belongs to the file must be replayed
// silently; a foreign one must be moved aside unchanged and reported in one line, leaving the
// coins at 1.
TEST(StoreRecovery, AWalWrittenAgainstAnotherFileIsSetAsideAndItsOwnIsReplayed) {
  const struct {
    const char* name;
    std::function<void(const SaveFolder&)> prepare;
    int coins;  // read after the open
    bool setAside;
  } cases[] = {
      {"its own -wal after a crash",
       [](const SaveFolder& s) {
         crashAfterWrites(s.store(), {{"kcoin", std::int32_t{5}}});
       },
       5, false},
      {"its own -wal, folded in and begun anew before the crash",
       [](const SaveFolder& s) {
         Values values = manyCommits();
         // The map is ordered by key and "kcoin" sorts before the "w" keys, so it is committed
         // first and the 150 others follow. Reading 6 shows that an early value survives the
         // folding.
         values["kcoin"] = std::int32_t{6};
         crashAfterWrites(s.store(), values);
       },
       6, false},
      {"the -wal of another save",
       [](const SaveFolder& s) {
         const std::string other = s.scratch("other.db");
         Store::open(other);
         crashAfterWrites(other, {{"kcoin", std::int32_t{9}}});
         // Replaying this -wal would give 9 coins or a broken file, so the expected 1 shows that
         // it was not applied.
         fs::rename(other + "-wal", s.store() + "-wal");
       },
       1, true},
      {"a backup copied over the save beside the -wal of a later session",
       [](const SaveFolder& s) {
         Store::open(s.store());  // backs up the save of 1 coin
         const std::string backup = listBackups(s.store()).back().path;
         Values values = manyCommits();
         values["kcoin"] = std::int32_t{7};
         crashAfterWrites(s.store(), values);
         fs::remove(s.store() + "-shm");
         // The main file goes back to 1 coin while the -wal beside it still belongs to the session
         // that wrote 7.
         fs::copy_file(backup, s.store(), fs::copy_options::overwrite_existing);
       },
       1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFolder save;
    Store::open(save.store())->setInt("kcoin", 1);
    c.prepare(save);
    // Read before the open, which may fold the -wal in or move it away.
    const std::string wal = readBytes(save.store() + "-wal");
    OpenResult result = openHere(save.store());
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.store->getInt("kcoin"), c.coins);
    const std::string aside = staleWalName(save.folder());
    ASSERT_EQ(!aside.empty(), c.setAside);
    ASSERT_EQ(result.lines.size(), c.setAside ? 1u : 0u);
    if (c.setAside) {
      EXPECT_NE(result.lines.front().find(aside), std::string::npos) << result.lines.front();
      EXPECT_TRUE(readBytes(aside) == wal) << "the -wal is kept as it was";
    }
  }
}

}  // namespace
}  // namespace engine
