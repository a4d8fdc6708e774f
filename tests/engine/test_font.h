// A real TrueType font for tests and benchmarks that measure or draw text, without a display.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_engine {

// The TrueType file fontconfig picks for a pattern such as "DejaVu Sans:style=Book", when it is one
// of that family and not a substitute.
inline std::optional<std::filesystem::path> findFontFile(const std::string& pattern) {
  namespace fs = std::filesystem;
  std::string found;
  const std::string command = "fc-match -f '%{family}|%{file}' '" + pattern + "' 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) found.append(buffer, n);
    pclose(pipe);
  }
  const std::size_t bar = found.find('|');
  if (bar == std::string::npos) return std::nullopt;
  const std::string family = pattern.substr(0, pattern.find(':'));
  const fs::path file = found.substr(bar + 1);
  std::error_code ec;
  if (found.substr(0, bar).find(family) == std::string::npos || file.extension() != ".ttf" ||
      !fs::exists(file, ec))
    return std::nullopt;
  return file;
}

// A TrueType font to measure real text with: one the build generated, else DejaVu Sans wherever
// fontconfig finds it. Nothing when neither exists; tests then skip and say why.
inline std::optional<std::filesystem::path> findTestFont() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path generated = fs::path(TG_GENERATED_ASSETS) / "fonts";
  std::vector<fs::path> fonts;
  for (const auto& entry : fs::directory_iterator(generated, ec))
    if (entry.path().extension() == ".ttf") fonts.push_back(entry.path());
  std::sort(fonts.begin(), fonts.end());
  if (!fonts.empty()) return fonts.front();
  return findFontFile("DejaVu Sans:style=Book");
}

}  // namespace testing_engine
