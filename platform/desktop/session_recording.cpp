/*
 * Collects the state a replay must start from, which is the seed, time, zone, language, screen
 * size and a snapshot of the save, and attaches a recorder holding it to the stage.
 */
#include "platform/desktop/session_recording.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace platform {

// Tries TZ, then the first line of /etc/timezone, then the target of the /etc/localtime link. The
// colon that may lead a TZ value is dropped, so ":Europe/Paris" gives "Europe/Paris".
std::string localZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
  std::string zone;
  if (std::ifstream named("/etc/timezone"); named && std::getline(named, zone) && !zone.empty()) return zone;
  std::error_code ec;
  std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
  // "zoneinfo/" has 9 characters, so "/usr/share/zoneinfo/Europe/Paris" yields "Europe/Paris".
  if (auto at = target.find("zoneinfo/"); !ec && at != std::string::npos) return target.substr(at + 9);
  return "UTC";
}

std::unique_ptr<engine::script::SessionRecorder> startRecording(GameRun& run, const std::string& file,
                                                                std::uint32_t seed, int screenWidth,
                                                                int screenHeight) {
  engine::script::SessionStart start;
  start.seed = seed;
  start.clock = engine::SystemClock().now();
  start.zone = localZoneName();
  start.language = run.device().language();
  start.screenWidth = screenWidth;
  start.screenHeight = screenHeight;
  start.save = run.store().snapshot();
  auto recorder = std::make_unique<engine::script::SessionRecorder>(
      file, start, [] { return engine::SystemClock().now(); });
  // Tested before attaching, so a recorder without a file is never hooked to the stage.
  if (!recorder->isOpen()) {
    std::cerr << "tamahagane: cannot write the recording " << file << "\n";
    return nullptr;
  }
  recorder->attach(run.stage());
  return recorder;
}

}  // namespace platform
