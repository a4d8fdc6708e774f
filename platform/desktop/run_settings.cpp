/*
 * Turns the command-line options into what a game run starts from: the folders searched for
 * assets, the opened save, the device and the host bridge. playSettings gathers all of these at
 * once, while the scenario and simulation commands call assetFolders and openSave themselves. A
 * save that does not open gives a null store and a sentence for the player that says what to do.
 * keepDesktopFlags is a separate, later step, since it needs the settings object it writes to.
 */
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "game/save/StoreKeys.h"
#include "game/services/Options.h"
#include "platform/desktop/commands.h"
#include "platform/desktop/desktop_device.h"
#include "platform/host/application.h"
#include "platform/host/desktop_host_bridge.h"

namespace platform {

// The order is --assets first, then the environment variable, then the places around the program.
// Nothing is checked for existence here; gameFilesFound does that.
std::vector<std::string> assetFolders(const Options& o) {
  std::vector<std::string> folders;
  if (o.assetsDir) folders.push_back(*o.assetsDir);
  // A variable that is set but empty is skipped, so it adds no empty folder name.
  if (const char* data = std::getenv("TAMAHAGANE_DATA"); data && *data) folders.push_back(data);
  // The program's own folder, read from the system as SDL_GetBasePath does, without loading SDL.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Where the link cannot be read, the list holds just the folders the player named, and may be
  // empty.
  if (!error) {
    const std::filesystem::path beside = program.parent_path();
    // Joining with / keeps an absolute path as it is and puts a relative one under the program's
    // folder. lexically_normal works on the text alone: /opt/game/bin joined with ../data becomes
    // /opt/game/data.
    for (const char* relative : {"assets", TG_INSTALLED_DATA, TG_BUILT_ASSETS, TG_SOURCE_ASSETS})
      folders.push_back((beside / relative).lexically_normal().string());
  }
  return folders;
}

bool gameFilesFound(const std::vector<std::string>& folders, std::ostream& err) {
  engine::AssetReader assets(folders);
  // One committed file and one the build makes: an installed folder holds both, a build tree
  // has them in two folders.
  if (assets.exists("language/en.json") && assets.exists("img/load/logo.png")) return true;
  err << "tamahagane: the game's files are not found; looked in:\n";
  for (const auto& folder : folders) err << "  " << folder << "\n";
  err << "Set TAMAHAGANE_DATA or pass --assets DIR to name the folder that holds them.\n";
  return false;
}

namespace {

constexpr const char* kWayOut =
    "choose another save file with --save PATH or the environment variable TAMAHAGANE_SAVE";

// What the player can do about the save, by what stands in the way.
std::string remedy(engine::StoreRefusal reason, const std::string& folder) {
  // Each remedy is a clause without its full stop, which saveRefusal adds. Failed leaves the
  // switch for the general advice below.
  switch (reason) {
    case engine::StoreRefusal::Unwritable:
      return "Make the file and its folder " + folder + " writable, or " + kWayOut;
    case engine::StoreRefusal::DiskFull:
      return "Free some space on the disk of " + folder + ", or " + kWayOut;
    case engine::StoreRefusal::NotAFile:
      return "Move what is in its place in " + folder + " away, or " + kWayOut;
    case engine::StoreRefusal::InUse:
      // The conversion is needed because two plain character pointers cannot be added; in the
      // cases above, folder already makes the sum a string.
      return "Close the other game first, or " + std::string(kWayOut);
    case engine::StoreRefusal::Newer:
      return "Play it with that newer version, or " + std::string(kWayOut);
    case engine::StoreRefusal::Failed:
      break;
  }
  return "Check the disk of " + folder + ", or " + kWayOut;
}

std::string saveRefusal(const std::string& path, const engine::StoreOpenError& error) {
  // Made absolute first, because a bare name such as my.db has an empty parent path; run from /tmp
  // it gives the folder /tmp.
  const std::string folder = std::filesystem::absolute(path).parent_path().string();
  if (error.reason == engine::StoreRefusal::Newer)
    return "the save " + path + " was made by a newer Tamahagane; this one would not read it whole (" +
           error.message + "). It is left as it is. " + remedy(error.reason, folder) + ".";
  if (error.reason == engine::StoreRefusal::InUse)
    return "another game is playing on this save: " + error.message + ". " + remedy(error.reason, folder) +
           ".";
  return "no save can be kept in " + folder + ": " + error.message + ". " + remedy(error.reason, folder) +
         ".";
}

}  // namespace

// The refusal is written only when the result is null; on success the caller's string stays
// untouched.
std::unique_ptr<engine::Store> openSave(const Options& o, std::string& refusal) {
  const std::string path = o.savePath ? *o.savePath : host::saveFilePath();
  // Only the player's data folder can be missing: SDL says which folder it could not make.
  if (path.empty()) {
    refusal = std::string("no save can be kept in the player's data folder: ") + SDL_GetError() +
              ". Make that folder writable, or " + kWayOut + ".";
    return nullptr;
  }
  engine::StoreOpenError error;
  std::unique_ptr<engine::Store> store = engine::Store::open(path, error);
  if (!store) refusal = saveRefusal(path, error);
  return store;
}

std::unique_ptr<engine::Store> openSave(const Options& o) {
  std::string refusal;
  std::unique_ptr<engine::Store> store = openSave(o, refusal);
  if (!store) std::cerr << "tamahagane: " << refusal << "\n";
  return store;
}

PlaySettings playSettings(const Options& o) {
  PlaySettings settings;
  // A failed save does not end this function: the settings go back with a null store and the
  // refusal text, and the caller must test for that.
  settings.store = openSave(o, settings.refusal);
  if (!settings.store) std::cerr << "tamahagane: " << settings.refusal << "\n";
  if (settings.store && o.language) settings.store->setInt(keys::language.name, *o.language);
  settings.assetFolders = assetFolders(o);
  settings.seed = o.seed;
  settings.headless = o.headless;
  settings.desktop = true;
  settings.device = std::make_unique<DesktopDevice>();
  // A headless run collects links in a list instead of opening a browser. Nothing else here holds
  // that list, so the links are simply dropped with the bridge.
  settings.host = o.headless ? std::make_unique<host::DesktopHostBridge>(
                                   host::keepingLinkOpener(std::make_shared<std::vector<std::string>>()))
                             : std::make_unique<host::DesktopHostBridge>();
  return settings;
}

}  // namespace platform

namespace platform {

namespace {

// Each test asks whether the flag was given, not what it says, so an explicit false or a volume of
// 0 is written too, and a flag left out keeps the stored value.
void keepOptionFlags(const Options& o) {
  if (o.largeText) options::setLargeText(*o.largeText);
  if (o.reduceMotion) options::setReduceMotion(*o.reduceMotion);
  if (o.clearColours) options::setClearColours(*o.clearColours);
  if (o.volume) options::setVolume(*o.volume);
}

}  // namespace

void keepDesktopFlags(engine::DesktopSettings& desktop, const Options& o) {
  keepOptionFlags(o);
  if (o.window) desktop.setWindowSize(o.window->width, o.window->height);
  if (o.fullscreen) desktop.setFullscreen(*o.fullscreen);
  if (o.speed) desktop.setSpeed(*o.speed);
  if (o.focusPause) desktop.setFocusPause(*o.focusPause);
  if (o.musicVolume) desktop.setMusicVolume(*o.musicVolume);
  if (o.effectVolume) desktop.setEffectVolume(*o.effectVolume);
}

}  // namespace platform
