// The command line of the game binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace platform {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool checkData = false;
  std::optional<std::string> script;
  std::optional<std::string> savePath;
  std::optional<std::string> assetsDir;
  std::optional<std::uint32_t> seed;
  int windowWidth = 960;
  int windowHeight = 640;
  std::optional<std::string> exportSave;
  std::optional<std::string> importSave;
};

struct OptionsError {
  std::string message;
};

std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv);
std::string usageText(const std::string& program);

}  // namespace platform
