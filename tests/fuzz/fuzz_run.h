// What the harnesses share: a run of the game's services in memory (store, fixed clock, seeded
// generator, silent audio, a host without methods, a stage, placeholder pictures), made afresh for
// each input so that nothing carries over, and a log that says nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/device.h"
#include "engine/core/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/store/store.h"

namespace fuzzing {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

class FuzzRun {
 public:
  FuzzRun() {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::Context context;
    context.store = store.get();
    context.clock = &clock;
    context.random = &random;
    context.assets = &assets;
    context.audio = audio.get();
    context.device = &device;
    context.host = &host;
    context.stage = &stage;
    context.pictures = &pictures;
    engine::Context::install(context);
  }
  ~FuzzRun() { engine::Context::install({}); }
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;

  std::unique_ptr<engine::Store> store = engine::Store::inMemory();
  engine::ManualClock clock{1717416000, "UTC"};
  engine::Random random{20240603};
  engine::AssetReader assets;
  std::unique_ptr<engine::Audio> audio = engine::makeNullAudio();
  engine::FixedDevice device{"en"};
  engine::NullHostBridge host;
  engine::Stage stage;
  engine::PictureCache pictures{assets};
};

}  // namespace fuzzing
