// The SQLite file behind a store: one table of typed values in WAL mode with full sync, written
// through prepared statements. Opening tells a damaged file apart from a system that refuses access.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class OpenOutcome {
  Opened,
  Damaged,      // not a store or fails its check: keep it aside and recover
  Unavailable,  // the system refused (permissions, full disk, I/O): nothing can be done with it
  Newer,        // written by a newer version: left exactly as it is, never replaced
};

// The store's format number, kept in the file's user_version: a file with a higher one was written by
// a newer version that may keep what this one would drop.
inline constexpr int kStoreFormat = 1;

class StoreBackend;

struct OpenedFile {
  OpenOutcome outcome = OpenOutcome::Unavailable;
  std::unique_ptr<StoreBackend> backend;
  std::map<std::string, StoredValue> values;
  std::string problem;                          // why it is damaged or unavailable
  StoreRefusal refusal = StoreRefusal::Failed;  // what makes it unavailable
};

class StoreBackend {
 public:
  // Opens an existing store file, or creates one when createNew is set (the caller knows the path is
  // free). A file that turns out damaged is left exactly as it was, its -wal included. A created file
  // is written without syncs: it is a temporary one, made whole on disk by moveFile.
  static OpenedFile open(const std::string& path, bool createNew);

  ~StoreBackend();
  StoreBackend(const StoreBackend&) = delete;
  StoreBackend& operator=(const StoreBackend&) = delete;

  // Writes every change in one transaction, durable when it returns true; none of them otherwise.
  bool apply(const StoreChanges& changes, std::string& error);
  bool replaceAll(const std::map<std::string, StoredValue>& values, std::string& error);
  // A consistent copy of the whole store into a new file, by SQLite's online backup.
  bool copyTo(const std::string& file, std::string& error);

 private:
  explicit StoreBackend(sqlite3* db) : db_(db) {}
  bool prepare(std::string& error);
  bool run(sqlite3_stmt* statement, std::string& error);
  bool runWithKey(sqlite3_stmt* statement, std::string_view key, const StoredValue* value,
                  std::string& error);
  bool exec(const char* sql, std::string& error);
  // Gives the file this version's format number and a WAL mark, once, and reads the mark.
  bool markFile(std::string& error);
  // Runs write() between BEGIN IMMEDIATE and COMMIT; rolls back when either fails.
  template <typename Write>
  bool inTransaction(std::string& error, Write write);
  void foldWalWhenFull();

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // The mark of the WAL now written (the file's application_id): every WAL holds page 1 with its
  // mark from its first commit on, and the file holds the mark once the WAL is folded in.
  std::int32_t walMark_ = 0;
  bool walStamped_ = false;  // the WAL now written holds the mark
  int walFrames_ = 0;        // as SQLite's WAL hook last said
};

// Checks a store file without changing it: SQLite header, quick_check, the values table. Opened
// means it is good.
OpenOutcome checkStoreFile(const std::string& path, std::string& problem);

// Copies a closed store file (a backup) into a new file with the online backup API.
bool copyStoreFile(const std::string& from, const std::string& to, std::string& error);

}  // namespace engine
