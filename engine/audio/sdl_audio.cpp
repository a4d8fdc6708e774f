/*
 * Plays music and effects through SDL_mixer, with the null backend in its place when the library's
 * functions or a device cannot be had. makeSdlAudio checks the functions, starts SDL's audio
 * subsystem and opens the mixer before it builds the player, whose destructor undoes the last two.
 * Each sound is decoded on first use and kept until destruction, so later plays of the same path
 * skip the disk.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/assets/asset_reader.h"
#include "engine/audio/audio.h"
#include "engine/core/late_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;
// Enough for the effects of a busy wave; one more is dropped rather than cutting another short.
constexpr int kEffectChannels = 16;

// SDL_mixer's functions, found in the library when the sound first opens.
// clang-format off
#define TG_MIXER_FUNCTIONS(X)                                                                \
  X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_HaltMusic)                \
  X(Mix_HaltChannel) X(Mix_FreeMusic) X(Mix_FreeChunk) X(Mix_PlayMusic) X(Mix_PauseMusic)    \
  X(Mix_ResumeMusic) X(Mix_PlayingMusic) X(Mix_PausedMusic) X(Mix_PlayChannel)               \
  X(Mix_VolumeMusic) X(Mix_Volume) X(Mix_LoadMUS_RW) X(Mix_LoadWAV)
// clang-format on
struct Mixer {
// decltype takes only the function's type from the SDL_mixer header; calls go through the pointer
// stored here.
#define TG_MIXER_MEMBER(name) decltype(&::name) name = TG_LATE_FUNCTION(Mixer, name);
  TG_MIXER_FUNCTIONS(TG_MIXER_MEMBER)
#undef TG_MIXER_MEMBER
#define TG_MIXER_FOUND(name) &&name != nullptr
  bool found() const {
    // Expands to true && Mix_OpenAudio != nullptr && ..., so a single missing function counts as
    // no library at all.
    return true TG_MIXER_FUNCTIONS(TG_MIXER_FOUND);
  }
#undef TG_MIXER_FOUND
};

const Mixer& mixer() {
  static const Mixer functions;
  return functions;
}

// SDL_mixer playback. Sounds are resolved through the asset reader, which must outlive this.
class SdlAudio final : public Audio {
 public:
  // The mixer must be open by now, and from here on this object is the one that closes it.
  explicit SdlAudio(const AssetReader& assets) : assets_(assets) {
    mixer().Mix_AllocateChannels(kEffectChannels);
  }

  ~SdlAudio() override {
    // Playback is halted before the sounds are freed, and the mixer is closed only after that.
    // Channel -1 means all effect channels.
    mixer().Mix_HaltMusic();
    mixer().Mix_HaltChannel(-1);
    for (auto& [path, music] : music_)
      if (music) mixer().Mix_FreeMusic(music);
    for (auto& [path, chunk] : chunks_)
      if (chunk) mixer().Mix_FreeChunk(chunk);
    mixer().Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void playMusic(const std::string& path, bool loop) override {
    recordPlayed(path);
    Mix_Music* music = musicFor(path);
    // A track that cannot be loaded leaves the one now playing alone.
    if (!music) return;
    mixer().Mix_HaltMusic();
    if (mixer().Mix_PlayMusic(music, loop ? -1 : 0) != 0)
      reportOnce(path, std::string("cannot play music: ") + Mix_GetError());
  }
  void stopMusic() override { mixer().Mix_HaltMusic(); }
  void pauseMusic() override { mixer().Mix_PauseMusic(); }
  void resumeMusic() override { mixer().Mix_ResumeMusic(); }
  // A paused track does not count as playing.
  bool isMusicPlaying() const override { return mixer().Mix_PlayingMusic() && !mixer().Mix_PausedMusic(); }

  void playEffect(const std::string& path) override {
    recordPlayed(path);
    // Channel -1 picks a free one; with all 16 busy the call fails and the effect is dropped
    // without a log line.
    if (Mix_Chunk* chunk = chunkFor(path)) mixer().Mix_PlayChannel(-1, chunk, 0);
  }

 private:
  void applyVolumes() override {
    // SDL_mixer's scale ends at 128: music at 50 under a master of 50 is heard at 25, which
    // becomes 25 * 128 / 100 = 32.
    mixer().Mix_VolumeMusic(heardMusicVolume() * MIX_MAX_VOLUME / 100);
    mixer().Mix_Volume(-1, heardEffectVolume() * MIX_MAX_VOLUME / 100);
  }

  // Failures are cached as null so that each bad path is logged once.
  Mix_Music* musicFor(const std::string& path) {
    auto [it, fresh] = music_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    if (auto full = resolve(path)) {
      // By what the file holds, as effects are: Mix_LoadMUS goes by the name's extension alone.
      it->second = mixer().Mix_LoadMUS_RW(SDL_RWFromFile(full->c_str(), "rb"), 1);
      if (!it->second) reportOnce(path, std::string("cannot decode music: ") + Mix_GetError());
    }
    return it->second;
  }

  Mix_Chunk* chunkFor(const std::string& path) {
    auto [it, fresh] = chunks_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    if (auto full = resolve(path)) {
      it->second = mixer().Mix_LoadWAV(full->c_str());
      if (!it->second) reportOnce(path, std::string("cannot decode sound: ") + Mix_GetError());
    }
    return it->second;
  }

  std::optional<std::string> resolve(const std::string& path) {
    auto full = assets_.resolve(path);
    if (!full) reportOnce(path, "missing sound");
    return full;
  }

  // Keyed by path alone, so a path once reported stays quiet even if it later fails in another
  // way. Music that loads but will not play is tried again on each request, and this keeps it to
  // one line.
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
  // This comes first because the calls below go through these pointers.
  if (!mixer().found()) {
    logLine(LogLevel::Warning, "audio", "no sound library, playing silently");
    return makeNullAudio();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(LogLevel::Warning, "audio", std::string("no audio device, playing silently: ") + SDL_GetError());
    return makeNullAudio();
  }
  if (mixer().Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
    logLine(LogLevel::Warning, "audio", std::string("no audio device, playing silently: ") + Mix_GetError());
    // No SdlAudio exists yet whose destructor would stop the subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return makeNullAudio();
  }
  return std::make_unique<SdlAudio>(assets);
}

}  // namespace engine
