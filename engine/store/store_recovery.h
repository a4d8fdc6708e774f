// Opening a store file in whatever state it is found: a damaged file (and its -wal and -shm) is kept
// aside under a new name, the newest good backup is restored or a fresh store started, and one line
// on standard error says what happened. Nothing the player saved is ever deleted or overwritten.
#pragma once

#include <string>

#include "engine/store/sqlite_file.h"

namespace engine {

// outcome is Opened with a backend, or the store could not be had at all and problem says why in a
// sentence naming the file (nothing is logged then; what was recovered on the way is).
OpenedFile openOrRecover(const std::string& path);

}  // namespace engine
