/*
 * Checks the player's stored off switches, where 0 means on, before handing a file to the current
 * context's audio. Without an audio object the calls do nothing. Music is started looping.
 */
#include "game/services/Sound.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"

namespace {

constexpr const char* kBackgroundMusic = "sound/Misu.wav";

}  // namespace

void playMusic() {
  playMusic(kBackgroundMusic);
}

void playMusic(const std::string& file) {
  engine::Audio* audio = engine::Context::current().audio;
  if (load(keys::musicOff) == 0 && audio) audio->playMusic(file, true);
}

void playEffect(const std::string& file) {
  engine::Audio* audio = engine::Context::current().audio;
  if (load(keys::soundOff) == 0 && audio) audio->playEffect(file);
}
