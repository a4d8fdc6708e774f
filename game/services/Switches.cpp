/*
 * Flips the stored switches. Music and sound are kept as off flags, so 0 means on; the two text
 * switches are kept as show flags.
 */
#include "game/services/Switches.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"

void toggleMusic() {
  if (load(keys::musicOff) == 0) {
    if (engine::Audio* audio = engine::Context::current().audio) audio->stopMusic();
    save(keys::musicOff, 1);
  } else {
    // Only stores the flag; no track is started here.
    save(keys::musicOff, 0);
  }
}

void toggleSound() {
  save(keys::soundOff, load(keys::soundOff) == 0 ? 1 : 0);
}

void toggleDamageText() {
  save(keys::showDamageText, !load(keys::showDamageText));
}

void toggleCoinText() {
  save(keys::showCoinText, !load(keys::showCoinText));
}
