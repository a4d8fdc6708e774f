/*
 * Tests the script language from text to effect: parsing and its error reports, running commands
 * against a small scene, and reading script files from disk. Most runner tests go through
 * RunnerFixture, which hands the runner a stage, store, clock and other services, and builds its
 * scene only when the script reaches "launch". Results are then read from the exit status, from
 * the out and err streams, and from the state left in the stage, store or clock. The file tests
 * work in temporary folders named after the process id, so that parallel runs do not collide.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/gfx/screenshot.h"
#include "engine/script/script_file.h"
#include "engine/script/script_runner.h"
#include "engine/store/store.h"
#include "engine/ui/scroll_view.h"

using namespace engine;
using namespace engine::script;

namespace {

struct UnreadableLine {
  const char* line;
  const char* why;  // a part of the reason given
};

class ScriptGrammarErrors : public ::testing::TestWithParam<UnreadableLine> {};

// The bad line is put fourth, after a comment, a blank line and a valid command, so the expected
// line number 4 also proves that comments and blank lines are counted. The valid line after it
// must not change which error is reported.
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
    ::testing::Values(
        UnreadableLine{"jump 3", "unknown command"}, UnreadableLine{"wait soon", "bad number"},
        UnreadableLine{"wait -1", "zero or more"}, UnreadableLine{"seed -4", "out of range"},
        UnreadableLine{"tap foo", "bad selector"}, UnreadableLine{"tap tag=x", "whole number"},
        UnreadableLine{"tap #0", "counts from 1"}, UnreadableLine{"tap #2 name=a", "last"},
        UnreadableLine{"tap", "missing selector"}, UnreadableLine{"tap-at 1", "missing Y"},
        UnreadableLine{"store set k float 1", "unknown type"},
        UnreadableLine{"store set k int 1.5", "bad number"},
        UnreadableLine{"store set k int 3000000000", "32-bit"},
        UnreadableLine{"store set k bool yes", "true or false"},
        UnreadableLine{"store clear", "unknown store command"}, UnreadableLine{"clock yesterday", "bad time"},
        UnreadableLine{"key home", "unknown key"}, UnreadableLine{"key-down back", "unknown key"},
        UnreadableLine{"key F11", "unknown key"}, UnreadableLine{"key f13", "unknown key"},
        UnreadableLine{"key-up", "missing key"}, UnreadableLine{"wheel 3", "bad selector"},
        UnreadableLine{"pad select", "unknown pad button"}, UnreadableLine{"pad-down", "missing button"},
        UnreadableLine{"pad-axis rightx 0.5", "unknown pad axis"},
        UnreadableLine{"pad-axis leftx 1.5", "from -1 to 1"},
        UnreadableLine{"pad-axis lefty", "missing VALUE"}, UnreadableLine{"wheel name=a", "missing DY"},
        UnreadableLine{"wheel name=a up", "bad number"}, UnreadableLine{"wait 1.2.3", "bad number"},
        UnreadableLine{"wait .", "bad number"}, UnreadableLine{"clock 2026-1-01T09:00:00", "bad time"},
        UnreadableLine{"expect store k ~ 1", "bad comparison"},
        UnreadableLine{"expect store k == maybe", "bad value"},
        UnreadableLine{"expect text name=a < \"x\"", "bad comparison"},
        UnreadableLine{"expect node name=a shiny", "unknown state"},
        UnreadableLine{"expect colour name=a red", "unknown check"},
        UnreadableLine{"echo \"unterminated", "unterminated quote"},
        UnreadableLine{"launch now", "unexpected"}, UnreadableLine{"screen 0 10", "out of range"},
        UnreadableLine{"strip a.png 0 0.1", "1 to 12 frames"},
        UnreadableLine{"strip a.png 13 0.1", "1 to 12"}, UnreadableLine{"strip a.png 3 -1", "zero or more"},
        UnreadableLine{"strip a.png 3", "missing seconds"}));

TEST(ScriptWords, QuotesGroupAndEscape) {
  std::string error;
  auto words = splitWords(R"(store set "my key" string "say \"hi\" \\ ok" name="a b")", error);
  ASSERT_TRUE(words);
  ASSERT_EQ(words->size(), 6u);
  EXPECT_EQ((*words)[2].text, "my key");
  EXPECT_EQ((*words)[4].text, R"(say "hi" \ ok)");
  // The quoted flag outlives the removal of the quotes; it lets a later step tell the text "3"
  // from the number 3.
  EXPECT_TRUE((*words)[4].quoted);
  EXPECT_EQ((*words)[5].text, "name=a b");
}

TEST(ScriptValues, TheFormOfAValueSaysItsType) {
  auto parsed = parseScript(
      "expect store a == 3\nexpect store b == 3.0\nexpect store c == true\nexpect store d == \"3\"\n");
  auto& script = std::get<Script>(parsed);
  ASSERT_EQ(script.lines.size(), 4u);
  // In the order of the script lines: 3 is an integer, 3.0 a double, true a boolean and "3" a
  // string.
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
  std::ostringstream err;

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
  // The installed context holds raw pointers to the fixture's members, so it is emptied before
  // they are destroyed.
  void TearDown() override { Context::install({}); }

  NodePtr square(const char* name, int tag, Vec2 at) {
    auto n = make<Node>();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize({40, 40});
    n->setAnchor(0.5f, 0.5f);
    n->setPosition(at);
    // The first callback claims a touch that hits the square, and the third adds one to the store
    // value named after the square. The node holds this listener itself, so it captures a raw
    // pointer to the node and not an owning one. The name is captured as a bare pointer too and
    // must outlive the node, as the string literals passed below do.
    n->setTouchListener({[n = n.get()](const Touch& t) { return n->hitTest(t.location); }, nullptr,
                         [this, name](const Touch&) { store->setInt(name, store->getInt(name) + 1); },
                         nullptr});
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
    // Runs when the script says "launch", not when the services are put together, so store values
    // set earlier in the script are in place before the scene exists.
    s.launch = [this] {
      auto scene = make<Scene>("title");
      scene->addChild(square("left", 1, {100, 100}));
      // Two squares share the name "right" so that selectors can be tested for several matches;
      // their tags differ. They are 40 wide and centred on their positions, so the lower one
      // covers 280 to 320 across and 180 to 220 down, and a tap at 300, 200 hits that one alone.
      scene->addChild(square("right", 2, {300, 100}));
      scene->addChild(square("right", 3, {300, 200}));
      stage.runScene(scene);
    };
    return s;
  }
  // The text must parse: std::get throws on a ParseError. The name "t.scn" is what failure lines
  // show, and out and err go on collecting if a test runs more than one script.
  int run(const std::string& text) {
    auto parsed = parseScript(text);
    return runScript(std::get<Script>(parsed), "t.scn", ".", services(), out, err);
  }
};

TEST_F(RunnerFixture, PassingScriptEndsWithTheSummaryAndStatusZero) {
  int status =
      run("store set kcoin int 5\n"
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
  // Only the nine expect lines are counted; launch, the taps and store set add nothing when they
  // succeed. "right" reaches 2 from one tap by name and one by position. A missing key passes both
  // as equal to 0 and as absent.
  EXPECT_EQ(out.str(), "9 passed, 0 failed\n");
}

TEST_F(RunnerFixture, FailuresAreReportedAndTheScriptGoesOn) {
  // The failed tap counts as a failure just like the two failed expectations, and the echo after
  // them still runs. The unset kcoin is reported as 0.
  int status = run("launch\nexpect store kcoin == 7\ntap name=nothing\nexpect scene dungeon\necho done\n");
  EXPECT_EQ(status, kSomeFailed);
  // The escaped bytes are a dash in UTF-8. Each failure names the script, the line and the command
  // as written, then what was found instead.
  EXPECT_EQ(err.str(),
            "FAIL t.scn:2: expect store kcoin == 7 \xE2\x80\x94 0\n"
            "FAIL t.scn:3: tap name=nothing \xE2\x80\x94 no node matches name=nothing\n"
            "FAIL t.scn:4: expect scene dungeon \xE2\x80\x94 the running scene is title\n");
  EXPECT_EQ(out.str(), "done\n0 passed, 3 failed\n");
}

TEST_F(RunnerFixture, WaitRunsGameTimeAndMovesTheClock) {
  run("clock 1000\nlaunch\nwait 2.5\n");
  // 2.5 seconds at 60 ticks each is 150. The clock shows whole seconds, so 1000 + 2.5 reads as
  // 1002.
  EXPECT_EQ(stage.tickCount(), 150u);
  EXPECT_EQ(clock.now(), 1002);
}

TEST_F(RunnerFixture, ClockTakesLocalTimesInItsZone) {
  run("zone Asia/Tokyo\nclock 2026-01-01T09:00:00\nclock +60\n");
  // Nine in the morning in Tokyo is midnight UTC, which is 1767225600; "clock +60" then moves on
  // from that time instead of setting a new one.
  EXPECT_EQ(clock.now(), 1767225600 + 60);
}

TEST_F(RunnerFixture, DragBetweenDownAndUpReachesTheHeldNode) {
  // The square spans 80 to 120 both ways, so 110, 110 is still on it when the touch is released. A
  // move between down and up must not stop the tap from counting.
  int status = run("launch\ndown name=left\nmove-to 110 110\nup\nexpect store left == 1\n");
  EXPECT_EQ(status, kAllPassed) << out.str();
}

TEST_F(RunnerFixture, KeysReachTheSceneThroughTheKeyboardListenersAndEscapeIsTheBackKey) {
  std::vector<std::string> heard;
  ScriptServices s = services();
  // Replaces the fixture's launch, as this test needs a scene with listeners and no squares. The
  // listeners write into heard by reference, so it must outlive the scene's use.
  s.launch = [this, &heard] {
    auto scene = make<Scene>("title");
    scene->setKeyboardListener(
        [&heard](const KeyEvent& k) { heard.push_back((k.pressed ? "+" : "-") + k.name); });
    scene->setKeyListener([&heard](Key) { heard.push_back("back"); });
    stage.runScene(scene);
  };
  // Returning true takes the key away before the scene hears it, which is why f11 is missing from
  // the expected list.
  stage.setKeyFilter([](const KeyEvent& k) { return k.name == "f11"; });
  auto parsed = parseScript("launch\nkey p\nkey-down space\nkey-up space\nkey f11\nkey escape\nkey back\n");
  ASSERT_EQ(runScript(std::get<Script>(parsed), "t.scn", ".", s, out, err), kAllPassed) << err.str();
  // "key" is a press and a release, while key-down and key-up give one half each. Escape arrives
  // as a single "back" through the key listener, exactly as "key back" does, and never as a press
  // or release of its own.
  EXPECT_EQ(heard, (std::vector<std::string>{"+p", "-p", "+space", "-space", "back", "back"}));
}

TEST_F(RunnerFixture, PadLinesReachThePadListenersInTheirOrder) {
  std::vector<std::string> heard;
  ScriptServices s = services();
  s.launch = [this, &heard] {
    auto scene = make<Scene>("title");
    scene->setPadListener([&heard](const PadEvent& e) {
      // std::to_string writes -0.5 as "-0.500000"; its first four characters are "-0.5".
      heard.push_back(e.kind == PadEvent::Kind::Axis ? e.name + "=" + std::to_string(e.value).substr(0, 4)
                                                     : (e.pressed ? "+" : "-") + e.name);
      return true;
    });
    stage.runScene(scene);
  };
  auto parsed =
      parseScript("launch\npad a\npad-down leftshoulder\npad-up leftshoulder\npad-axis lefty -0.5\n");
  ASSERT_EQ(runScript(std::get<Script>(parsed), "t.scn", ".", s, out, err), kAllPassed) << err.str();
  EXPECT_EQ(heard, (std::vector<std::string>{"+a", "-a", "+leftshoulder", "-leftshoulder", "lefty=-0.5"}));
}

TEST_F(RunnerFixture, TheWheelScrollsTheViewUnderTheSelectedNode) {
  // Filled in by launch. The running scene keeps the view alive, so the raw pointer still holds
  // when the offset is read after the script.
  ScrollView* view = nullptr;
  ScriptServices s = services();
  s.launch = [this, &view] {
    auto scene = make<Scene>("title");
    auto scroll = make<ScrollView>(Size{100, 100});
    scroll->setName("list");
    // 400 of content in a view 100 high leaves 300 to scroll through. A wheel of 2 should move it
    // two steps.
    scroll->setInnerSize({100, 400});
    view = scroll.get();
    scene->addChild(scroll);
    stage.runScene(scene);
  };
  auto parsed = parseScript("launch\nwheel name=list 2\n");
  ASSERT_EQ(runScript(std::get<Script>(parsed), "t.scn", ".", s, out, err), kAllPassed) << err.str();
  EXPECT_FLOAT_EQ(view->scrollOffset(), 2 * ScrollView::kWheelStep);
}

TEST_F(RunnerFixture, AScreenshotThatCannotBeWrittenWholeFailsItsStep) {
  // On Linux /dev/full opens normally but every write to it fails for lack of space, so the step
  // can fail only if the result of writing is checked, not just that of opening.
  EXPECT_EQ(run("launch\nscreenshot /dev/full\n"), kSomeFailed);
  EXPECT_NE(err.str().find("cannot write screenshot /dev/full whole"), std::string::npos) << err.str();
}

TEST_F(RunnerFixture, AStripPutsItsFramesSideBySideWithTheTimeBetweenThemPassing) {
  const auto file = std::filesystem::temp_directory_path() / ("strip-" + std::to_string(::getpid()) + ".png");
  EXPECT_EQ(run("launch\nstrip " + file.string() + " 3 0.5\n"), kAllPassed) << err.str();
  EXPECT_EQ(stage.tickCount(), 60u);  // two waits of half a second between three frames
  SDL_Surface* strip = IMG_Load(file.string().c_str());
  ASSERT_NE(strip, nullptr);
  // The frames lie in one row: three frame widths across and one frame height down.
  EXPECT_EQ(strip->w, 3 * static_cast<int>(kStripFrameSize.width));
  EXPECT_EQ(strip->h, static_cast<int>(kStripFrameSize.height));
  SDL_FreeSurface(strip);
  std::filesystem::remove(file);
}

TEST(ScriptFiles, WhatIsNotARegularFileOrHasAnOverlongLineIsRefusedWithStatusTwo) {
  auto folder = std::filesystem::temp_directory_path() / ("script-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string fifo = (folder / "pipe.scn").string();
  // A pipe with no writer would block a plain open for reading, so it has to be refused without
  // waiting on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string large = (folder / "large.scn").string();
  // The second line is two bytes over the limit, because "# " comes before kMaxLineBytes letters.
  // The echo before it is valid and must still not run, as the whole file is refused.
  std::ofstream(large) << "echo first\n# " << std::string(kMaxLineBytes, 'x') << "\nlaunch\n";
  struct Case {
    std::string path;
    const char* why;
  };
  // The last case looks for the line number and the start of the overlong line; the others look
  // for the reason of the refusal.
  for (const Case& c : {Case{"no/such/script.scn", "cannot open the script"},
                        Case{folder.string(), "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                        Case{fifo, "not a regular file"}, Case{large, ":2: # xxx"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(runScriptFile(c.path, {}, out, err), kUnreadable) << c.path;
    EXPECT_NE(err.str().find(c.why), std::string::npos) << c.path << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.path << ": nothing runs";
  }
  std::filesystem::remove_all(folder);
}

TEST(ScriptFiles, AScriptOfAnyLengthIsReadALineAtATime) {
  auto folder = std::filesystem::temp_directory_path() / ("script-long-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "long.scn").string();
  {
    // The inner block closes the file, so that everything is on disk before its size is checked.
    // 200000 lines of 30 bytes come to about 6 million, well over the 4 MiB asked for below. The
    // lines end in CR LF, as scripts written on Windows do.
    std::ofstream file(path);
    for (int i = 0; i < 200000; ++i) file << "# a recorded session is long\r\n";
    file << "echo last";  // and its last line may lack its line break
  }
  ASSERT_GT(std::filesystem::file_size(path), 4u << 20);
  std::ostringstream out, err;
  EXPECT_EQ(runScriptFile(path, {}, out, err), kAllPassed) << err.str();
  EXPECT_NE(out.str().find("last"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");
  std::filesystem::remove_all(folder);
}

TEST(ScriptNumbers, AHugeNumberIsOutOfRangeNotACrash) {
  // 26000 digits is far beyond what any number type used here can hold; each command must answer
  // with a parse error and not overflow or throw.
  std::string digits(26000, '9');
  for (const std::string& line : {"wait " + digits, "seed " + digits, "tap-at " + digits + " 1",
                                  "expect store k == " + digits, "wait 0." + digits}) {
    auto parsed = parseScript(line + "\n");
    // Digits after the point only add precision, so this value stays just under 1 and must parse.
    if (line.rfind("wait 0.", 0) == 0) {
      EXPECT_TRUE(std::holds_alternative<Script>(parsed)) << "a long fraction is still a number";
      continue;
    }
    auto* error = std::get_if<ParseError>(&parsed);
    // Shows the first 20 characters only, to keep 26000 digits out of the failure message.
    ASSERT_NE(error, nullptr) << line.substr(0, 20);
    EXPECT_NE(error->reason.find("out of range"), std::string::npos) << error->reason;
  }
}

}  // namespace
