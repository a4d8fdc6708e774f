#include "platform/desktop/options.h"

#include <charconv>
#include <string_view>

namespace platform {
namespace {

bool parseSize(std::string_view text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= 16384;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool parseSeed(std::string_view text, std::uint32_t& seed) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    auto missing = [&](std::string_view flag) { return OptionsError{std::string(flag) + " needs a value"}; };
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--check-data") o.checkData = true;
    else if (arg == "--script" || arg == "--save" || arg == "--assets" || arg == "--export-save" ||
             arg == "--import-save" || arg == "--seed" || arg == "--window") {
      auto v = value();
      if (!v) return missing(arg);
      if (arg == "--script") o.script = *v;
      else if (arg == "--save") o.savePath = *v;
      else if (arg == "--assets") o.assetsDir = *v;
      else if (arg == "--export-save") o.exportSave = *v;
      else if (arg == "--import-save") o.importSave = *v;
      else if (arg == "--seed") {
        std::uint32_t seed = 0;
        if (!parseSeed(*v, seed)) return OptionsError{"--seed takes a whole number from 0 to 4294967295"};
        o.seed = seed;
      } else if (!parseSize(*v, o.windowWidth, o.windowHeight)) {
        return OptionsError{"--window takes a size like 960x640"};
      }
    } else {
      return OptionsError{"unknown option " + std::string(arg)};
    }
  }
  if (o.script) o.headless = true;  // a scenario always runs headless
  if (o.exportSave && o.importSave) return OptionsError{"--export-save and --import-save cannot be combined"};
  return o;
}

std::string usageText(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "  --help               show this help and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           run without a window or sound\n"
         "  --script FILE        run a scenario script (with --headless)\n"
         "  --save PATH          the save file to use instead of the player's own\n"
         "  --assets DIR         look for game files in DIR first\n"
         "  --seed N             seed the random generator with N\n"
         "  --window WxH         window size in pixels (default 960x640)\n"
         "  --fullscreen         start in full screen\n"
         "  --check-data         check every game file and exit\n"
         "  --export-save FILE   write the save to FILE (JSON) and exit\n"
         "  --import-save FILE   replace the save with FILE (after a backup) and exit\n";
}

}  // namespace platform
