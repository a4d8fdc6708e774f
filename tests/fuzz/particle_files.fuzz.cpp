// Particle files: parsing the property list, then running and drawing an emitter made from what it
// says for half a second.
#include "engine/core/scene.h"
#include "engine/gfx/particle_file.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/render_target.h"
#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzRun run;
  const std::optional<engine::EmitterSettings> settings =
      engine::parseEmitterSettings(fuzzing::textOf(data, size), "fuzz.plist");
  if (!settings) return 0;
  auto scene = engine::make<engine::Scene>("fuzz");
  run.stage.runScene(scene);
  scene->addChild(engine::make<engine::ParticleEmitter>(*settings));
  engine::NullRenderTarget target;
  for (int tick = 0; tick < 30; ++tick) {
    run.stage.tick();
    run.stage.render(target);
  }
  return 0;
}
