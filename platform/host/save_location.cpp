#include "platform/host/save_location.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace host {

namespace fs = std::filesystem;

std::filesystem::path oldSaveFolderBeside(const fs::path& folder) {
  fs::path base = (folder.filename().empty() ? folder.parent_path() : folder).parent_path();
  return base / "Tamahagane" / "Tamahagane";
}

std::string moveOldSave(const fs::path& oldFolder, const fs::path& newFolder) {
  std::error_code ec;
  if (!fs::is_regular_file(oldFolder / "save.db", ec) || fs::exists(newFolder / "save.db", ec)) return {};
  fs::create_directories(newFolder, ec);
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(oldFolder, ec)) entries.push_back(entry.path());
  // The journal and the backups go with the save; the save itself goes last, so that a move cut
  // short leaves the old folder to be found again next time.
  std::vector<std::string> kept;
  fs::path save = oldFolder / "save.db";
  entries.erase(std::remove(entries.begin(), entries.end(), save), entries.end());
  entries.push_back(save);
  for (const fs::path& from : entries) {
    fs::path to = newFolder / from.filename();
    if (fs::exists(to, ec)) {
      kept.push_back(from.filename().string());
      continue;
    }
    fs::rename(from, to, ec);
    if (ec) {
      // Another file system: copy, and remove the original only once the copy is whole.
      std::error_code copyError;
      fs::copy(from, to, fs::copy_options::recursive, copyError);
      if (copyError) {
        kept.push_back(from.filename().string());
        continue;
      }
      fs::remove_all(from, ec);
    }
  }
  fs::remove(oldFolder, ec);
  fs::remove(oldFolder.parent_path(), ec);  // only when empty
  std::string said = "moved the save from " + oldFolder.string() + " to " + newFolder.string();
  if (!kept.empty()) {
    said += "; left in the old folder:";
    for (const auto& name : kept) said += " " + name;
  }
  return said;
}

}  // namespace host
