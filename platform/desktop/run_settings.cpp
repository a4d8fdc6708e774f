#include <SDL.h>

#include <filesystem>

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

std::string savePath(const Options& o) { return o.savePath ? *o.savePath : host::saveFilePath(); }

RunSettings playSettings(const Options& o) {
  RunSettings settings;
  settings.savePath = savePath(o);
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
