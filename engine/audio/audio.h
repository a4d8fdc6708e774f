// Sound: one looping music track and one-shot effects. The SDL backend plays them; the null backend
// plays nothing and records what it was asked to play.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetReader;

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;  // the track stays loaded
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void playEffect(const std::string& path) = 0;

  // Volumes in percent, 0 to 100 (both 100 unless set).
  void setVolumes(int musicPercent, int effectPercent);
  int musicVolume() const { return musicVolume_; }
  int effectVolume() const { return effectVolume_; }
  // One volume over all sound, in percent (100 unless set): what is heard is a channel's volume
  // times this one.
  void setMasterVolume(int percent);
  int masterVolume() const { return masterVolume_; }
  int heardMusicVolume() const { return musicVolume_ * masterVolume_ / 100; }
  int heardEffectVolume() const { return effectVolume_ * masterVolume_ / 100; }

  // Every path asked for, music and effects, since the last call; used by tests and scripts.
  std::vector<std::string> takePlayed();

 protected:
  void recordPlayed(const std::string& path) { played_.push_back(path); }
  virtual void applyVolumes() {}

 private:
  std::vector<std::string> played_;
  int musicVolume_ = 100;
  int effectVolume_ = 100;
  int masterVolume_ = 100;
};

std::unique_ptr<Audio> makeNullAudio();
// Falls back to the null backend, with one log line, when no audio device can be opened.
std::unique_ptr<Audio> makeSdlAudio(const AssetReader& assets);

}  // namespace engine
