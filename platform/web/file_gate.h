// The title comes with the first of the game's files; any other screen asked for before the rest
// have arrived waits on an empty scene under the page's loading bar, then opens.
#pragma once

namespace platform::web {

// Wraps the run's screen makers; call after the launch registered them.
void holdScreensUntilFilesArrive();
// The rest of the files are there: a screen that waited opens now.
void filesArrived();

}  // namespace platform::web
