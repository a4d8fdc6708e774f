// File-system steps around a store file: its sibling journal files, fresh names that overwrite
// nothing, and durable renames.
#pragma once

#include <cstdint>
#include <string>

#include "engine/store/store.h"

namespace engine {

// SQLite's companions of a WAL database, moved and named together with it.
inline constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};
// A fresh store is made under this name beside its file, then renamed into place.
inline constexpr const char* kCreatingSuffix = ".creating";
// The lock a running program holds on its store, beside the file.
inline constexpr const char* kLockSuffix = ".lock";

std::int64_t nowSeconds();
std::string timeStamp(std::int64_t secondsSinceEpoch);  // "YYYYMMDD-HHMMSS", UTC
bool fileExists(const std::string& path);
// base itself, else base-2, base-3...: the first name free together with its -wal and -shm.
std::string freshName(const std::string& base);
// Renames and makes the rename survive a power loss: the file's data is synced before, the folder
// entry after. So a file written unsynced under a temporary name is whole once it has its name.
bool moveFile(const std::string& from, const std::string& to, std::string& error);
bool syncFile(const std::string& path, std::string& error);
void syncFolderOf(const std::string& path);
// What a failed system call's errno means for the player: a full disk, a read-only place...
StoreRefusal refusalFor(int error);

}  // namespace engine
