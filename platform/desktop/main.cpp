// The desktop program: reads its command line, then plays in a window, runs headless, runs a
// scenario script or a balance simulation, checks the game's data, or moves a save in or out.
#include <cstdlib>
#include <iostream>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/gfx/sdl_window.h"
#include "game/rules/RulesFile.h"
#include "platform/desktop/check_data.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/options.h"

using namespace platform;

namespace {

// --verbose, else TAMAHAGANE_LOG, else only warnings and errors.
void chooseLogLevel(const Options& o) {
  if (o.verbose) return engine::setLogThreshold(engine::LogLevel::Debug);
  const char* named = std::getenv("TAMAHAGANE_LOG");
  if (!named || !*named) return;
  if (auto level = engine::logLevelNamed(named)) return engine::setLogThreshold(*level);
  std::cerr << "tamahagane: TAMAHAGANE_LOG=" << named << " is not a level (debug, info, warning or error)\n";
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parseOptions(argc, argv);
  if (auto* error = std::get_if<OptionsError>(&parsed)) {
    std::cerr << "tamahagane: " << error->message << "\n(tamahagane --help lists the flags)\n";
    return kExitUsage;
  }
  const auto& o = std::get<Options>(parsed);
  chooseLogLevel(o);
  if (o.help) {
    std::cout << usageText("tamahagane");
    return kExitOk;
  }
  if (o.version) {
    std::cout << "tamahagane " << TG_VERSION << "\n";
    return kExitOk;
  }
  if (o.rulesDefaults) {
    std::cout << rules::constantsJson(rules::RuleConstants{});
    return kExitOk;
  }
  if (o.exportSave || o.importSave) return transferSave(o);
  if (!gameFilesFound(assetFolders(o), std::cerr)) return kExitFailure;
  if (o.checkData) {
    engine::AssetReader assets(assetFolders(o));
    return checkGameData(assets, std::cerr);
  }
  if (o.script) return runScenario(o);
  if (o.simulateDays) return runSimulation(o);
  if (o.headless) return playHeadless(o);
  if (!engine::displayAvailable()) {
    std::cerr << "tamahagane: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless\n";
    return kExitFailure;
  }
  return playInWindow(o);
}
