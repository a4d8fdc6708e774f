// A whole game run headless, on the build's game files, for the platform tests.
#pragma once

#include <memory>

#include "platform/run/game_run.h"

inline std::unique_ptr<platform::GameRun> headlessRun(std::unique_ptr<engine::Store> store,
                                                      std::uint32_t seed) {
  platform::RunSettings settings;
  settings.store = std::move(store);
  settings.assetFolders = {TG_GENERATED_ASSETS, TG_SOURCE_ASSETS};
  settings.seed = seed;
  settings.headless = true;
  settings.manualClock = true;
  settings.desktop = true;
  return platform::GameRun::create(std::move(settings));
}
