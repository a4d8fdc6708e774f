#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {

FontCache& FontCache::shared() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() {
  // The font library needs no window, so headless runs measure text with the real fonts too.
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_)
    logLine(LogLevel::Error, "text", std::string("cannot start the font library: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
  if (!ready_ || pixelSize <= 0) return nullptr;
  const AssetReader* assets = Context::current().assets;
  auto full = assets ? assets->resolve(path) : std::nullopt;
  if (!full) {
    if (reported_.insert(path).second) logLine(LogLevel::Warning, "text", "missing font " + path);
    return nullptr;
  }
  auto key = std::make_pair(*full, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(full->c_str(), pixelSize);
  if (!font) {
    if (reported_.insert(path).second)
      logLine(LogLevel::Warning, "text", "cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(std::move(key), font);
  return font;
}

bool FontCache::canLoad(const std::string& path) {
  return font(path, 12) != nullptr;
}

}  // namespace engine
