// The desktop program: reads its command line, then plays in a window, runs headless, runs a
// scenario script, checks the game's data, or moves a save in or out.
#include <iostream>

#include "engine/assets/asset_reader.h"
#include "engine/gfx/sdl_window.h"
#include "platform/desktop/check_data.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/options.h"

using namespace platform;

int main(int argc, char** argv) {
  auto parsed = parseOptions(argc, argv);
  if (auto* error = std::get_if<OptionsError>(&parsed)) {
    std::cerr << "tamahagane: " << error->message << "\n" << usageText("tamahagane");
    return kExitUsage;
  }
  const auto& o = std::get<Options>(parsed);
  if (o.help) {
    std::cout << usageText("tamahagane");
    return kExitOk;
  }
  if (o.version) {
    std::cout << "tamahagane " << TG_VERSION << "\n";
    return kExitOk;
  }
  if (o.exportSave || o.importSave) return transferSave(o);
  if (o.checkData) {
    engine::AssetReader assets(assetFolders(o));
    return checkGameData(assets, std::cerr);
  }
  if (o.script) return runScenario(o);
  if (o.headless) return playHeadless(o);
  if (!engine::displayAvailable()) {
    std::cerr << "tamahagane: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless\n";
    return kExitFailure;
  }
  return playInWindow(o);
}
