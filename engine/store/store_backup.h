// Dated copies of a store kept beside its file ("<file>.backup-YYYYMMDD-HHMMSS", UTC): when a new
// one is due, how they are found, and how many are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/store_files.h"

namespace engine {

class StoreBackend;

inline constexpr int kBackupsKept = 5;
inline constexpr std::int64_t kBackupInterval = 24 * 60 * 60;  // seconds

struct BackupFile {
  std::string path;
  std::int64_t time = 0;  // from the name, seconds since the epoch
  int sequence = 1;       // a second backup within the same second is "-2"
};

std::string backupName(const std::string& storePath, std::int64_t time);
// Newest first by their stamps; those stamped later than now (by a clock set forward) come last.
std::vector<BackupFile> listBackups(const std::string& storePath, std::int64_t now = nowSeconds());
// Copies the open store into a new backup and drops the oldest beyond those kept, damaged ones first.
bool writeBackup(StoreBackend& backend, const std::string& storePath, std::int64_t now, std::string& made,
                 std::string& error);
// Removes what a copy killed halfway left beside the store: "<backup>.part", "<store>.restoring" and
// "<store>.creating", with their journals. Finished backups and every other file are left alone.
void removeUnfinishedCopies(const std::string& storePath);
// Whether a new backup is due: none, or the newest is more than a day old or stamped after now. It
// only lists the folder.
bool backupDue(const std::string& storePath, std::int64_t now);
// At open: a backup when one is due; a failure is logged.
void backUpIfDue(StoreBackend& backend, const std::string& storePath, std::int64_t now);

}  // namespace engine
