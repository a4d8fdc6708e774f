#include "engine/assets/asset_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

bool isSafeRelative(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compared part by part, so "a/../b" is refused while a file named "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// root is where a folder really is (its canonical path).
bool liesWithin(const std::filesystem::path& root, const std::filesystem::path& real) {
  return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
}

// The system's shared data folders (XDG_DATA_DIRS) hold nothing private: an installed game links
// its fonts to the files of the font packages there.
bool inSharedData(const std::filesystem::path& real) {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  std::error_code ec;
  for (std::string dir; std::getline(list, dir, ':');) {
    if (dir.empty() || !std::filesystem::path(dir).is_absolute()) continue;
    const std::filesystem::path root = std::filesystem::canonical(dir, ec);
    if (!ec && liesWithin(root, real)) return true;
  }
  return false;
}

}  // namespace

// Where the file really is must lie inside where the folder really is, or in the system's shared
// data: a symlink, of the file or of a folder on its way, may not lead anywhere else.
bool AssetReader::staysInside(const std::string& folder, const std::filesystem::path& file) const {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) return false;
  auto root = roots_.find(folder);
  if (root == roots_.end()) {
    std::filesystem::path found = std::filesystem::canonical(folder, ec);
    if (ec) return inSharedData(real);
    root = roots_.emplace(folder, std::move(found)).first;
  }
  return liesWithin(root->second, real) || inSharedData(real);
}

void AssetReader::addSearchPath(std::string folder) {
  searchPaths_.push_back(std::move(folder));
  found_.clear();
}

void AssetReader::prependSearchPath(std::string folder) {
  searchPaths_.insert(searchPaths_.begin(), std::move(folder));
  found_.clear();
}

std::optional<std::string> AssetReader::resolve(const std::string& relativePath) const {
  if (auto it = found_.find(relativePath); it != found_.end()) return it->second;
  std::optional<std::string> full = search(relativePath);
  // Only what was found is kept: a file missing now may be made later.
  if (full) found_.emplace(relativePath, *full);
  return full;
}

std::optional<std::string> AssetReader::search(const std::string& relativePath) const {
  if (!isSafeRelative(relativePath)) return std::nullopt;
  std::error_code ec;
  for (const auto& folder : searchPaths_) {
    std::filesystem::path candidate = std::filesystem::path(folder) / relativePath;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    if (staysInside(folder, candidate)) return candidate.string();
    logLine(LogLevel::Warning, "assets",
            relativePath + " in " + folder + " leads out of that folder; refused");
  }
  return std::nullopt;
}

std::optional<std::string> AssetReader::readText(const std::string& relativePath, std::size_t maxBytes,
                                                 std::string* whyNot) const {
  auto refuse = [whyNot](std::string why) -> std::optional<std::string> {
    if (whyNot) *whyNot = std::move(why);
    return std::nullopt;
  };
  auto full = resolve(relativePath);
  if (!full) return refuse("is missing");
  std::error_code ec;
  auto size = std::filesystem::file_size(*full, ec);
  if (ec) return refuse("cannot be read: " + ec.message());
  if (size > maxBytes) return refuse("is larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(*full, std::ios::binary);
  if (!in) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace engine
