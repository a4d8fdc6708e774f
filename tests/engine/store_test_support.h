// What the store's tests share: a temporary folder removed afterwards, and the log lines of a run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/log_capture.h"

namespace store_testing {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tg-store") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

// The messages logged while a capture lives, in order.
inline std::vector<std::string> logged() {
  return LogCapture::messages();
}

}  // namespace store_testing
