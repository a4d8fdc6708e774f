#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "platform/desktop/commands.h"
#include "platform/desktop/desktop_device.h"
#include "platform/host/application.h"
#include "platform/host/desktop_host_bridge.h"

namespace platform {

std::vector<std::string> assetFolders(const Options& o) {
  std::vector<std::string> folders;
  if (o.assetsDir) folders.push_back(*o.assetsDir);
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path exe(base);
    SDL_free(base);
    folders.push_back((exe / "assets").string());
    folders.push_back((exe.parent_path().parent_path() / "assets").string());
  }
  folders.push_back(TG_GENERATED_ASSETS);
  folders.push_back(TG_SOURCE_ASSETS);
  return folders;
}

namespace {

void refuseSave(const std::string& folder, const std::string& why) {
  std::cerr << "tamahagane: no save can be kept in " << folder << ": " << why
            << ". Make that folder writable, or choose another save file with --save PATH or the "
               "environment variable TAMAHAGANE_SAVE.\n";
}

}  // namespace

std::unique_ptr<engine::Store> openSave(const Options& o) {
  const std::string path = o.savePath ? *o.savePath : host::saveFilePath();
  // Only the player's data folder can be missing: SDL says which folder it could not make.
  if (path.empty()) {
    refuseSave("the player's data folder", SDL_GetError());
    return nullptr;
  }
  std::string why;
  std::unique_ptr<engine::Store> store = engine::Store::open(path, why);
  if (!store) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    refuseSave(folder.string(), why);
  }
  return store;
}

RunSettings playSettings(const Options& o) {
  RunSettings settings;
  settings.store = openSave(o);
  settings.assetFolders = assetFolders(o);
  settings.seed = o.seed;
  settings.headless = o.headless;
  settings.desktop = true;
  settings.device = std::make_unique<DesktopDevice>();
  settings.host = std::make_unique<host::DesktopHostBridge>();
  return settings;
}

}  // namespace platform

namespace platform {

void keepDesktopFlags(engine::DesktopSettings& desktop, const Options& o) {
  if (o.window) desktop.setWindowSize(o.window->width, o.window->height);
  if (o.fullscreen) desktop.setFullscreen(*o.fullscreen);
  if (o.speed) desktop.setSpeed(*o.speed);
  if (o.focusPause) desktop.setFocusPause(*o.focusPause);
  if (o.musicVolume) desktop.setMusicVolume(*o.musicVolume);
  if (o.effectVolume) desktop.setEffectVolume(*o.effectVolume);
}

}  // namespace platform
