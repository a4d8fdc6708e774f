#include <memory>

#include "engine/audio/audio.h"

namespace engine {
namespace {

// Plays nothing; keeps the music state as a real device would, so the game's checks of it
// behave the same headless. A paused track does not count as playing.
class NullAudio final : public Audio {
 public:
  void playMusic(const std::string& path, bool) override {
    recordPlayed(path);
    state_ = Music::Playing;
  }
  void stopMusic() override { state_ = Music::Stopped; }
  void pauseMusic() override {
    if (state_ == Music::Playing) state_ = Music::Paused;
  }
  void resumeMusic() override {
    if (state_ == Music::Paused) state_ = Music::Playing;
  }
  bool isMusicPlaying() const override { return state_ == Music::Playing; }
  void playEffect(const std::string& path) override { recordPlayed(path); }

 private:
  enum class Music { Stopped, Playing, Paused };
  Music state_ = Music::Stopped;
};

}  // namespace

std::unique_ptr<Audio> makeNullAudio() {
  return std::make_unique<NullAudio>();
}

}  // namespace engine
