#include "engine/store/sqlite_file.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

#include "engine/core/log.h"
#include "engine/store/store_files.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE store_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO store_values(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM store_values WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM store_values";
constexpr const char* kSelectAll = "SELECT key, type, value FROM store_values";
// The WAL is folded into the file once it holds 64 pages, so it never grows past 256 KiB.
constexpr int kWalFoldFrames = 64;

// Damage is what the file itself says; anything else is the system refusing, and the file may be fine.
OpenOutcome classify(int rc) {
  // Extended result codes keep the primary code in their low byte. SQLITE_CORRUPT_INDEX, for
  // example, is 779 (0x30B), and masking leaves 11, which is SQLITE_CORRUPT. Without the mask such
  // a code would fall through to Unavailable.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return OpenOutcome::Damaged;
    default:
      return OpenOutcome::Unavailable;
  }
}

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // SQLite's "disk I/O error" says less than the system's own reason.
  const int kind = rc & 0xff;
  const bool fromTheSystem = kind == SQLITE_IOERR || kind == SQLITE_FULL || kind == SQLITE_CANTOPEN;
  if (const int cause = db && fromTheSystem ? sqlite3_system_errno(db) : 0; cause != 0)
    text += std::string(": ") + std::strerror(cause);
  return text;
}

StoreRefusal refusalOf(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return StoreRefusal::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return StoreRefusal::Unwritable;
    default:
      return db ? refusalFor(sqlite3_system_errno(db)) : StoreRefusal::Failed;
  }
}

// Sets an unavailable outcome from SQLite's code, with what it means for the player.
OpenOutcome refuse(OpenedFile& result, sqlite3* db, int rc) {
  result.problem = describe(db, rc);
  result.refusal = refusalOf(db, rc);
  return result.outcome = OpenOutcome::Unavailable;
}

// Looked at before SQLite sees the file: SQLite deletes a -wal beside an empty file, and that -wal
// may be all that is left of a save.
OpenOutcome inspectHeader(const std::string& path, OpenedFile& result) {
  static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                  'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::string& problem = result.problem;
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) {
    problem = code ? "cannot look at it: " + code.message() : "it is not a regular file";
    result.refusal = code ? refusalFor(code.value()) : StoreRefusal::NotAFile;
    return OpenOutcome::Unavailable;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = std::string("cannot read it: ") + std::strerror(errno);
    result.refusal = refusalFor(errno);
    return OpenOutcome::Unavailable;
  }
  char header[100];
  in.read(header, sizeof header);
  if (in.gcount() == 0) {
    problem = "the file is empty";
    return OpenOutcome::Damaged;
  }
  if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    problem = "the file is not an SQLite database";
    return OpenOutcome::Damaged;
  }
  // A newer format is not ours to judge: it is refused before SQLite touches the file or any check
  // calls it damaged. The format is the header's user_version, big-endian at offset 60.
  const auto* bytes = reinterpret_cast<const unsigned char*>(header);
  const std::int64_t format = std::int32_t(std::uint32_t(bytes[60]) << 24 | std::uint32_t(bytes[61]) << 16 |
                                           std::uint32_t(bytes[62]) << 8 | std::uint32_t(bytes[63]));
  if (format > kStoreFormat) {
    problem = "it is in store format " + std::to_string(format) + ", and this version reads formats up to " +
              std::to_string(kStoreFormat);
    result.refusal = StoreRefusal::Newer;
    return OpenOutcome::Newer;
  }
  return OpenOutcome::Opened;
}

OpenOutcome quickCheck(sqlite3* db, OpenedFile& result) {
  std::string& problem = result.problem;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string verdict;
  if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) {
    refuse(result, db, rc);
    return classify(rc);
  }
  if (verdict != "ok") {
    problem = "it fails its check: " + verdict;
    return OpenOutcome::Damaged;
  }
  return OpenOutcome::Opened;
}

// The values table with the columns our writer made: key (the primary key), type, value. Anything
// else is some other program's file, or ours damaged; writing to it would fail or guess.
OpenOutcome checkTable(sqlite3* db, OpenedFile& result) {
  std::string& problem = result.problem;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(store_values)", -1, &statement, nullptr);
  std::string columns;
  bool keyIsPrimary = false;
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const std::string column = name ? name : "";
    if (column == "key") keyIsPrimary = sqlite3_column_int(statement, 5) == 1;
    columns += (columns.empty() ? "" : ",") + column;
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) {
    refuse(result, db, rc);
    return classify(rc);
  }
  if (columns.empty()) {
    problem = "it holds no store table";
    return OpenOutcome::Damaged;
  }
  // Columns added after ours are a newer writer's, not damage.
  if (columns.starts_with("key,type,value,") && keyIsPrimary) {
    problem = "its store table has columns this version does not know (" + columns + ")";
    result.refusal = StoreRefusal::Newer;
    return OpenOutcome::Newer;
  }
  if (columns != "key,type,value" || !keyIsPrimary) {
    problem = "its store table has other columns (" + columns + ")";
    return OpenOutcome::Damaged;
  }
  return OpenOutcome::Opened;
}

int pragmaNumber(sqlite3* db, const char* pragma) {
  sqlite3_stmt* statement = nullptr;
  int number = 0;
  if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    number = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return number;
}

int formatOf(sqlite3* db) {
  return pragmaNumber(db, "PRAGMA user_version");
}

std::int32_t walMarkOf(sqlite3* db) {
  return pragmaNumber(db, "PRAGMA application_id");
}

std::int32_t newWalMark() {
  static std::random_device device;
  std::int32_t mark = 0;
  while (mark == 0) mark = static_cast<std::int32_t>(device());
  return mark;
}

// The check and the table: everything that makes a file a store worth opening.
OpenOutcome verifyStore(sqlite3* db, bool createNew, OpenedFile& result) {
  const OpenOutcome outcome = quickCheck(db, result);
  if (outcome != OpenOutcome::Opened || createNew) return outcome;
  return checkTable(db, result);
}

// Turns one column into a value only when the type name and SQLite's storage class agree; an empty
// result makes loadValues skip the row. The type names must match those typeName gives, since
// bindValue writes them.
std::optional<StoredValue> decode(std::string_view type, sqlite3_stmt* row, int column) {
  const int kind = sqlite3_column_type(row, column);
  if (type == "int" && kind == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, column);
    // SQLite integers have 64 bits. A stored 3000000000 is refused here, where a plain cast would
    // turn it into a different number.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return {};
    return StoredValue(static_cast<std::int32_t>(v));
  }
  // A whole number stored as an integer is accepted as a double too, since sqlite3_column_double
  // converts it.
  if (type == "double" && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
    return StoredValue(sqlite3_column_double(row, column));
  }
  if (type == "double" && kind == SQLITE_NULL) return StoredValue(std::nan(""));  // SQLite keeps NaN as NULL
  if (type == "bool" && kind == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, column);
    if (v == 0 || v == 1) return StoredValue(v == 1);
    return {};
  }
  if (type == "string" && kind == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The length comes from SQLite, not from a terminator, so a string holding zero bytes is read
    // back in full. sqlite3_column_bytes is called after sqlite3_column_text, so it counts the
    // bytes of that same text.
    return StoredValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))));
  }
  return {};
}

OpenOutcome loadValues(sqlite3* db, OpenedFile& result) {
  std::map<std::string, StoredValue>& values = result.values;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    std::optional<StoredValue> value = decode(type ? type : "", statement, 2);
    // A row no writer of ours could have made is left in the file and ignored, not guessed at.
    if (value)
      values[name] = std::move(*value);
    else
      logLine(LogLevel::Warning, "store",
              "Ignoring key \"" + name + "\": its stored value does not match its type");
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) {
    refuse(result, db, rc);
    return classify(rc);
  }
  return OpenOutcome::Opened;
}

// Binds the type name to ?2 and the value to ?3. SQLITE_STATIC means SQLite keeps the pointer
// without copying, so the value must stay alive and unchanged until the statement has run.
// Booleans go in as 0 or 1, and the type column is what tells them from integers.
int bindValue(sqlite3_stmt* statement, const StoredValue& value) {
  sqlite3_bind_text(statement, 2, typeName(typeOf(value)), -1, SQLITE_STATIC);
  return std::visit(
      [statement](const auto& v) -> int {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) return sqlite3_bind_int(statement, 3, v);
        if constexpr (std::is_same_v<T, double>) return sqlite3_bind_double(statement, 3, v);
        if constexpr (std::is_same_v<T, bool>) return sqlite3_bind_int(statement, 3, v ? 1 : 0);
        if constexpr (std::is_same_v<T, std::string>)
          return sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
      },
      value);
}

bool copyDatabase(sqlite3* source, const std::string& to, std::string& error) {
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The copy is a temporary file, synced once whole when it is moved into place (moveFile).
  if (rc == SQLITE_OK) rc = sqlite3_exec(target, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) rc = sqlite3_errcode(target);
    if (backup && (rc = sqlite3_backup_step(backup, -1)) == SQLITE_DONE) rc = SQLITE_OK;
    if (backup && sqlite3_backup_finish(backup) != SQLITE_OK && rc == SQLITE_OK) rc = sqlite3_errcode(target);
  }
  // The copy carries the source's WAL flag; a backup is a single self-contained file.
  if (rc == SQLITE_OK) rc = sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = describe(target, rc);
  sqlite3_close_v2(target);
  return rc == SQLITE_OK;
}

}  // namespace

OpenedFile StoreBackend::open(const std::string& path, bool createNew) {
  OpenedFile result;
  if (!createNew && (result.outcome = inspectHeader(path, result)) != OpenOutcome::Opened) return result;
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (createNew ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<StoreBackend> backend(new StoreBackend(db));
  if (rc != SQLITE_OK) {
    refuse(result, db, rc);
    result.outcome = classify(rc);
    return result;
  }
  sqlite3_extended_result_codes(db, 1);
  // Until the file is known good, closing must not fold its -wal into it: both are kept aside as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite opens a file it may not write read-only, and every write of the game would then fail.
  if (sqlite3_db_readonly(db, "main") == 1) {
    result.problem = "the file is read-only";
    result.refusal = StoreRefusal::Unwritable;
    result.outcome = OpenOutcome::Unavailable;
    return result;
  }
  result.outcome = verifyStore(db, createNew, result);
  if (result.outcome != OpenOutcome::Opened) return result;
  // Everything is read before anything is changed, so a file refused here is left as it was found.
  if (!createNew) result.outcome = loadValues(db, result);
  if (result.outcome != OpenOutcome::Opened) return result;
  std::string error;
  // A new file is made under a temporary name and synced once whole when it is moved into place.
  const char* synchronous = createNew ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL";
  if (!backend->exec(synchronous, error) || (createNew && !backend->exec(kCreateTable, error)) ||
      !backend->exec("PRAGMA journal_mode=WAL", error) || !backend->markFile(error) ||
      !backend->prepare(error)) {
    result.problem = error;
    result.refusal = refusalOf(db, sqlite3_errcode(db));
    result.outcome = OpenOutcome::Unavailable;
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Replaces SQLite's own checkpoints: the WAL is folded in by foldWalWhenFull, under a new mark.
  sqlite3_wal_hook(
      db,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<StoreBackend*>(self)->walFrames_ = frames;
        return SQLITE_OK;
      },
      backend.get());
  result.backend = std::move(backend);
  return result;
}

StoreBackend::~StoreBackend() {
  // Statements are finalized before the connection is closed. Those still null after an open that
  // stopped early are harmless, as sqlite3_finalize ignores null.
  for (sqlite3_stmt* statement : {upsert_, erase_, clear_, begin_, commit_, rollback_})
    sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

bool StoreBackend::markFile(std::string& error) {
  walMark_ = walMarkOf(db_);
  if (formatOf(db_) == kStoreFormat && walMark_ != 0) return true;
  if (walMark_ == 0) walMark_ = newWalMark();
  const std::string marks = "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(kStoreFormat) +
                            "; PRAGMA application_id=" + std::to_string(walMark_) + "; COMMIT";
  if (exec(marks.c_str(), error)) return true;
  std::string ignored;
  exec("ROLLBACK", ignored);
  return false;
}

bool StoreBackend::exec(const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = describe(db_, rc);
  return rc == SQLITE_OK;
}

bool StoreBackend::prepare(std::string& error) {
  // BEGIN IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up before any row
  // is changed rather than halfway through.
  for (auto [sql, statement] : {std::pair{kUpsert, &upsert_},
                                {kErase, &erase_},
                                {kClear, &clear_},
                                {"BEGIN IMMEDIATE", &begin_},
                                {"COMMIT", &commit_},
                                {"ROLLBACK", &rollback_}}) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      error = describe(db_, rc);
      return false;
    }
  }
  return true;
}

// Meant for statements that return no rows: SQLITE_ROW would count as a failure. The error text is
// taken before the reset, and clearing the bindings drops the pointers into the caller's memory
// that SQLITE_STATIC left there.
bool StoreBackend::run(sqlite3_stmt* statement, std::string& error) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) error = describe(db_, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_OK;
}

// A null value binds the key alone, which is what kErase takes. When a bind fails the statement
// has not been stepped, so clearing the bindings is enough.
bool StoreBackend::runWithKey(sqlite3_stmt* statement, std::string_view key, const StoredValue* value,
                              std::string& error) {
  int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK && value) rc = bindValue(statement, *value);
  if (rc == SQLITE_OK) return run(statement, error);
  error = describe(db_, rc);
  sqlite3_clear_bindings(statement);
  return false;
}

template <typename Write>
bool StoreBackend::inTransaction(std::string& error, Write write) {
  if (!run(begin_, error)) return false;
  // Setting the mark, even to the value it has, writes page 1 into the WAL with it.
  const std::string stamp = "PRAGMA application_id=" + std::to_string(walMark_);
  if ((!walStamped_ ? exec(stamp.c_str(), error) : true) && write() && run(commit_, error)) {
    walStamped_ = true;
    return true;
  }
  // A failed COMMIT may have rolled back already; then this one only says so, and that is fine.
  std::string ignored;
  run(rollback_, ignored);
  return false;
}

// Under a new mark, so that the WAL begun next holds a mark that no copy of the file made before
// shares; a WAL left beside such a copy is then seen to be foreign. What fails here is tried again
// after a later commit: everything is already safe in the WAL.
void StoreBackend::foldWalWhenFull() {
  if (walFrames_ < kWalFoldFrames) return;
  const std::int32_t previous = walMark_;
  walMark_ = newWalMark();
  walStamped_ = false;
  std::string error;
  if (!inTransaction(error, [] { return true; })) {
    walMark_ = previous;
    walStamped_ = false;
    return;
  }
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    return;
  walFrames_ = 0;
  walStamped_ = false;
}

bool StoreBackend::apply(const StoreChanges& changes, std::string& error) {
  const bool saved = inTransaction(error, [&] {
    for (const auto& [key, value] : changes) {
      const bool ok =
          value ? runWithKey(upsert_, key, &*value, error) : runWithKey(erase_, key, nullptr, error);
      if (!ok) return false;
    }
    return true;
  });
  if (saved) foldWalWhenFull();
  return saved;
}

bool StoreBackend::replaceAll(const std::map<std::string, StoredValue>& values, std::string& error) {
  const bool saved = inTransaction(error, [&] {
    if (!run(clear_, error)) return false;
    for (const auto& [key, value] : values)
      if (!runWithKey(upsert_, key, &value, error)) return false;
    return true;
  });
  if (saved) foldWalWhenFull();
  return saved;
}

bool StoreBackend::copyTo(const std::string& file, std::string& error) {
  return copyDatabase(db_, file, error);
}

OpenOutcome checkStoreFile(const std::string& path, std::string& problem) {
  OpenedFile result;
  OpenOutcome outcome = inspectHeader(path, result);
  if (outcome == OpenOutcome::Opened) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
      refuse(result, db, rc);
      outcome = classify(rc);
    } else {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      outcome = verifyStore(db, false, result);
    }
    sqlite3_close_v2(db);
  }
  problem = result.problem;
  return outcome;
}

bool copyStoreFile(const std::string& from, const std::string& to, std::string& error) {
  sqlite3* source = nullptr;
  const int rc = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
  bool ok = rc == SQLITE_OK;
  if (!ok) error = describe(source, rc);
  if (ok) ok = copyDatabase(source, to, error);
  sqlite3_close_v2(source);
  return ok;
}

}  // namespace engine
