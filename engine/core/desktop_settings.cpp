/*
 * Keeps each saved setting in the store alone, so a getter reads the current value there and a
 * setter writes it before telling the listener. Numbers are limited on reading as well as on
 * writing, so an out-of-range value in the save still comes out usable. Key and pad input goes
 * through the same setters; the reported window and screen sizes stay in memory and notify nobody.
 */
#include "engine/core/desktop_settings.h"

#include <algorithm>

#include "engine/store/store.h"

namespace engine {

bool DesktopSettings::fullscreen() const {
  return store_.getBool(kFullscreenKey, false);
}

void DesktopSettings::setFullscreen(bool on) {
  store_.setBool(kFullscreenKey, on);
  notify();
}

int DesktopSettings::windowWidth() const {
  return std::max(0, store_.getInt(kWindowWidthKey, 0));
}

int DesktopSettings::windowHeight() const {
  return std::max(0, store_.getInt(kWindowHeightKey, 0));
}

void DesktopSettings::setWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // An unchanged size ends here, so a listener that sets the same size again does not call itself
  // endlessly.
  if (width == windowWidth() && height == windowHeight()) return;
  store_.setInt(kWindowWidthKey, width);
  store_.setInt(kWindowHeightKey, height);
  notify();
}

void DesktopSettings::reportWindow(int width, int height, int roomWidth, int roomHeight) {
  shownWidth_ = std::max(0, width);
  shownHeight_ = std::max(0, height);
  roomWidth_ = std::max(0, roomWidth);
  roomHeight_ = std::max(0, roomHeight);
}

bool DesktopSettings::windowFits(int width, int height) const {
  // One unknown side is enough to let every size pass.
  if (roomWidth_ <= 0 || roomHeight_ <= 0) return true;
  return width <= roomWidth_ && height <= roomHeight_;
}

int DesktopSettings::speed() const {
  return std::clamp(store_.getInt(kSpeedKey, kSlowest), kSlowest, kFastest);
}

void DesktopSettings::setSpeed(int speed) {
  store_.setInt(kSpeedKey, std::clamp(speed, kSlowest, kFastest));
  notify();
}

bool DesktopSettings::focusPause() const {
  return store_.getBool(kFocusPauseKey, true);
}

void DesktopSettings::setFocusPause(bool on) {
  store_.setBool(kFocusPauseKey, on);
  notify();
}

int DesktopSettings::musicVolume() const {
  return std::clamp(store_.getInt(kMusicVolumeKey, kLoudest), 0, kLoudest);
}

void DesktopSettings::setMusicVolume(int percent) {
  store_.setInt(kMusicVolumeKey, std::clamp(percent, 0, kLoudest));
  notify();
}

int DesktopSettings::effectVolume() const {
  return std::clamp(store_.getInt(kEffectVolumeKey, kLoudest), 0, kLoudest);
}

void DesktopSettings::setEffectVolume(int percent) {
  store_.setInt(kEffectVolumeKey, std::clamp(percent, 0, kLoudest));
  notify();
}

bool DesktopSettings::handleKey(const KeyEvent& key) {
  bool switchesScreen = key.name == "f11" || (key.name == "enter" && key.alt);
  // The length test comes first, so an empty name is never indexed and "f1" is not taken for a
  // digit; the range is '1' to '3'.
  bool setsSpeed = key.name.size() == 1 && key.name[0] >= '0' + kSlowest && key.name[0] <= '0' + kFastest;
  if (!switchesScreen && !setsSpeed) return false;
  // A release is claimed too but changes nothing, so full screen is not switched back.
  if (!key.pressed) return true;
  if (switchesScreen)
    setFullscreen(!fullscreen());
  else
    setSpeed(key.name[0] - '0');
  return true;
}

bool DesktopSettings::handlePad(const PadEvent& pad) {
  int step = pad.name == "leftshoulder" ? -1 : pad.name == "rightshoulder" ? 1 : 0;
  if (pad.kind != PadEvent::Kind::Button || step == 0) return false;
  // The ends hold without wrapping: at 3 the right shoulder gives 4, limited to 3, and the
  // listener is still called.
  if (pad.pressed) setSpeed(std::clamp(speed() + step, kSlowest, kFastest));
  return true;
}

void DesktopSettings::notify() const {
  // Calling an empty std::function would throw.
  if (changed_) changed_();
}

}  // namespace engine
