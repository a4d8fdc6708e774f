// Records a session as a scenario script that replays it headless: the seed, the clock, the device
// language, the screen and the save's contents at the start, then every piece of input the stage
// delivers, each after the game time that passed before it (of the moves of a touch within one
// tick, the last). Lines reach the file as they happen, so a session that crashes still leaves its
// recording, short of a move at most.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/stage.h"
#include "engine/store/store.h"

namespace engine::script {

struct SessionStart {
  std::uint32_t seed = 0;
  std::int64_t clock = 0;    // seconds since the epoch
  std::string zone = "UTC";  // a TZ value
  std::string language = "en";
  int screenWidth = 960, screenHeight = 640;
  std::map<std::string, StoredValue> save;
};

class SessionRecorder {
 public:
  // Opens the file and writes the start; check isOpen(). The real clock is read at every input,
  // so that time the game did not run (a pause, a minimised window) is replayed too.
  SessionRecorder(const std::string& path, const SessionStart& start,
                  std::function<std::int64_t()> realClock);
  ~SessionRecorder();  // finishes the recording
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool isOpen() const { return out_.is_open() && out_.good(); }
  // Watches the stage's input from now on.
  void attach(Stage& stage);
  // One piece of input, delivered after that many ticks.
  void record(const Stage::InputEvent& event, std::uint64_t ticksBefore);
  // Writes the game time run since the last input; the destructor does it too.
  void finish(std::uint64_t ticksRun);

 private:
  void waitUntil(std::uint64_t ticks);
  std::string wheelTarget(Vec2 at) const;
  void line(const std::string& text);

  std::ofstream out_;
  std::function<std::int64_t()> realClock_;
  Stage* stage_ = nullptr;
  std::uint64_t ticks_ = 0;
  double replayClock_ = 0;  // what the replay's clock reads now
  Vec2 touch_;
  std::optional<std::string> pendingMove_;  // written with the next line, unless a later move replaces it
  bool finished_ = false;
};

// A store value as a `store set` line, or a comment saying why it cannot be written as one.
std::string storeSetLine(const std::string& key, const StoredValue& value);

}  // namespace engine::script
