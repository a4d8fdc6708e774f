/*
 * Makes a windowless, soundless GameRun with a fixed seed, then lends its parts to the simulation,
 * which starts the game through the launch callback.
 */
#include "platform/run/simulation_run.h"

#include "engine/core/device.h"
#include "engine/core/view.h"

namespace platform {

std::unique_ptr<GameRun> makeSimulationRun(std::unique_ptr<engine::Store> store, std::uint32_t seed,
                                           std::vector<std::string> assetFolders) {
  RunSettings settings;
  // May be null: savePath stays empty, so GameRun::create then makes a store in memory.
  settings.store = std::move(store);
  settings.assetFolders = std::move(assetFolders);
  settings.seed = seed;
  settings.headless = true;
  settings.manualClock = true;
  settings.viewFactory = [] { return std::make_unique<engine::NullView>(engine::Size{960, 640}); };
  std::unique_ptr<GameRun> run = GameRun::create(std::move(settings));
  if (run) run->stage().setDrawsNothing(true);
  return run;
}

sim::SimServices simulationServices(GameRun& run) {
  sim::SimServices s;
  s.stage = &run.stage();
  s.clock = run.manualClock();
  s.store = &run.store();
  // Refers to run, as the pointers above do, so run must outlive the services.
  s.launch = [&run] { run.launch(); };
  return s;
}

}  // namespace platform
