// --record: the session in the window written as a scenario script that replays it.
#pragma once

#include <memory>
#include <string>

#include "engine/script/session_recorder.h"
#include "platform/run/game_run.h"

namespace platform {

// The time zone of this machine as a TZ value ("Europe/Paris"); "UTC" when it cannot be told.
std::string localZoneName();

// Starts recording the run (before its launch) into the file; null, with the reason on standard
// error, when the file cannot be written.
std::unique_ptr<engine::script::SessionRecorder> startRecording(GameRun& run, const std::string& file,
                                                                std::uint32_t seed, int screenWidth,
                                                                int screenHeight);

}  // namespace platform
