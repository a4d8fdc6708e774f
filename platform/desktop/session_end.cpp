#include <chrono>
#include <iostream>

#include "platform/desktop/commands.h"

namespace platform {

void SaveWatch::check(GameRun& run) {
  engine::Scene* scene = run.stage().runningScene();
  if (!told_) {
    if (!run.store().savingFails()) return;
    told_ = true;
    toldAt_ = std::chrono::steady_clock::now();
  } else if (!scene || scene == toldOn_.get() || std::chrono::steady_clock::now() - toldAt_ > kNoticeTime) {
    return;
  }
  // A scene that replaces the one told (a failed write often comes with a change of screen) is
  // told too, while the notice would still be shown.
  if (scene) toldOn_ = scene->self();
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
