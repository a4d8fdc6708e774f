// Language files: the check the data check shares with the game, then loading the file as the
// current language and looking texts up in it, plain and counted.
#include <filesystem>
#include <fstream>

#include "fuzz_run.h"
#include "game/text/Languages.h"

namespace {

// One asset folder for the whole run, holding the language file of the input at hand.
const std::filesystem::path& languageFolder() {
  static const std::filesystem::path folder = [] {
    const auto made =
        std::filesystem::temp_directory_path() / ("tg-fuzz-language-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made / "language");
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzing::textOf(data, size);
  (void)Languages::checkLanguageText(text);
  fuzzing::FuzzRun run;
  run.assets.addSearchPath(languageFolder().string());
  std::ofstream(languageFolder() / "language" / "en.json", std::ios::binary | std::ios::trunc) << text;
  Languages& languages = Languages::current();
  languages.setLanguage(0);
  for (const char* key : {"day", "lose", "kata", "get", "missing key"}) (void)languages.textForKey(key);
  for (long long count : {0LL, 1LL, 2LL, 5LL, 21LL, -1LL}) (void)languages.countedTextForKey("lose", count);
  return 0;
}
