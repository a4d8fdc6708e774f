/*
 * Reads and writes the player's options straight through the save, with no copy kept here, so a
 * change shows at the next read. Only the volume is also pushed to the audio.
 */
#include "game/services/Options.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "game/save/StoreKeys.h"

namespace options {

bool largeText() {
  return load(keys::largeText);
}
bool reduceMotion() {
  return load(keys::reduceMotion);
}
bool clearColours() {
  return load(keys::clearColours);
}
int volume() {
  // Clamped on reading too, in case the save holds a value outside the range.
  return std::clamp(load(keys::volume), 0, 100);
}

void setLargeText(bool on) {
  save(keys::largeText, on);
}
void setReduceMotion(bool on) {
  save(keys::reduceMotion, on);
}
void setClearColours(bool on) {
  save(keys::clearColours, on);
}

void setVolume(int percent) {
  save(keys::volume, std::clamp(percent, 0, 100));
  applyVolume();
}

void applyVolume() {
  if (engine::Audio* audio = engine::Context::current().audio) audio->setMasterVolume(volume());
}

int nextVolume(int percent) {
  if (percent >= 100) return 0;
  // Whole steps, rounding down first: 30 gives 30 / 25 + 1 = 2 steps, so 50.
  return std::min(100, (percent / kVolumeStep + 1) * kVolumeStep);
}

float textSize(float size) {
  return largeText() ? size * kLargeTextScale : size;
}

}  // namespace options
