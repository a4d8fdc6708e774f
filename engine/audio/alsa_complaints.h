// On a machine without a sound card, ALSA's library prints a dozen lines of its own on standard
// error while SDL looks for a device, before SDL can say in one line that there is none.
#pragma once

namespace engine {

// Sends those lines to the debug log instead (seen with --verbose). Does nothing where the library
// is not installed; call it before the audio starts.
void logAlsaComplaintsAsDebug();

}  // namespace engine
