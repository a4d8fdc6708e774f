/*
 * Copies an open store into dated files beside it, finds those copies again by parsing their
 * names, and deletes the surplus. The folder listing is the sole record: listBackups rebuilds it
 * on each call, and both the decision that a backup is due and the pruning work from its order. A
 * backup runs from backUpIfDue through writeBackup, which copies, renames and then prunes.
 * removeUnfinishedCopies stands apart and clears what an interrupted copy left.
 */
#include "engine/store/store_backup.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/store_files.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kMarker = ".backup-";
// writeBackup and restoreBackup spell these two endings out themselves, so a change here must be
// made there too, or leftovers go unrecognised.
constexpr std::string_view kPartial = ".part";
constexpr std::string_view kRestoring = ".restoring";
// SQLite's companions of any file it writes, in either journal mode.
constexpr std::string_view kCompanions[] = {"-journal", "-wal", "-shm"};

std::string_view withoutCompanion(std::string_view name) {
  // One suffix at most is cut: "a.creating-wal" becomes "a.creating", so a companion is judged by
  // the file it belongs to.
  for (std::string_view suffix : kCompanions)
    if (name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
  return name;
}

fs::path folderOf(const fs::path& store) {
  // A bare file name has an empty parent path, which cannot be listed; "." stands for the current
  // folder.
  return store.parent_path().empty() ? fs::path(".") : store.parent_path();
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "YYYYMMDD-HHMMSS" optionally followed by "-N"; anything else beside the store is not ours.
bool parseStamp(std::string_view text, BackupFile& backup) {
  if (text.size() < 15 || text[8] != '-' || !allDigits(text.substr(0, 8)) || !allDigits(text.substr(9, 6)))
    return false;
  // A limit of 20 characters leaves at most four digits for N, so stoi cannot overflow.
  if (text.size() > 15 && (text[15] != '-' || !allDigits(text.substr(16)) || text.size() > 20)) return false;
  std::tm utc{};
  auto number = [&](std::size_t at, std::size_t length) {
    return std::stoi(std::string(text.substr(at, length)));
  };
  // tm counts years from 1900 and months from 0, so "20240315" gives 124, 2 and 15.
  utc.tm_year = number(0, 4) - 1900;
  utc.tm_mon = number(4, 2) - 1;
  utc.tm_mday = number(6, 2);
  utc.tm_hour = number(9, 2);
  utc.tm_min = number(11, 2);
  utc.tm_sec = number(13, 2);
  backup.time = static_cast<std::int64_t>(timegm(&utc));
  backup.sequence = text.size() > 15 ? number(16, text.size() - 16) : 1;
  return true;
}

// The five kept are the newest whole ones: a damaged backup goes before any good one.
void dropOldBackups(const std::string& storePath, std::int64_t now) {
  std::vector<BackupFile> backups = listBackups(storePath, now);
  if (backups.size() <= static_cast<std::size_t>(kBackupsKept)) return;
  // Stable, so both groups stay newest first. With six backups of which the third is damaged, that
  // one moves to the end and is deleted, while the oldest good one stays. Any outcome but Damaged
  // counts as worth keeping.
  std::stable_partition(backups.begin(), backups.end(), [](const BackupFile& backup) {
    std::string problem;
    return checkStoreFile(backup.path, problem) != OpenOutcome::Damaged;
  });
  for (std::size_t i = kBackupsKept; i < backups.size(); ++i) {
    std::error_code ignored;
    fs::remove(backups[i].path, ignored);
  }
}

}  // namespace

std::string backupName(const std::string& storePath, std::int64_t time) {
  return storePath + kMarker + timeStamp(time);
}

std::vector<BackupFile> listBackups(const std::string& storePath, std::int64_t now) {
  const fs::path store(storePath);
  const std::string prefix = store.filename().string() + kMarker;
  const fs::path folder = folderOf(store);
  std::vector<BackupFile> backups;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    BackupFile backup;
    // An unfinished copy is passed over here, since a stamp followed by ".part" does not parse.
    if (name.rfind(prefix, 0) != 0 || !parseStamp(std::string_view(name).substr(prefix.size()), backup))
      continue;
    backup.path = (folder / name).string();
    backups.push_back(backup);
  }
  // A stamp later than now was written by a clock set wrong: how old it is cannot be told, so it
  // comes after every backup whose stamp can be true.
  std::sort(backups.begin(), backups.end(), [now](const BackupFile& a, const BackupFile& b) {
    // With now at 1000, the stamps 900, 1100 and 950 sort as 950, 900, 1100.
    const bool aLater = a.time > now, bLater = b.time > now;
    if (aLater != bLater) return bLater;
    return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
  });
  return backups;
}

bool writeBackup(StoreBackend& backend, const std::string& storePath, std::int64_t now, std::string& made,
                 std::string& error) {
  const std::string name = freshName(backupName(storePath, now));
  // Written under a temporary name so that a backup that exists is always a whole one.
  const std::string partial = name + ".part";
  std::error_code ignored;
  fs::remove(partial, ignored);
  if (!backend.copyTo(partial, error) || !moveFile(partial, name, error)) {
    fs::remove(partial, ignored);
    return false;
  }
  made = name;
  // Pruning waits until the new backup has its name, so a failed copy costs no old one.
  dropOldBackups(storePath, now);
  return true;
}

void removeUnfinishedCopies(const std::string& storePath) {
  const fs::path store(storePath);
  const std::string name = store.filename().string();
  const std::string prefix = name + kMarker;
  // Collected first and deleted after the walk, because removing entries during it leaves open
  // what the iterator still reports.
  std::vector<fs::path> leftovers;
  std::error_code error;
  for (fs::directory_iterator it(folderOf(store), error), end; !error && it != end; it.increment(error)) {
    const std::string found = it->path().filename().string();
    const std::string_view base = withoutCompanion(found);
    BackupFile ignored;
    const bool partialBackup =
        base.starts_with(prefix) && base.ends_with(kPartial) &&
        parseStamp(base.substr(prefix.size(), base.size() - prefix.size() - kPartial.size()), ignored);
    if (partialBackup || base == name + std::string(kRestoring) || base == name + kCreatingSuffix)
      leftovers.push_back(it->path());
  }
  for (const fs::path& leftover : leftovers) fs::remove(leftover, error);
}

bool backupDue(const std::string& storePath, std::int64_t now) {
  const std::vector<BackupFile> backups = listBackups(storePath, now);
  // front() is stamped after now only when every backup is, as listBackups puts those last. A
  // backup exactly 86400 seconds old is not yet due.
  return backups.empty() || backups.front().time > now || now - backups.front().time > kBackupInterval;
}

void backUpIfDue(StoreBackend& backend, const std::string& storePath, std::int64_t now) {
  if (!backupDue(storePath, now)) return;
  std::string made, error;
  if (!writeBackup(backend, storePath, now, made, error))
    logLine(LogLevel::Warning, "store", "Could not back up the store " + storePath + ": " + error);
}

}  // namespace engine
