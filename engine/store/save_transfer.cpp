/*
 * Moves a store's values to and from a JSON file. Export renders a snapshot wholly in memory,
 * checks its size, then writes a ".part" file that is renamed over the target. Import goes the
 * other way: it reads the text under the same size cap, parses all of it, has the store back
 * itself up, and only then replaces the contents. Each step reports failure through its error
 * string, and the order keeps the target file or the store untouched until everything before has
 * succeeded.
 */
#include "engine/store/save_transfer.h"

#include <fcntl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/store/export_reader.h"
#include "engine/store/store.h"

namespace engine {
namespace {

namespace json = rapidjson;

// Encoding is validated both ways, so an export that was written can always be read back.
using Writer = json::Writer<json::StringBuffer, json::UTF8<>, json::UTF8<>, json::CrtAllocator,
                            json::kWriteValidateEncodingFlag | json::kWriteNanAndInfFlag>;

// Returns the Writer's own verdict, which is false for a string that is not valid UTF-8. NaN and
// infinities pass because of kWriteNanAndInfFlag.
bool writeValue(Writer& writer, const StoredValue& value) {
  return std::visit(
      [&writer](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) return writer.Int(v);
        if constexpr (std::is_same_v<T, double>) return writer.Double(v);
        if constexpr (std::is_same_v<T, bool>) return writer.Bool(v);
        if constexpr (std::is_same_v<T, std::string>)
          return writer.String(v.data(), static_cast<json::SizeType>(v.size()));
      },
      value);
}

// The snapshot is one copy taken under the store's lock, so changes made meanwhile cannot mix into
// the export. On failure out holds unfinished JSON and must be thrown away.
bool render(const Store& store, json::StringBuffer& out, std::string& error) {
  Writer writer(out);
  writer.StartObject();
  writer.Key("format");
  writer.String(kSaveFormat);
  writer.Key("version");
  writer.Int(kSaveVersion);
  writer.Key("values");
  writer.StartObject();
  for (const auto& [key, value] : store.snapshot()) {
    const bool ok = writer.Key(key.data(), static_cast<json::SizeType>(key.size())) && writer.StartObject() &&
                    writer.Key("type") && writer.String(typeName(typeOf(value))) && writer.Key("value") &&
                    writeValue(writer, value) && writer.EndObject();
    if (!ok) {
      error = "key \"" + key + "\" holds text that is not valid UTF-8 and cannot be exported";
      return false;
    }
  }
  writer.EndObject();
  writer.EndObject();
  return true;
}

// A target that exists must be a regular file: renaming over a symlink, a FIFO or a device node
// would replace it, not write through it.
bool targetIsWritable(const std::string& file, std::string& error) {
  struct stat info {};
  // lstat reports on a symlink itself; stat would report the file behind it and let the link pass
  // as regular.
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = "cannot look at " + file + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISREG(info.st_mode)) return true;
  error = file + " exists and is not a regular file; nothing was written";
  return false;
}

// write may take only part of the text: of 100 bytes it may accept 60, and the loop goes on with
// the other 40. A return of 0 counts as failure, so the loop cannot spin without progress.
bool writeAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeWhole(const std::string& file, const char* text, std::size_t size, std::string& error) {
  if (!targetIsWritable(file, error)) return false;
  const std::string partial = file + ".part";
  // A stale partial file goes first, and the new one must be made here, never opened through a link.
  ::unlink(partial.c_str());
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // The data is synced before the rename, so the final name is not given to contents still waiting
  // to reach the disk.
  bool ok = fd >= 0 && writeAll(fd, text, size) && ::fsync(fd) == 0;
  if (!ok) error = "cannot write " + partial + ": " + std::strerror(errno);
  // close can report a write error too. It runs even after an earlier failure, but then the first
  // error text is kept.
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot write " + partial + ": " + std::strerror(errno);
  }
  if (ok && std::rename(partial.c_str(), file.c_str()) != 0) {
    ok = false;
    error = "cannot rename " + partial + " to " + file + ": " + std::strerror(errno);
  }
  // With fd below 0 the partial file was not made here, so whatever has that name is left alone.
  if (!ok && fd >= 0) ::unlink(partial.c_str());
  return ok;
}

bool readCapped(const std::string& file, std::string& text, std::string& error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) {
    error = file + " is not a readable file" + (code ? ": " + code.message() : "");
    return false;
  }
  const auto size = std::filesystem::file_size(file, code);
  if (!code && size > kMaxSaveFileBytes) {
    error = file + " is too large for a save (" + std::to_string(size) + " bytes, at most " +
            std::to_string(kMaxSaveFileBytes) + ")";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  // Read in pieces up to one byte past the cap: a small file costs no more than its size.
  text.clear();
  char piece[64 * 1024];
  // A file of exactly the cap gets one more read, which adds nothing and meets the end. A larger
  // one stops the loop at most one 64 KiB piece over.
  while (in && text.size() <= kMaxSaveFileBytes) {
    in.read(piece, sizeof piece);
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  }
  // A short last read sets eof as well as the fail bit, so eof marks a normal end. A file that
  // could not be opened never enters the loop and is caught here, having no eof.
  if (in.bad() || (!in.eof() && text.size() <= kMaxSaveFileBytes)) {
    error = "cannot read " + file + ": " + std::strerror(errno);
    return false;
  }
  if (text.size() > kMaxSaveFileBytes) {  // it grew after it was measured
    error = file + " is too large for a save";
    return false;
  }
  return true;
}

}  // namespace

bool exportSave(const Store& store, const std::string& file, std::string& error) {
  json::StringBuffer out;
  if (!render(store, out, error)) return false;
  out.Put('\n');
  // The final newline is counted too, since readCapped measures the whole file.
  if (out.GetSize() > kMaxSaveFileBytes) {
    error = "the save would make an export of " + std::to_string(out.GetSize()) +
            " bytes, more than an import reads (" + std::to_string(kMaxSaveFileBytes) +
            "); nothing was written";
    return false;
  }
  return writeWhole(file, out.GetString(), out.GetSize(), error);
}

bool importSave(Store& store, const std::string& file, std::string& error) {
  std::string text;
  if (!readCapped(file, text, error)) return false;
  std::map<std::string, StoredValue> values;
  std::string why;
  // Parsing comes before the backup, so a file that is refused costs no backup and changes
  // nothing.
  if (!readExport(text, values, why)) {
    error = file + " " + why + "; nothing was imported";
    return false;
  }
  std::string backupError;
  if (!store.makeBackup(backupError)) {
    error = "could not back up the store before importing (" + backupError + "); nothing was imported";
    return false;
  }
  if (!store.replaceAll(values)) {
    error = "could not write the imported values into the store; nothing was changed";
    return false;
  }
  return true;
}

}  // namespace engine
