// Everything one run of the game uses, built from the run's settings and installed as the current
// context: store, clock, random source, assets, pictures, audio, device, host bridge, stage, and
// the application object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/desktop_settings.h"
#include "engine/core/device.h"
#include "engine/core/host_bridge.h"
#include "engine/core/random.h"
#include "engine/core/stage.h"
#include "engine/gfx/picture.h"
#include "engine/store/store.h"

namespace engine {
class DeferredAudio;
}

namespace platform {

inline constexpr const char* kNativeEntryLine = "Native entry: creating the application";

struct RunSettings {
  std::unique_ptr<engine::Store> store;   // a save the caller opened; else savePath is opened
  std::string savePath;                   // empty: keep the save in memory only
  bool memoryIfNoSave = false;            // a save that cannot be opened leaves a store in memory
  std::vector<std::string> assetFolders;  // searched in order
  std::optional<std::uint32_t> seed;
  bool headless = false;                     // null audio, and a null view unless a view factory is given
  bool manualClock = false;                  // scripts set the clock themselves
  std::unique_ptr<engine::Device> device;    // default: a fixed English device
  std::unique_ptr<engine::HostBridge> host;  // default: a host without methods
  std::function<std::unique_ptr<engine::View>()> viewFactory;
  bool desktop = false;  // the desktop's settings and keys (full screen, speed, volumes)
};

class GameRun {
 public:
  // Null, with the reason already on standard error, when no store can be had.
  static std::unique_ptr<GameRun> create(RunSettings settings);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // What the native entry does: one log line, then the single application object.
  void nativeEntry();
  // Creates the application object (replacing any earlier one) without the log line.
  void createApplication();
  // Starts the game as the platform does: the native entry, the launch hook and first scene.
  void launch();

  engine::Stage& stage() { return stage_; }
  engine::Store& store() { return *store_; }
  engine::Random& random() { return random_; }
  engine::Audio& audio() { return *audio_; }
  // Opens the sound device of a run with sound; the window does it once its first frame is shown,
  // since finding the device can take longer than drawing that frame.
  void openAudio();
  engine::AssetReader& assets() { return assets_; }
  engine::ManualClock* manualClock() { return manualClock_; }
  engine::Device& device() { return *device_; }
  engine::Application* application() { return application_.get(); }
  // Null unless the run is the desktop's.
  engine::DesktopSettings* desktop() { return desktop_.get(); }
  // Called after the desktop settings change and the sound has taken them (the window applies
  // the rest).
  void onDesktopChange(std::function<void()> apply) { desktopApplied_ = std::move(apply); }

 private:
  GameRun() = default;
  void install();
  void applyDesktopSettings();

  std::unique_ptr<engine::Store> store_;
  std::unique_ptr<engine::Clock> clock_;
  engine::ManualClock* manualClock_ = nullptr;
  engine::Random random_;
  engine::AssetReader assets_;
  std::unique_ptr<engine::PictureCache> pictures_;
  std::unique_ptr<engine::Audio> audio_;
  engine::DeferredAudio* deferredAudio_ = nullptr;
  std::unique_ptr<engine::Device> device_;
  std::unique_ptr<engine::HostBridge> host_;
  engine::Stage stage_;
  std::unique_ptr<engine::DesktopSettings> desktop_;
  std::function<void()> desktopApplied_;
  std::unique_ptr<engine::Application> application_;
};

}  // namespace platform
