/*
 * Holds the latest music request while there is no device and replays it into the one that open()
 * makes; after that, calls go straight through. Played paths are recorded here, so the device's
 * own record is thrown away after each play and cannot pile up.
 */
#include "engine/audio/deferred_audio.h"

namespace engine {

void DeferredAudio::open() {
  if (device_ || !open_) return;
  device_ = open_();
  // Releases whatever the opener captured; it is not called again.
  open_ = nullptr;
  if (!device_) device_ = makeNullAudio();
  // Volumes set while waiting reached no device, so they are handed over before the music starts.
  applyVolumes();
  if (!waitingMusic_.empty()) {
    device_->playMusic(waitingMusic_, waitingLoop_);
    if (waitingPaused_) device_->pauseMusic();
  }
  device_->takePlayed();  // this object records what was asked for, device or not
}

void DeferredAudio::playMusic(const std::string& path, bool loop) {
  recordPlayed(path);
  if (device_) {
    device_->playMusic(path, loop);
    device_->takePlayed();
    return;
  }
  waitingMusic_ = path;
  waitingLoop_ = loop;
  waitingPaused_ = false;
}

void DeferredAudio::stopMusic() {
  if (device_) return device_->stopMusic();
  waitingMusic_.clear();
}

void DeferredAudio::pauseMusic() {
  if (device_) return device_->pauseMusic();
  waitingPaused_ = !waitingMusic_.empty();
}

void DeferredAudio::resumeMusic() {
  if (device_) return device_->resumeMusic();
  waitingPaused_ = false;
}

bool DeferredAudio::isMusicPlaying() const {
  return device_ ? device_->isMusicPlaying() : !waitingMusic_.empty() && !waitingPaused_;
}

void DeferredAudio::playEffect(const std::string& path) {
  recordPlayed(path);
  if (device_) {
    device_->playEffect(path);
    device_->takePlayed();
  }
}

void DeferredAudio::applyVolumes() {
  if (!device_) return;
  device_->setVolumes(musicVolume(), effectVolume());
  device_->setMasterVolume(masterVolume());
}

}  // namespace engine
