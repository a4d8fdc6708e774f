#include <iostream>

#include "platform/desktop/commands.h"

namespace platform {

void SaveWatch::check(GameRun& run) {
  if (told_ || !run.store().savingFails()) return;
  told_ = true;
  if (engine::Application* application = run.application()) application->savingFailed();
}

int endSession(GameRun& run, int status) {
  std::string error;
  if (run.store().flush(error)) return status;
  std::cerr << "tamahagane: this session's progress could not be saved in " << run.store().path() << " ("
            << error << "); the save holds the game as it was when saving stopped. Free some space on its "
            << "disk before playing again.\n";
  return status == kExitOk ? kExitUnsaved : status;
}

}  // namespace platform
