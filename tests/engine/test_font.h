// A real TrueType font for tests and benchmarks that measure or draw text, without a display.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_engine {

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

  std::string found;
  if (FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) found.append(buffer, n);
    pclose(pipe);
  }
  if (!found.empty() && fs::path(found).extension() == ".ttf" && fs::exists(found, ec))
    return fs::path(found);
  return std::nullopt;
}

}  // namespace testing_engine
