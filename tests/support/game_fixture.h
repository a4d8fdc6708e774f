// A test fixture that installs the services the game's data classes reach through engine::Context:
// an in-memory store, a manual clock, a seeded generator, recording audio and a recording host.
// Log lines are captured instead of printed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/store.h"
#include "game/rules/Dice.h"
#include "game/services/Sound.h"
#include "tests/support/log_capture.h"

namespace testing_game {

// Plays nothing; remembers what it was asked to do, in order.
class RecordingAudio final : public engine::Audio {
 public:
  void playMusic(const std::string& path, bool loop) override {
    calls.push_back((loop ? "music loop " : "music once ") + path);
    playing = true;
  }
  void stopMusic() override {
    calls.push_back("stop music");
    playing = false;
  }
  void pauseMusic() override { calls.push_back("pause music"); }
  void resumeMusic() override { calls.push_back("resume music"); }
  bool isMusicPlaying() const override { return playing; }
  void playEffect(const std::string& path) override { calls.push_back("effect " + path); }

  std::vector<std::string> calls;
  bool playing = false;
};

class RecordingHost final : public engine::HostBridge {
 public:
  void callStatic(const std::string& method) override { calls.push_back("call " + method); }
  void openUrl(const std::string& url) override { calls.push_back("open " + url); }

  std::vector<std::string> calls;
};

// Answers a rule's chances and draws from a script and remembers what was asked. An exhausted script
// answers "no" and the lower bound.
class ScriptedDice final : public Dice {
 public:
  ScriptedDice(std::deque<bool> rolls = {}, std::deque<int> draws = {})
      : rolls(std::move(rolls)), draws(std::move(draws)) {}

  bool roll(float percent) override {
    chances.push_back(percent);
    if (rolls.empty()) return false;
    const bool answer = rolls.front();
    rolls.pop_front();
    return answer;
  }
  int uniformInt(int lo, int hi) override {
    ranges.emplace_back(lo, hi);
    if (draws.empty()) return lo;
    const int value = draws.front();
    draws.pop_front();
    return value;
  }

  std::deque<bool> rolls;
  std::deque<int> draws;
  std::vector<float> chances;
  std::vector<std::pair<int, int>> ranges;
};

class GameFixture : public ::testing::Test {
 public:
  static constexpr std::uint32_t kSeed = 20240607;

 protected:
  void SetUp() override {
    previous_ = engine::Context::current();
    log_ = std::make_unique<LogCapture>();
    engine::Context context;
    context.store = store.get();
    context.clock = &clock;
    context.random = &random;
    context.audio = &audio;
    context.host = &host;
    engine::Context::install(context);
  }

  void TearDown() override {
    log_.reset();
    engine::Context::install(previous_);
    if (!saveFolder_.empty()) {
      store.reset();
      std::filesystem::remove_all(saveFolder_);
    }
  }

  // Puts the store on a save file in a folder of its own, removed after the test; call it before
  // this fixture's SetUp.
  void useSaveFile(const std::string& name) {
    saveFolder_ = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveFolder_);
    std::filesystem::create_directories(saveFolder_);
    store = engine::Store::open((saveFolder_ / "save.db").string());
    ASSERT_NE(store, nullptr);
  }
  // How many commits reach the save while the action runs.
  template <class Action>
  int commitsOf(Action action) {
    int commits = 0;
    store->setCommitHook([&commits] { ++commits; });
    action();
    store->setCommitHook(nullptr);
    return commits;
  }

  std::vector<std::string> logLines() const { return LogCapture::texts(); }
  void clearLog() { LogCapture::clear(); }

  std::unique_ptr<engine::Store> store = engine::Store::inMemory();
  engine::ManualClock clock{0, "UTC"};
  engine::Random random{kSeed};
  RecordingAudio audio;
  RecordingHost host;

 private:
  engine::Context previous_;
  std::unique_ptr<LogCapture> log_;
  std::filesystem::path saveFolder_;
};

}  // namespace testing_game
