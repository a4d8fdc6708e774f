// The run a balance simulation plays in: a store in memory (fresh, or a copy of a save, which is
// never written), the manual clock the simulation moves, no window and no sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/sim/SimServices.h"
#include "platform/run/game_run.h"

namespace platform {

// Null, with the reason on standard error, when the run cannot be made.
std::unique_ptr<GameRun> makeSimulationRun(std::unique_ptr<engine::Store> store, std::uint32_t seed,
                                           std::vector<std::string> assetFolders);
sim::SimServices simulationServices(GameRun& run);

}  // namespace platform
