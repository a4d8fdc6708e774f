#include "engine/assets/asset_reader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool isSafeRelative(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

std::optional<std::string> AssetReader::resolve(const std::string& relativePath) const {
  if (!isSafeRelative(relativePath)) return std::nullopt;
  std::error_code ec;
  for (const auto& folder : searchPaths_) {
    std::filesystem::path candidate = std::filesystem::path(folder) / relativePath;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> AssetReader::readText(const std::string& relativePath, std::size_t maxBytes) const {
  auto full = resolve(relativePath);
  if (!full) return std::nullopt;
  std::error_code ec;
  auto size = std::filesystem::file_size(*full, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace engine
