// The desktop's own settings, kept in the save: full screen, window size, game speed, pausing on
// focus loss, music and effect volume. The platform applies them; the game's settings panel and
// the keys change them. Reached through Context::current().desktop, which is null where there is
// no desktop (the phone), so a panel shows its desktop row only when it is set.
#pragma once

#include <functional>

#include "engine/core/input.h"

namespace engine {

class Store;

class DesktopSettings {
 public:
  static constexpr int kSlowest = 1, kFastest = 3;
  static constexpr int kLoudest = 100;

  // The save keys, for scripts and tests.
  static constexpr const char* kFullscreenKey = "desktopFullscreen";
  static constexpr const char* kWindowWidthKey = "desktopWindowWidth";
  static constexpr const char* kWindowHeightKey = "desktopWindowHeight";
  static constexpr const char* kSpeedKey = "desktopSpeed";
  static constexpr const char* kFocusPauseKey = "desktopFocusPause";
  static constexpr const char* kMusicVolumeKey = "desktopMusicVolume";
  static constexpr const char* kEffectVolumeKey = "desktopEffectVolume";

  // The store must outlive the settings.
  explicit DesktopSettings(Store& store) : store_(store) {}

  bool fullscreen() const;
  void setFullscreen(bool on);
  // The last windowed size in window units; 0 x 0 when none was kept.
  int windowWidth() const;
  int windowHeight() const;
  void setWindowSize(int width, int height);
  // What the platform sees, not saved: the window's size as it is (in a window, not full
  // screen) and the largest window the screen holds; 0 x 0 while unknown.
  void reportWindow(int width, int height, int roomWidth, int roomHeight);
  int shownWindowWidth() const { return shownWidth_; }
  int shownWindowHeight() const { return shownHeight_; }
  // Whether a window of that size fits on the screen (always, while the screen is unknown).
  bool windowFits(int width, int height) const;
  // Logic steps per frame: 1, 2 or 3 (a faster game plays exactly as a slower one would).
  int speed() const;
  void setSpeed(int speed);
  // Whether losing the window's focus pauses the game (on unless turned off).
  bool focusPause() const;
  void setFocusPause(bool on);
  // Percent, 0 to 100 (100 unless set).
  int musicVolume() const;
  void setMusicVolume(int percent);
  int effectVolume() const;
  void setEffectVolume(int percent);

  // Called after every change, so the platform can apply it (the window, the sound).
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

  // The keys the desktop acts on itself: F11 and Alt+Enter switch full screen, 1 / 2 / 3 set the
  // speed. True when the key was one of them (a press or its release).
  bool handleKey(const KeyEvent& key);
  // A gamepad's shoulders: the left one slows the game down a step, the right one speeds it up.
  bool handlePad(const PadEvent& pad);

 private:
  void notify() const;

  Store& store_;
  std::function<void()> changed_;
  int shownWidth_ = 0, shownHeight_ = 0, roomWidth_ = 0, roomHeight_ = 0;
};

}  // namespace engine
