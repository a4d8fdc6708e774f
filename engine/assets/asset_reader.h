// Reads the game's files (pictures, sounds, fonts, language and particle files) by relative path,
// looking through an ordered list of folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetReader {
 public:
  AssetReader() = default;
  explicit AssetReader(std::vector<std::string> searchPaths) : searchPaths_(std::move(searchPaths)) {}

  void addSearchPath(std::string folder);
  void prependSearchPath(std::string folder);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // The full path of the first folder that holds the file, if any. Paths that climb out of the
  // asset folders ("..") or are absolute are refused, and so is a file that a symlink leads out of
  // its folder to, unless it leads into the system's shared data folders (XDG_DATA_DIRS), where an
  // installed game's fonts are (logged; the next folder is still searched). A path once found is
  // kept until the folders change: finding it asks the system about every folder on its way.
  std::optional<std::string> resolve(const std::string& relativePath) const;
  bool exists(const std::string& relativePath) const { return resolve(relativePath).has_value(); }
  // The whole file as bytes; nullopt when it is missing or unreadable. Files larger than maxBytes
  // are refused too. whyNot, when given, then says which it was ("is missing", "cannot be read: ...").
  std::optional<std::string> readText(const std::string& relativePath, std::size_t maxBytes = 64u << 20,
                                      std::string* whyNot = nullptr) const;

 private:
  std::optional<std::string> search(const std::string& relativePath) const;
  bool staysInside(const std::string& folder, const std::filesystem::path& file) const;

  std::vector<std::string> searchPaths_;
  mutable std::unordered_map<std::string, std::string> found_;  // relative path to full path
  // Where each folder really is, asked of the system once rather than for every file found in it.
  mutable std::unordered_map<std::string, std::filesystem::path> roots_;
};

}  // namespace engine
