/*
 * Wraps the system calls that look up, flush and rename files on disk. moveFile ties the durable
 * steps together: it syncs the file, renames it, then syncs the folder. freshName relies on
 * fileExists to pick a name that overwrites nothing. moveFile and syncFile report failure as false
 * with a message, and refusalFor sorts an errno into a reason the caller can act on.
 */
#include "engine/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

std::int64_t nowSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::string timeStamp(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// A name that cannot be looked at counts as taken, so nothing is ever renamed over it.
bool fileExists(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, not its target, so a broken link counts as existing.
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string freshName(const std::string& base) {
  for (int n = 1;; ++n) {
    // With base taken and just "base-2-wal" lying beside it, the result is base-3.
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = fileExists(name);
    for (const char* suffix : kJournalSuffixes) taken = taken || fileExists(name + suffix);
    if (!taken) return name;
  }
}

bool moveFile(const std::string& from, const std::string& to, std::string& error) {
  if (!syncFile(from, error)) return false;
  // rename replaces an existing target without asking, so a caller that must keep it picks the
  // name with freshName first.
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = "cannot rename " + from + ": " + std::strerror(errno);
    return false;
  }
  syncFolderOf(to);
  return true;
}

StoreRefusal refusalFor(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StoreRefusal::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return StoreRefusal::Unwritable;
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENXIO:
      return StoreRefusal::NotAFile;
    default:
      return StoreRefusal::Failed;
  }
}

bool syncFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
  // The message is built before close, which could overwrite errno.
  if (!synced) error = "cannot sync " + path + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return synced;
}

void syncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;  // the rename itself happened; only its durability is best effort here
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine
