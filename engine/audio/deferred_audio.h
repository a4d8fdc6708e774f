// Audio whose device is opened later than it is made: finding a sound device can take longer
// than drawing the first frame, so a window opens its sound once that frame is shown. Until then
// the music asked for waits, and effects are dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine {

class DeferredAudio final : public Audio {
 public:
  explicit DeferredAudio(std::function<std::unique_ptr<Audio>()> open) : open_(std::move(open)) {}

  // Opens the device (once) and starts the music that waits for it.
  void open();
  bool isOpen() const { return device_ != nullptr; }

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void playEffect(const std::string& path) override;

 private:
  void applyVolumes() override;

  std::function<std::unique_ptr<Audio>()> open_;
  std::unique_ptr<Audio> device_;
  // The music state while no device is open.
  std::string waitingMusic_;
  bool waitingLoop_ = false, waitingPaused_ = false;
};

}  // namespace engine
