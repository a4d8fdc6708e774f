#include "engine/store/store_recovery.h"

#include <cerrno>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/store_backup.h"
#include "engine/store/store_files.h"
#include "engine/store/wal_owner.h"

namespace engine {
namespace {

constexpr const char* kTag = "store";

OpenedFile refused(std::string why, StoreRefusal refusal) {
  OpenedFile file;
  file.outcome = OpenOutcome::Unavailable;
  file.problem = std::move(why);
  file.refusal = refusal;
  return file;
}

bool hasJournal(const std::string& path) {
  for (const char* suffix : kJournalSuffixes)
    if (fileExists(path + suffix)) return true;
  return false;
}

// The -wal goes first: should the main file stay behind alone, it is still seen as damaged next time.
bool keepAside(const std::string& path, std::string& aside, std::string& error) {
  aside = freshName(path + ".damaged-" + timeStamp(nowSeconds()));
  for (const std::string suffix : {"-wal", "-shm", ""}) {
    if (fileExists(path + suffix) && !moveFile(path + suffix, aside + suffix, error)) return false;
  }
  return true;
}

// Copies the newest backup that passes its check into place; returns its name, or empty. error is
// set when a backup that may be good could not be read or written.
std::string restoreBackup(const std::string& path, std::string& notes, std::string& error) {
  for (const BackupFile& backup : listBackups(path, nowSeconds())) {
    std::string problem;
    const OpenOutcome check = checkStoreFile(backup.path, problem);
    if (check == OpenOutcome::Damaged || check == OpenOutcome::Newer) {
      notes += "; backup " + backup.path + " is unusable (" + problem + ")";
      continue;
    }
    // A backup the system will not let us read may be fine: never fall back to a fresh store over it.
    if (check == OpenOutcome::Unavailable) {
      error = "cannot read the backup " + backup.path + ": " + problem;
      return {};
    }
    const std::string restoring = path + ".restoring";
    std::error_code ignored;
    std::filesystem::remove(restoring, ignored);
    if (copyStoreFile(backup.path, restoring, error) && moveFile(restoring, path, error)) return backup.path;
    std::filesystem::remove(restoring, ignored);
    return {};
  }
  return {};
}

// A fresh store that could not be finished holds nothing; it must not pass for a save next time.
void discardFresh(const std::string& path) {
  std::error_code ignored;
  for (const std::string suffix : {"-wal", "-shm", "-journal", ""})
    std::filesystem::remove(path + suffix, ignored);
}

// Made whole under another name and renamed into place, so that a process killed halfway never
// leaves an empty file where the save belongs.
OpenedFile createFresh(const std::string& path) {
  const std::string creating = path + kCreatingSuffix;
  discardFresh(creating);
  OpenedFile made = StoreBackend::open(creating, true);
  if (made.outcome != OpenOutcome::Opened) {
    discardFresh(creating);
    return made;
  }
  made.backend.reset();  // closing folds its WAL in, leaving one file to move
  std::string error;
  if (!moveFile(creating, path, error)) {
    const StoreRefusal refusal = refusalFor(errno);
    discardFresh(creating);
    return refused(error, refusal);
  }
  return StoreBackend::open(path, false);
}

// The path is free: fill it from a backup, else with a fresh store. head says why; empty on a first run.
OpenedFile rebuild(const std::string& path, const std::string& head) {
  std::string notes, error, what;
  errno = 0;
  const std::string backup = restoreBackup(path, notes, error);
  StoreRefusal refusal = refusalFor(errno);
  OpenedFile file;
  if (!backup.empty()) {
    file = StoreBackend::open(path, false);
    what = "restored the backup " + backup;
  } else if (error.empty()) {
    file = createFresh(path);
    what = "started a fresh store (no usable backup)";
  }
  if (error.empty() && file.outcome != OpenOutcome::Opened) {
    error = file.problem;
    refusal = file.refusal;
  }
  if (!error.empty() && head.empty())
    return refused("Cannot create the store file " + path + " (" + error + ")", refusal);
  if (!error.empty())
    return refused(head + notes + "; could not set up a new store (" + error + ")", refusal);
  if (!head.empty()) logLine(LogLevel::Warning, kTag, head + notes + "; " + what + ".");
  return file;
}

OpenedFile recoverDamaged(const std::string& path, const std::string& problem) {
  const std::string head = "Store file " + path + " is damaged (" + problem + ")";
  std::string aside, error;
  if (!keepAside(path, aside, error))
    return refused(head + " and could not be moved aside (" + error + "); it is left as it was",
                   refusalFor(errno));
  return rebuild(path, head + "; kept it as " + aside);
}

OpenedFile openMissing(const std::string& path) {
  std::string head;
  if (hasJournal(path)) {
    std::string aside, error;
    if (!keepAside(path, aside, error))
      return refused("Store file " + path +
                         " is missing and its stray -wal or -shm could not be moved aside (" + error + ")",
                     refusalFor(errno));
    head = "Store file " + path + " is missing; kept its stray -wal or -shm as " + aside;
  } else if (!listBackups(path, nowSeconds()).empty()) {
    head = "Store file " + path + " is missing";
  }
  return rebuild(path, head);
}

// Before SQLite can replay it over this file. Its -shm only indexes that -wal and holds no data.
bool setAsideForeignWal(const std::string& path, std::string& error) {
  if (ownerOfWal(path) != WalOwner::Foreign) return true;
  const std::string aside = freshName(path + ".stale-wal-" + timeStamp(nowSeconds()));
  if (!moveFile(path + "-wal", aside, error)) return false;
  std::error_code ignored;
  std::filesystem::remove(path + "-shm", ignored);
  logLine(LogLevel::Warning, kTag,
          "Store file " + path +
              " had a -wal written against another file (left by another save, or by "
              "the save a backup was copied over); kept it as " +
              aside + " and opened the save without it.");
  return true;
}

}  // namespace

OpenedFile openOrRecover(const std::string& path) {
  if (!fileExists(path)) return openMissing(path);
  if (std::string error; !setAsideForeignWal(path, error))
    return refused("Store file " + path +
                       " has a -wal written against another file, which could not be moved aside (" + error +
                       "); both are left as they were",
                   refusalFor(errno));
  OpenedFile file = StoreBackend::open(path, false);
  if (file.outcome == OpenOutcome::Damaged) return recoverDamaged(path, file.problem);
  if (file.outcome == OpenOutcome::Unavailable || file.outcome == OpenOutcome::Newer)
    return refused("Cannot open the store file " + path + " (" + file.problem + ")", file.refusal);
  return file;
}

}  // namespace engine
