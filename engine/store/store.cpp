/*
 * Keeps all values in memory, where reads are served, and carries changes to the SQLite backend in
 * batches. A change updates values_ and joins waiting_; commitWaiting takes the whole queue,
 * applies it in one transaction, and puts it back if that fails. mutex_ guards the in-memory state
 * and is free during the backend write, while writeMutex_ lets one write run at a time. Where both
 * are needed, writeMutex_ is taken first; the other order could deadlock.
 */
#include "engine/store/store.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/store_backup.h"
#include "engine/store/store_files.h"
#include "engine/store/store_lock.h"
#include "engine/store/store_recovery.h"

namespace engine {
namespace {

// Equal as the file keeps it: the same type and, for doubles, the same bits.
bool sameValue(const StoredValue& a, const StoredValue& b) {
  // Comparing bits makes a NaN equal to itself, so storing it again is no change, while 0.0 and
  // -0.0 count as different although == calls them equal.
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x && y) return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
  return a == b;
}

}  // namespace

ValueType typeOf(const StoredValue& value) {
  // The variant's alternatives are declared in the order of ValueType.
  return static_cast<ValueType>(value.index());
}

// These names are stored in the table's type column and in exports, and loading matches them by
// text, so changing one makes existing rows unreadable. bindValue passes them to SQLite without a
// copy, so they must stay string literals.
const char* typeName(ValueType type) {
  switch (type) {
    case ValueType::Integer:
      return "int";
    case ValueType::Double:
      return "double";
    case ValueType::Boolean:
      return "bool";
    case ValueType::String:
      return "string";
  }
  return "?";
}

std::unique_ptr<Store> Store::open(const std::string& path, StoreOpenError& error) {
  // Taken before anything is looked at, so that no two programs recover or back up one file at once.
  std::unique_ptr<StoreLock> lock = StoreLock::take(path, error);
  if (!lock) return nullptr;
  OpenedFile file = openOrRecover(path);
  if (file.outcome != OpenOutcome::Opened) {
    error.reason = file.refusal;
    error.message = file.problem;
    return nullptr;
  }
  removeUnfinishedCopies(path);
  // An empty store (a new game's) has nothing to keep: its first backup waits for a value.
  if (!file.values.empty()) backUpIfDue(*file.backend, path, nowSeconds());
  // The lock moves into the Store and is held as long as the Store keeps it; the early returns
  // above release it.
  return std::unique_ptr<Store>(
      new Store(path, std::move(lock), std::move(file.backend), std::move(file.values)));
}

std::unique_ptr<Store> Store::open(const std::string& path) {
  StoreOpenError error;
  std::unique_ptr<Store> store = open(path, error);
  if (!store) logLine(LogLevel::Error, "store", error.message);
  return store;
}

// Without a backend, change never queues anything. commitWaiting relies on that: it returns on an
// empty queue before it would use backend_.
std::unique_ptr<Store> Store::inMemory() {
  return std::unique_ptr<Store>(new Store({}, nullptr, nullptr, {}));
}

Store::Store(std::string path, std::unique_ptr<StoreLock> lock, std::unique_ptr<StoreBackend> backend,
             std::map<std::string, StoredValue> values)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      backend_(std::move(backend)),
      values_(values.begin(), values.end()) {}

// The last chance for deferred and failed changes, hence the retry. If it saves, the commit hook
// runs once more, so whatever the hook uses must still exist.
Store::~Store() {
  if (backend_) commitWaiting(true);
}

std::optional<StoredValue> Store::get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
  const std::optional<StoredValue> value = get(key);
  if (!value) return fallback;
  if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
  if (const auto* d = std::get_if<double>(&*value)) {
    // The cast drops the fraction, so 3.9 gives 3, and it is undefined out of range. The upper
    // bound is exclusive at 2147483648.0: 2147483647.5 still fits and gives 2147483647.
    const bool fits = std::isfinite(*d) && *d >= std::numeric_limits<std::int32_t>::min() &&
                      *d < static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
    return fits ? static_cast<std::int32_t>(*d) : fallback;
  }
  return fallback;
}

double Store::getDouble(std::string_view key, double fallback) const {
  const std::optional<StoredValue> value = get(key);
  if (!value) return fallback;
  if (const auto* d = std::get_if<double>(&*value)) return *d;
  if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
  return fallback;
}

bool Store::getBool(std::string_view key, bool fallback) const {
  const std::optional<StoredValue> value = get(key);
  const auto* b = value ? std::get_if<bool>(&*value) : nullptr;
  return b ? *b : fallback;
}

// Looks the key up under the lock itself rather than through get, so the text is copied once.
std::string Store::getString(std::string_view key, std::string fallback) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  const auto* s = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

bool Store::contains(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

// The copy is sorted by key and includes changes not yet in the file, even those of an open
// transaction.
std::map<std::string, StoredValue> Store::snapshot() const {
  std::lock_guard lock(mutex_);
  return {values_.begin(), values_.end()};
}

bool Store::setInt(std::string_view key, std::int32_t value) {
  return set(key, value);
}
bool Store::setDouble(std::string_view key, double value) {
  return set(key, value);
}
bool Store::setBool(std::string_view key, bool value) {
  return set(key, value);
}
bool Store::setString(std::string_view key, std::string_view value) {
  return set(key, std::string(value));
}

bool Store::set(std::string_view key, StoredValue value, Durability durability) {
  return change(key, std::move(value), durability);
}

bool Store::remove(std::string_view key) {
  return change(key, std::nullopt, Durability::Prompt);
}

// Memory changes first, so a false result means the value is not saved yet, but reads already
// return it. An empty value means removal.
bool Store::change(std::string_view key, std::optional<StoredValue> value, Durability durability) {
  const bool prompt = durability == Durability::Prompt;
  {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    const bool unchanged = value ? it != values_.end() && sameValue(it->second, *value) : it == values_.end();
    if (unchanged) {
      const bool waiting = waiting_.find(key) != waiting_.end();
      if (!waiting || openTransactions_ > 0 || !prompt) return true;
      // Repeating a value while the file refuses writes does not cause another attempt; a
      // different value does.
      if (failing_) return false;
      untried_ = true;  // a deferred write of this value is asked for promptly now
    } else {
      if (value)
        values_.insert_or_assign(std::string(key), *value);
      else
        values_.erase(it);
      if (!backend_) return true;
      // One entry per key: setting 1, 2 and 3 inside a transaction writes only the 3. Deferred
      // entries go out with the next prompt write, since commitWaiting takes the whole queue.
      waiting_.insert_or_assign(std::string(key), std::move(value));
      if (!prompt) return true;
      untried_ = true;
    }
  }
  // Called after mutex_ is released, because commitWaiting takes writeMutex_ first.
  return commitWaiting();
}

bool Store::commitWaiting(bool retry) {
  std::lock_guard write(writeMutex_);
  StoreChanges changes;
  {
    std::lock_guard lock(mutex_);
    if (openTransactions_ > 0 || waiting_.empty()) return true;
    // Nothing prompt to write: what waits is deferred, or met a failure this write cannot mend.
    if (!untried_ && !retry) return !failing_;
    // Emptying the queue here lets other threads read and change values while the backend writes.
    changes.swap(waiting_);
    untried_ = false;
  }
  std::string error;
  const bool saved = backend_->apply(changes, error);
  if (!saved) {
    std::lock_guard lock(mutex_);
    waiting_.merge(changes);  // what was written again meanwhile is newer and stays
  }
  noteCommit(saved, error);
  return saved;
}

// Runs under writeMutex_, as setCommitHook does, so the hook is called in place, never copied.
void Store::noteCommit(bool saved, const std::string& error) {
  {
    std::lock_guard lock(mutex_);
    // Logged only when the state flips, so a long run of failed writes gives one error line.
    if (saved && failing_)
      logLine(LogLevel::Info, "store", "The store file " + path_ + " takes writes again; nothing was lost");
    if (!saved && !failing_)
      logLine(LogLevel::Error, "store",
              "Could not save to the store file " + path_ + ": " + error +
                  "; the game goes on with its values in memory and tries again with each later write");
    failing_ = !saved;
    failure_ = saved ? std::string() : error;
  }
  // mutex_ is free here, so the hook can read the store, but writeMutex_ is still held, and a
  // prompt write from the hook would ask for it again.
  if (saved && commitHook_) commitHook_();
}

bool Store::replaceAll(const std::map<std::string, StoredValue>& values) {
  std::lock_guard write(writeMutex_);
  std::string error;
  if (backend_ && !backend_->replaceAll(values, error)) {
    logLine(LogLevel::Error, "store",
            "Could not replace the store's contents: " + error + "; nothing was changed");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    values_ = decltype(values_)(values.begin(), values.end());
    // A change left waiting would otherwise be written over the new contents later. writeMutex_
    // has been held since the start, so no earlier batch can fail now and return to the queue.
    waiting_.clear();
    untried_ = false;
  }
  if (backend_) noteCommit(true, {});
  return true;
}

bool Store::savingFails() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

bool Store::flush(std::string& error) {
  if (!backend_) return true;
  const bool saved = commitWaiting(true);
  std::lock_guard lock(mutex_);
  // commitWaiting also returns true when an open transaction holds it back, so the queue itself
  // must be checked.
  if (saved && waiting_.empty()) return true;
  error = failure_.empty() ? "a transaction is still open" : failure_;
  return false;
}

bool Store::makeBackup(std::string& error) {
  if (!backend_) return true;
  // Brings the file up to date before the backup. It must come before the lock below, as it takes
  // writeMutex_ itself. If it fails, the backup is still made, from what was last saved.
  commitWaiting(true);
  std::lock_guard write(writeMutex_);
  std::string made;
  return writeBackup(*backend_, path_, nowSeconds(), made, error);
}

void Store::setCommitHook(std::function<void()> hook) {
  std::lock_guard write(writeMutex_);
  commitHook_ = std::move(hook);
}

// Transactions nest by count and hold back every thread's writes, not just their own. Values
// change in memory at once, and nothing is rolled back.
Store::Transaction::Transaction(Store& store) : store_(store) {
  std::lock_guard lock(store_.mutex_);
  ++store_.openTransactions_;
}

Store::Transaction::~Transaction() {
  {
    std::lock_guard lock(store_.mutex_);
    --store_.openTransactions_;
  }
  // Only the end of the last open transaction writes, and only if a prompt change is waiting. A
  // failure here is seen through savingFails or flush.
  if (store_.backend_) store_.commitWaiting();
}

}  // namespace engine
