/*
 * Plays a scripted day in a headless game with a recorder attached, then parses the recording and
 * runs it in a second game, whose store must end equal to the first one's. The second game starts
 * with an empty store and another seed, so the starting save, seed and clock have to come from the
 * recording. The fixture's helpers send input straight to the stage and then tick it, since time
 * moves only when the test moves it. A separate test checks how single stored values are written
 * as script lines and that their keys survive parsing.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/script/script_file.h"
#include "engine/script/script_runner.h"
#include "engine/script/session_recorder.h"
#include "headless_run.h"
#include "platform/run/game_run.h"

namespace fs = std::filesystem;
using engine::script::matchOne;
using engine::script::Selector;

namespace {

constexpr std::int64_t kStart = 1717416000;  // 2024-06-03T12:00:00 UTC

// A player's day 1: the title's start, a wave with one strong katana, the speed key, a drag, a
// gamepad's stick and A on the result, the back key, a while away from the game.
class RecordedSession : public ::testing::Test {
 protected:
  // mkdtemp fills in the X of the pattern, giving each test a folder of its own, which TearDown
  // removes.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tg-record-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Moves the clock by one tick's length after each tick, so the game's time and its tick count
  // stay in step. Input sent between two calls is there for the next tick.
  void run(platform::GameRun& game, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      game.stage().tick();
      game.manualClock()->advance(engine::Stage::kTickSeconds);
    }
  }
  // Finds the node by tag, and by name too unless the name is empty, then touches the centre of
  // its box. The touch is held for 3 ticks, and one more tick follows the release.
  void tap(platform::GameRun& game, const char* name, int tag) {
    Selector selector;
    if (*name) selector.name = name;
    selector.tag = tag;
    engine::Node* node = matchOne(*game.stage().runningScene(), selector);
    ASSERT_NE(node, nullptr) << name << " " << tag;
    engine::Vec2 at = node->worldBox().center();
    game.stage().touchDown(at);
    run(game, 3);
    game.stage().touchUp(at);
    run(game, 1);
  }
  void press(platform::GameRun& game, const char* key) {
    game.stage().keyboard({key, true});
    run(game, 2);
    game.stage().keyboard({key, false});
    run(game, 1);
  }

  void pad(platform::GameRun& game, engine::PadEvent event) {
    game.stage().pad(std::move(event));
    run(game, 2);
  }

  fs::path scratch_;
};

TEST_F(RecordedSession, ReplaysToTheSameStore) {
  std::string recording = (scratch_ / "session.scn").string();
  // Declared outside the block because it must outlive the first game and its recorder, which are
  // both gone before the recording is read.
  std::map<std::string, engine::StoredValue> played;
  {
    auto save = engine::Store::inMemory();
    save->setInt("kFirstLogin", 1);
    // Two hours before kStart, on the same day in UTC.
    save->setDouble("LastLogin", 1717408800.0);
    save->setInt("kGameMode", 1);
    save->setString("kListID", "Kt1");
    save->setString("Kt1", "Kt1|Katana 1|img/kata/normal/40.png|100|500|500|1|82|0|0|1|150|0|-1");
    save->setString("kListKataPos", "Kt1-2");
    // The spaces, quotes and backslash make the recording escape both a key and a text.
    save->setString("a \"quoted\" key", "a \\ text");
    auto game = headlessRun(std::move(save), 11);
    ASSERT_TRUE(game);
    game->manualClock()->set(kStart);
    engine::script::SessionStart start;
    start.seed = 11;
    start.clock = kStart;
    // Taken before launch, so the recording starts from the save as the player had it, without
    // anything the launch writes.
    start.save = game->store().snapshot();
    engine::ManualClock* clock = game->manualClock();
    engine::script::SessionRecorder recorder(recording, start, [clock] { return clock->now(); });
    ASSERT_TRUE(recorder.isOpen());
    recorder.attach(game->stage());
    game->launch();
    run(*game, 66);
    tap(*game, "", 0);  // the title's start
    run(*game, 40);
    press(*game, "3");
    // The clock jumps 90 seconds without a tick, which the ticks alone could not reproduce; the
    // check for a "clock" line below looks for this jump.
    game->manualClock()->advance(90);      // the window was minimised for a while
    tap(*game, "MMM", 8);                  // the wave
    game->stage().pointerMoved({90, 90});  // the mouse moved with no button held
    run(*game, 1);
    game->stage().touchDown({100, 100});
    game->stage().touchMove({110, 105});  // two moves within one tick
    game->stage().touchMove({120, 110});
    run(*game, 2);
    game->stage().touchUp({130, 115});
    run(*game, 900);
    // The float 0.8f must come out as "0.8" in the recording, not with the extra digits it has as
    // a double.
    pad(*game, {engine::PadEvent::Kind::Axis, "lefty", true, 0.8f});
    pad(*game, {engine::PadEvent::Kind::Axis, "lefty", true, 0});
    pad(*game, {engine::PadEvent::Kind::Button, "a", true, 0});
    pad(*game, {engine::PadEvent::Kind::Button, "a", false, 0});
    run(*game, 30);
    game->stage().keyReleased(engine::Key::Back);
    run(*game, 30);
    // 30 ticks follow the last input, so the recorder is given the tick count at which the session
    // ended.
    recorder.finish(game->stage().tickCount());
    played = game->store().snapshot();
    // The starting save has no kcoin, so this shows that the day really was played through; two
    // runs in which nothing happened would also match.
    ASSERT_EQ(played.at("kcoin"), engine::StoredValue(2)) << "the recorded day was won";
  }

  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::script::parseScript(text.str());
  auto* script = std::get_if<engine::script::Script>(&parsed);
  // The parse error is read only when the assertion fails, which is when parsed holds one.
  ASSERT_NE(script, nullptr) << std::get<engine::script::ParseError>(parsed).reason << "\n" << text.str();
  EXPECT_NE(text.str().find("\nclock "), std::string::npos) << "the time away is in the recording";
  const std::string recorded = text.str();
  std::size_t moves = 0;
  for (std::size_t at = recorded.find("move-to"); at != std::string::npos;
       at = recorded.find("move-to", at + 1))
    ++moves;
  // The move to 110,105 gives way to 120,110 in the same tick, and the lift at 130,115 adds the
  // second; the hover at 90,90 adds none.
  EXPECT_EQ(moves, 2u) << "the last move of the tick, then where the touch lifted; never a hover";
  for (const char* line :
       {"\npad-axis lefty 0.8\n", "\npad-axis lefty 0\n", "\npad-down a\n", "\npad-up a\n"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << recorded;

  // Seed 1 instead of 11, an empty store and no clock set: whatever the recording failed to carry
  // would tend to show as a difference in the final store.
  auto replay = headlessRun(engine::Store::inMemory(), 1);
  ASSERT_TRUE(replay);
  engine::script::ScriptServices s;
  s.stage = &replay->stage();
  s.store = &replay->store();
  s.clock = replay->manualClock();
  s.random = &replay->random();
  s.audio = &replay->audio();
  // The script launches the game through this call instead of the test doing it beforehand, so the
  // starting save can be put in place first.
  s.launch = [&replay] { replay->launch(); };
  std::ostringstream out, err;
  ASSERT_EQ(engine::script::runScript(*script, "session.scn", scratch_.string(), s, out, err),
            engine::script::kAllPassed)
      << err.str();
  // Compares the whole store, keys, values and their types, not just the keys the day changed.
  EXPECT_EQ(replay->store().snapshot(), played) << text.str();
}

TEST(StoreSetLines, EveryValueReadsBackAsItsTypeOrIsLeftOutWithAReason) {
  struct Case {
    std::string key;
    engine::StoredValue value;
    std::string line;
  };
  // 1e21 has to be written out in digits without an exponent. The last text is as long as a whole
  // line may be, so with the words before it the line would be too long.
  for (const Case& c :
       {Case{"kcoin", 12, "store set kcoin int 12"}, Case{"on", true, "store set on bool true"},
        Case{"d", 0.1, "store set d double 0.1"},
        Case{"big", 1e21, "store set big double 1000000000000000000000"},
        Case{"s", std::string("say \"hi\""), "store set s string \"say \\\"hi\\\"\""},
        Case{"my key", std::string(""), "store set \"my key\" string \"\""},
        Case{"two", std::string("a\nb"), "# two holds a text with a line break and is left out"},
        Case{"huge", std::string(engine::script::kMaxLineBytes, 'x'),
             "# huge holds a text too long for one line and is left out"}}) {
    EXPECT_EQ(engine::script::storeSetLine(c.key, c.value), c.line);
    // A value that is left out gives a comment line, which holds no command to read back.
    if (c.line[0] == '#') continue;
    auto parsed = engine::script::parseScript(c.line + "\n");
    auto* script = std::get_if<engine::script::Script>(&parsed);
    ASSERT_NE(script, nullptr) << c.line;
    auto set = std::get<engine::script::StoreSet>(script->lines.at(0).command);
    EXPECT_EQ(set.key, c.key);
  }
}

}  // namespace
