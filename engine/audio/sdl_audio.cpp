#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/assets/asset_reader.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;
// Enough for the effects of a busy wave; one more is dropped rather than cutting another short.
constexpr int kEffectChannels = 16;

// SDL_mixer playback. Sounds are resolved through the asset reader, which must outlive this.
class SdlAudio final : public Audio {
 public:
  explicit SdlAudio(const AssetReader& assets) : assets_(assets) { Mix_AllocateChannels(kEffectChannels); }

  ~SdlAudio() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_)
      if (music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void playMusic(const std::string& path, bool loop) override {
    recordPlayed(path);
    Mix_Music* music = musicFor(path);
    if (!music) return;
    Mix_HaltMusic();
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
      reportOnce(path, std::string("cannot play music: ") + Mix_GetError());
  }
  void stopMusic() override { Mix_HaltMusic(); }
  void pauseMusic() override { Mix_PauseMusic(); }
  void resumeMusic() override { Mix_ResumeMusic(); }
  // A paused track does not count as playing.
  bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

  void playEffect(const std::string& path) override {
    recordPlayed(path);
    if (Mix_Chunk* chunk = chunkFor(path)) Mix_PlayChannel(-1, chunk, 0);
  }

 private:
  void applyVolumes() override {
    Mix_VolumeMusic(heardMusicVolume() * MIX_MAX_VOLUME / 100);
    Mix_Volume(-1, heardEffectVolume() * MIX_MAX_VOLUME / 100);
  }

  // Failures are cached as null so that each bad path is logged once.
  Mix_Music* musicFor(const std::string& path) {
    auto [it, fresh] = music_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    if (auto full = resolve(path)) {
      it->second = Mix_LoadMUS(full->c_str());
      if (!it->second) reportOnce(path, std::string("cannot decode music: ") + Mix_GetError());
    }
    return it->second;
  }

  Mix_Chunk* chunkFor(const std::string& path) {
    auto [it, fresh] = chunks_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    if (auto full = resolve(path)) {
      it->second = Mix_LoadWAV(full->c_str());
      if (!it->second) reportOnce(path, std::string("cannot decode sound: ") + Mix_GetError());
    }
    return it->second;
  }

  std::optional<std::string> resolve(const std::string& path) {
    auto full = assets_.resolve(path);
    if (!full) reportOnce(path, "missing sound");
    return full;
  }

  void reportOnce(const std::string& path, const std::string& what) {
    if (reported_.insert(path).second) logLine(LogLevel::Warning, "audio", what + " " + path);
  }

  const AssetReader& assets_;
  std::map<std::string, Mix_Music*, std::less<>> music_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace

std::unique_ptr<Audio> makeSdlAudio(const AssetReader& assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(LogLevel::Warning, "audio", std::string("no audio device, playing silently: ") + SDL_GetError());
    return makeNullAudio();
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
    logLine(LogLevel::Warning, "audio", std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return makeNullAudio();
  }
  return std::make_unique<SdlAudio>(assets);
}

}  // namespace engine
