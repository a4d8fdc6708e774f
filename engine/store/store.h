// The persistent key-value store: typed values held in memory and committed to an SQLite file (WAL,
// full sync), each write at once or, inside a transaction, all of them together when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class ValueType { Integer, Double, Boolean, String };

using StoredValue = std::variant<std::int32_t, double, bool, std::string>;

ValueType typeOf(const StoredValue& value);
const char* typeName(ValueType type);  // "int", "double", "bool", "string"

class StoreBackend;  // the SQLite file behind a store; absent for a store kept only in memory
class StoreLock;     // held while a store file is open, so that one program at a time writes it

// What stands in the way when a store file cannot be had, so the caller can say what to do.
enum class StoreRefusal {
  Unwritable,  // a read-only file or folder, or one the system will not let this user use
  DiskFull,
  NotAFile,  // a folder, a FIFO or a broken link where the file should be, or a file in its folder's place
  InUse,     // another running program holds the store
  Newer,     // written by a newer version that this one would not read whole
  Failed,    // anything else: an I/O error
};

struct StoreOpenError {
  StoreRefusal reason = StoreRefusal::Failed;
  std::string message;  // a sentence naming the file
};

// Writes not yet in the file: each key's new value, or nothing where the key is removed.
using StoreChanges = std::map<std::string, std::optional<StoredValue>, std::less<>>;

class Store {
 public:
  // Opens (or creates) the store file and holds it for this process alone until the store is
  // destroyed. A file that cannot be opened or fails its check is kept aside under a new name and
  // replaced by the newest good backup, or by a fresh store; one line on standard error says what
  // happened. What a backup killed halfway left beside the file is removed.
  // Returns nullptr only when no store can be had at all (another program holds it, a read-only
  // file or folder, a full disk, a file made by a newer version); error then says why, and every
  // file found is left as it was or kept aside.
  static std::unique_ptr<Store> open(const std::string& path, StoreOpenError& error);
  // The same, with the reason logged on standard error.
  static std::unique_ptr<Store> open(const std::string& path);
  // A store that lives only in memory, for tests and for runs that must not touch a file.
  static std::unique_ptr<Store> inMemory();

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Reads never touch SQLite. Numeric types read each other (an integer read as a double gives that
  // integer; a double read as an integer is cut toward zero, or the default when out of range); a
  // value of another kind reads as the caller's default.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  double getDouble(std::string_view key, double fallback = 0.0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  std::string getString(std::string_view key, std::string fallback = {}) const;
  bool contains(std::string_view key) const;
  std::optional<StoredValue> get(std::string_view key) const;
  std::map<std::string, StoredValue> snapshot() const;

  // A write outside a transaction returns once the value is durable; inside one it returns at once
  // and the value reaches the file when the outermost transaction ends. A value equal to the stored
  // one is not written again. When the file cannot take a commit (a full disk), the values stay in
  // memory, the failure is logged once, and every later commit tries them again; the write that
  // met the failure returns false.
  bool setInt(std::string_view key, std::int32_t value);
  bool setDouble(std::string_view key, double value);
  bool setBool(std::string_view key, bool value);
  bool setString(std::string_view key, std::string_view value);
  // How soon a write must reach the file. A value the program can lose in a crash without harm (a
  // counter that only names things kept in memory) can be Deferred: it is in memory at once and
  // joins the next commit made anyway, or the store's closing, so it costs no sync of its own.
  enum class Durability { Prompt, Deferred };
  bool set(std::string_view key, StoredValue value, Durability durability = Durability::Prompt);
  bool remove(std::string_view key);
  // Replaces every key at once, in one transaction (used by save import). All or nothing: when the
  // file cannot take it, memory keeps the old values too and it returns false.
  bool replaceAll(const std::map<std::string, StoredValue>& values);
  // Whether the file refuses commits now (a full disk): what was written since waits in memory.
  bool savingFails() const;
  // Tries once more to commit everything that waits; false when some of it is still not in the
  // file, with the reason in error.
  bool flush(std::string& error);
  // Writes a backup beside the file now (the five newest are kept); true and nothing written for an
  // in-memory store.
  bool makeBackup(std::string& error);

  // Groups the writes of one player action (or one tick): none reaches the file before the
  // outermost open transaction ends, then all of them do in one commit, or none of them. Writes
  // from another thread made meanwhile join it. Transactions nest.
  class Transaction {
   public:
    explicit Transaction(Store& store);
    ~Transaction();  // commits when it is the outermost
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store_;
  };

  // Called after each commit that reached the file, on the thread that made it, while no other commit
  // can start (so it must not write to the store); for tests that stop the process at a chosen commit,
  // and for the browser, which hands the file to IndexedDB after each commit.
  void setCommitHook(std::function<void()> hook);

  const std::string& path() const { return path_; }  // empty for an in-memory store

 private:
  Store(std::string path, std::unique_ptr<StoreLock> lock, std::unique_ptr<StoreBackend> backend,
        std::map<std::string, StoredValue> values);
  bool change(std::string_view key, std::optional<StoredValue> value, Durability durability);
  // Commits what waits, unless a transaction is open or nothing was written since the last failed
  // try (unless retry is set); false when the file refused it.
  bool commitWaiting(bool retry = false);
  void noteCommit(bool saved, const std::string& error);

  std::string path_;
  std::unique_ptr<StoreLock> lock_;  // released only after the file is closed
  std::unique_ptr<StoreBackend> backend_;
  std::mutex writeMutex_;     // one commit at a time reaches the file; held through its sync
  mutable std::mutex mutex_;  // guards the members below, so reads never wait for a sync
  std::map<std::string, StoredValue, std::less<>> values_;
  StoreChanges waiting_;  // in memory, not yet in the file
  int openTransactions_ = 0;
  bool untried_ = false;              // waiting_ has prompt changes no commit has tried yet
  bool failing_ = false;              // the last commit failed; logged once until one succeeds
  std::string failure_;               // why it failed
  std::function<void()> commitHook_;  // guarded by writeMutex_
};

}  // namespace engine
