#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/script/script_runner.h"
#include "engine/store/store.h"

using namespace engine;
using namespace engine::script;

namespace {

struct UnreadableLine {
  const char* line;
  const char* why;  // a part of the reason given
};

class ScriptGrammarErrors : public ::testing::TestWithParam<UnreadableLine> {};

TEST_P(ScriptGrammarErrors, AreReportedWithTheirLineAndReason) {
  std::string text = std::string("# comment\n\nlaunch\n") + GetParam().line + "\nwait 1\n";
  auto parsed = parseScript(text);
  auto* error = std::get_if<ParseError>(&parsed);
  ASSERT_NE(error, nullptr) << GetParam().line;
  EXPECT_EQ(error->line, 4);
  EXPECT_EQ(error->text, GetParam().line);
  EXPECT_NE(error->reason.find(GetParam().why), std::string::npos) << error->reason;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptGrammarErrors,
    ::testing::Values(UnreadableLine{"jump 3", "unknown command"}, UnreadableLine{"wait soon", "bad number"},
                      UnreadableLine{"wait -1", "zero or more"}, UnreadableLine{"seed -4", "out of range"},
                      UnreadableLine{"tap foo", "bad selector"}, UnreadableLine{"tap tag=x", "whole number"},
                      UnreadableLine{"tap #0", "counts from 1"}, UnreadableLine{"tap #2 name=a", "last"},
                      UnreadableLine{"tap", "missing selector"}, UnreadableLine{"tap-at 1", "missing Y"},
                      UnreadableLine{"store set k float 1", "unknown type"},
                      UnreadableLine{"store set k int 1.5", "bad number"},
                      UnreadableLine{"store set k int 3000000000", "32-bit"},
                      UnreadableLine{"store set k bool yes", "true or false"},
                      UnreadableLine{"store clear", "unknown store command"},
                      UnreadableLine{"clock yesterday", "bad time"}, UnreadableLine{"key home", "unknown key"},
                      UnreadableLine{"expect store k ~ 1", "bad comparison"},
                      UnreadableLine{"expect store k == maybe", "bad value"},
                      UnreadableLine{"expect text name=a < \"x\"", "bad comparison"},
                      UnreadableLine{"expect node name=a shiny", "unknown state"},
                      UnreadableLine{"expect colour name=a red", "unknown check"},
                      UnreadableLine{"echo \"unterminated", "unterminated quote"},
                      UnreadableLine{"launch now", "unexpected"}, UnreadableLine{"screen 0 10", "out of range"}));

TEST(ScriptWords, QuotesGroupAndEscape) {
  std::string error;
  auto words = splitWords(R"(store set "my key" string "say \"hi\" \\ ok" name="a b")", error);
  ASSERT_TRUE(words);
  ASSERT_EQ(words->size(), 6u);
  EXPECT_EQ((*words)[2].text, "my key");
  EXPECT_EQ((*words)[4].text, R"(say "hi" \ ok)");
  EXPECT_TRUE((*words)[4].quoted);
  EXPECT_EQ((*words)[5].text, "name=a b");
}

TEST(ScriptValues, TheFormOfAValueSaysItsType) {
  auto parsed = parseScript("expect store a == 3\nexpect store b == 3.0\nexpect store c == true\nexpect store d == \"3\"\n");
  auto& script = std::get<Script>(parsed);
  ASSERT_EQ(script.lines.size(), 4u);
  StoredKind kinds[] = {StoredKind::Integer, StoredKind::Double, StoredKind::Boolean, StoredKind::String};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(std::get<ExpectStore>(script.lines[i].command).value.kind, kinds[i]) << i;
}

// A tiny game for the runner: a scene with two tappable squares that count taps in the store.
struct RunnerFixture : ::testing::Test {
  Stage stage;
  std::unique_ptr<Store> store = Store::inMemory();
  ManualClock clock{0};
  FixedDevice device;
  Random random{1};
  std::unique_ptr<Audio> audio = makeNullAudio();
  std::ostringstream out;

  void SetUp() override {
    Context c;
    c.stage = &stage;
    c.store = store.get();
    c.clock = &clock;
    c.random = &random;
    c.audio = audio.get();
    c.device = &device;
    Context::install(c);
  }
  void TearDown() override { Context::install({}); }

  NodePtr square(const char* name, int tag, Vec2 at) {
    auto n = make<Node>();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize({40, 40});
    n->setAnchor(0.5f, 0.5f);
    n->setPosition(at);
    n->setTouchListener({[n = n.get()](const Touch& t) { return n->hitTest(t.location); }, nullptr,
                         [this, name](const Touch&) { store->setInt(name, store->getInt(name) + 1); }, nullptr});
    return n;
  }
  ScriptServices services() {
    ScriptServices s;
    s.stage = &stage;
    s.store = store.get();
    s.clock = &clock;
    s.device = &device;
    s.random = &random;
    s.audio = audio.get();
    s.launch = [this] {
      auto scene = make<Scene>("title");
      scene->addChild(square("left", 1, {100, 100}));
      scene->addChild(square("right", 2, {300, 100}));
      scene->addChild(square("right", 3, {300, 200}));
      stage.runScene(scene);
    };
    return s;
  }
  int run(const std::string& text) {
    auto parsed = parseScript(text);
    return runScript(std::get<Script>(parsed), "t.scn", ".", services(), out);
  }
};

TEST_F(RunnerFixture, PassingScriptEndsWithTheSummaryAndStatusZero) {
  int status = run(
      "store set kcoin int 5\n"
      "launch\n"
      "expect scene title\n"
      "tap name=left\n"
      "tap name=right #1\n"
      "tap-at 300 200\n"
      "expect store left == 1\n"
      "expect store right == 2\n"
      "expect store kcoin >= 5\n"
      "expect store missing == 0\n"
      "expect store missing absent\n"
      "expect count name=right == 2\n"
      "expect position tag=2 300 100\n"
      "expect node tag=3 visible\n");
  EXPECT_EQ(status, kAllPassed) << out.str();
  EXPECT_EQ(out.str(), "9 passed, 0 failed\n");
}

TEST_F(RunnerFixture, FailuresAreReportedAndTheScriptGoesOn) {
  int status = run("launch\nexpect store kcoin == 7\ntap name=nothing\nexpect scene dungeon\necho done\n");
  EXPECT_EQ(status, kSomeFailed);
  EXPECT_EQ(out.str(),
            "FAIL t.scn:2: expect store kcoin == 7 \xE2\x80\x94 0\n"
            "FAIL t.scn:3: tap name=nothing \xE2\x80\x94 no node matches name=nothing\n"
            "FAIL t.scn:4: expect scene dungeon \xE2\x80\x94 the running scene is title\n"
            "done\n"
            "0 passed, 3 failed\n");
}

TEST_F(RunnerFixture, WaitRunsGameTimeAndMovesTheClock) {
  run("clock 1000\nlaunch\nwait 2.5\n");
  EXPECT_EQ(stage.tickCount(), 150u);
  EXPECT_EQ(clock.now(), 1002);
}

TEST_F(RunnerFixture, ClockTakesLocalTimesInItsZone) {
  run("zone Asia/Tokyo\nclock 2026-01-01T09:00:00\nclock +60\n");
  EXPECT_EQ(clock.now(), 1767225600 + 60);
}

TEST_F(RunnerFixture, DragBetweenDownAndUpReachesTheHeldNode) {
  int status = run("launch\ndown name=left\nmove-to 110 110\nup\nexpect store left == 1\n");
  EXPECT_EQ(status, kAllPassed) << out.str();
}

TEST(ScriptFiles, AnUnopenableScriptIsStatusTwo) {
  std::ostringstream out;
  EXPECT_EQ(runScriptFile("no/such/script.scn", {}, out), kUnreadable);
  EXPECT_NE(out.str().find("ERROR"), std::string::npos);
}

}  // namespace
