#include "engine/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/store/store_files.h"

namespace engine {
namespace {

// The holder writes its process id into the lock file, so that a refusal can name it.
std::string holderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  std::string id(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

// Best effort: without it a second program's message only lacks the process id. Written over the
// last holder's, then cut to its length: a file emptied first would make the file system write it
// out when it is closed (ext4 does so for a file rewritten from nothing), at every start.
void writeHolder(int fd) {
  const std::string id = std::to_string(::getpid()) + "\n";
  if (::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) return;
  [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(id.size()));
}

}  // namespace

std::unique_ptr<StoreLock> StoreLock::take(const std::string& storePath, StoreOpenError& error) {
  const std::string file = storePath + kLockSuffix;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  int cause = errno;
  // Another user's lock file still locks when only read; it just cannot take our process id.
  if (fd < 0 && cause == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error.reason = refusalFor(cause);
    error.message = "Cannot open the store file " + storePath + " (cannot make its lock file " + file + ": " +
                    std::strerror(cause) + ")";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    cause = errno;
    const std::string holder = cause == EWOULDBLOCK ? holderOf(fd) : std::string();
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      error.reason = StoreRefusal::InUse;
      error.message = "The store file " + storePath + " is in use by another running program" +
                      (holder.empty() ? std::string() : " (process " + holder + ")");
    } else {
      error.reason = refusalFor(cause);
      error.message = "Cannot lock the store file " + storePath + " (" + std::strerror(cause) + ")";
    }
    return nullptr;
  }
  writeHolder(fd);
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
  ::close(fd_);
}

}  // namespace engine
