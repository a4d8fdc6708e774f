/*
 * Clamps each volume to 0 to 100 before passing it on through applyVolumes, and hands out the
 * record of played paths by swapping in an empty one.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace engine {

void Audio::setMasterVolume(int percent) {
  masterVolume_ = std::clamp(percent, 0, 100);
  applyVolumes();
}

void Audio::setVolumes(int musicPercent, int effectPercent) {
  musicVolume_ = std::clamp(musicPercent, 0, 100);
  effectVolume_ = std::clamp(effectPercent, 0, 100);
  applyVolumes();
}

std::vector<std::string> Audio::takePlayed() {
  std::vector<std::string> played;
  played.swap(played_);
  return played;
}

}  // namespace engine
