/*
 * Runs scenario script commands against a game and reports how its checks went. A script comes
 * either parsed, from runScript, or from disk, through runScriptFile, which reads the file twice.
 * Both hand lines to a Runner, which visits the command in each line and calls the execute
 * overload for its type. Input commands act through the stage, while checks look up nodes, stored
 * values or sounds and go through check or fail, which share the two counters. Node lookups go
 * through matchAll and matchOne, which the session recorder relies on too, so a change in their
 * order changes what recorded selectors mean.
 */
#include "engine/script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/core/stage.h"
#include "engine/gfx/screenshot.h"
#include "engine/script/node_inspect.h"
#include "engine/script/script_file.h"
#include "engine/store/store.h"

namespace engine::script {
namespace {

constexpr const char* kDash = " \xE2\x80\x94 ";  // the em dash between a line and what was found

// Appends the node before its children, so a parent comes ahead of all that it holds and a later
// sibling's whole subtree follows an earlier one's. matchOne counts on this order to find the
// front-most match.
void collectDrawingOrder(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (const auto& child : node.children()) collectDrawingOrder(*child, out);
}

// The walk starts at the parent, so a node does not lie under itself, and an ancestor at any
// height counts.
bool liesUnder(const Node& node, const std::string& name) {
  for (const Node* p = node.parent(); p; p = p->parent())
    if (p->name() == name) return true;
  return false;
}

// Every condition the selector gives must hold, and one that is not given passes, so an empty
// selector matches each node. The index is not looked at here; matchOne applies it to the finished
// list.
bool matches(const Node& node, const Selector& s) {
  if (s.name && node.name() != *s.name) return false;
  if (s.tag && node.tag() != *s.tag) return false;
  if (s.textEquals || s.textContains) {
    auto text = shownText(node);
    // A node that shows no text fails a text condition, even one that asks for an empty text.
    if (!text) return false;
    if (s.textEquals && *text != *s.textEquals) return false;
    if (s.textContains && text->find(*s.textContains) == std::string::npos) return false;
  }
  return !s.under || liesUnder(node, *s.under);
}

// Texts are ordered character by character, not by numeric value: as texts "10" is less than "9",
// as numbers it is not.
template <class T>
bool compareValues(const T& found, Compare op, const T& wanted) {
  switch (op) {
    case Compare::Equal:
      return found == wanted;
    case Compare::NotEqual:
      return found != wanted;
    case Compare::Less:
      return found < wanted;
    case Compare::LessEqual:
      return found <= wanted;
    case Compare::Greater:
      return found > wanted;
    case Compare::GreaterEqual:
      return found >= wanted;
    case Compare::Contains:
      return false;
  }
  return false;
}

std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}

// Ten significant digits hide rounding noise: 0.30000000000000004 prints as 0.3. Checks compare
// the full value, so a failed equality can show the very number the script wanted.
std::string formatNumber(double v) {
  std::ostringstream out;
  out << std::setprecision(10) << v;
  return out.str();
}

// The anchor is a fraction of the content size, turned into a local point before the world
// transform: an anchor of (0.5, 0.5) in a 200 by 100 node gives (100, 50). Dumps and position
// checks share this, so a dumped position can be copied into a check.
Vec2 anchorOnScreen(const Node& node) {
  Size size = node.contentSize();
  return node.toWorld({node.anchor().x * size.width, node.anchor().y * size.height});
}

// State of one run: the services, the counters and the last touch point. An action whose service
// is null is skipped without a failure, so a partly equipped host can run the same script, but a
// check never passes for want of a store.
class Runner {
 public:
  Runner(ScriptServices services, std::string name, std::string folder, std::ostream& out, std::ostream& err)
      : s_(std::move(services)), name_(std::move(name)), folder_(std::move(folder)), out_(out), err_(err) {}

  int run(const Script& script) {
    for (const auto& line : script.lines) runLine(line);
    return finish();
  }
  void runLine(const Line& line) {
    // Only a pointer is kept, so the line must stay alive until its command has finished. fail
    // reads it for the line number and text, and so must not be called before the first runLine.
    line_ = &line;
    // Overload resolution picks the execute for the command's type, so a new command type in the
    // variant needs its own overload before this compiles.
    std::visit([this](const auto& command) { execute(command); }, line.command);
  }
  // The summary line, and the exit status.
  int finish() {
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    // A script without any checks, and without failed actions, ends with "0 passed, 0 failed" and
    // counts as passed.
    return failed_ == 0 ? kAllPassed : kSomeFailed;
  }

 private:
  void fail(const std::string& found) {
    ++failed_;
    err_ << "FAIL " << name_ << ":" << line_->number << ": " << line_->text << kDash << found << "\n";
  }
  void check(bool ok, const std::string& found) {
    if (ok)
      ++passed_;
    else
      fail(found);
  }
  Node* scene() const { return s_.stage ? s_.stage->runningScene() : nullptr; }
  // Reports the failure itself, so callers just return on null and must not call fail again, or
  // one line would count twice. Finding a node adds nothing to the passed count, since that
  // belongs to the check that follows.
  Node* pick(const Selector& sel) {
    Node* root = scene();
    Node* node = root ? matchOne(*root, sel) : nullptr;
    if (!node) fail(root ? "no node matches " + sel.source : "no scene is running");
    return node;
  }
  // Each input command ends with this, so that its input is delivered before the next command or
  // check runs, without the script having to wait.
  void settleInput() {
    if (s_.stage) s_.stage->deliverInput();
  }

  void execute(const Seed& c) {
    if (s_.random) s_.random->seed(c.value);
  }
  void execute(const ClockSet& c) {
    if (!s_.clock) return;
    // Seconds win when they are given; otherwise the local text is split into its fields and the
    // clock converts them.
    if (c.seconds) {
      s_.clock->set(*c.seconds);
      return;
    }
    LocalTime t;
    std::sscanf(c.local.c_str(), "%d-%d-%dT%d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                &t.second);
    s_.clock->set(s_.clock->fromLocal(t));
  }
  void execute(const ClockAdvance& c) {
    if (s_.clock) s_.clock->advance(c.seconds);
  }
  void execute(const Zone& c) {
    if (s_.clock) s_.clock->setZone(c.zone);
  }
  void execute(const DeviceLanguage& c) {
    if (s_.device) s_.device->setLanguage(c.code);
  }
  void execute(const Screen& c) {
    if (s_.setScreen) s_.setScreen(c.width, c.height);
  }
  void execute(const StoreSet& c) {
    if (!s_.store) return;
    switch (c.value.kind) {
      case StoredKind::Integer:
        s_.store->setInt(c.key, static_cast<std::int32_t>(c.value.integer));
        break;
      case StoredKind::Double:
        s_.store->setDouble(c.key, c.value.number);
        break;
      case StoredKind::Boolean:
        s_.store->setBool(c.key, c.value.boolean);
        break;
      case StoredKind::String:
        s_.store->setString(c.key, c.value.text);
        break;
    }
  }
  void execute(const StoreRemove& c) {
    if (s_.store) s_.store->remove(c.key);
  }
  void execute(const Launch&) {
    if (s_.launch) s_.launch();
  }
  void execute(const Wait& c) {
    if (!s_.stage) return;
    // The wait is rounded to whole ticks because the stage cannot run part of one: a wait worth
    // 2.4 ticks runs 2, and one worth 2.5 runs 3.
    auto ticks = static_cast<long>(std::llround(c.seconds / Stage::kTickSeconds));
    for (long i = 0; i < ticks; ++i) {
      s_.stage->tick();
      // The clock moves along with every tick rather than once at the end, so game code that reads
      // it during a long wait sees time pass evenly.
      if (s_.clock) s_.clock->advance(Stage::kTickSeconds);
    }
  }
  void execute(const Tap& c) {
    if (Node* node = pick(c.target)) tapAt(node->worldBox().center());
  }
  void execute(const TapAt& c) { tapAt({c.x, c.y}); }
  // Press and release are delivered separately, with no tick between them. held_ is left alone, so
  // a tap does not move the point where a later `up` lifts.
  void tapAt(Vec2 at) {
    if (!s_.stage) return;
    s_.stage->touchDown(at);
    settleInput();
    s_.stage->touchUp(at);
    settleInput();
  }
  void execute(const Down& c) {
    if (Node* node = pick(c.target)) downAt(node->worldBox().center());
  }
  void execute(const DownAt& c) { downAt({c.x, c.y}); }
  void downAt(Vec2 at) {
    if (!s_.stage) return;
    // Remembered because `up` carries no position: it lifts at the point of the last `down` or
    // `move-to`.
    held_ = at;
    s_.stage->touchDown(at);
    settleInput();
  }
  void execute(const MoveTo& c) {
    if (!s_.stage) return;
    held_ = {c.x, c.y};
    s_.stage->touchMove(held_);
    settleInput();
  }
  void execute(const Up&) {
    if (!s_.stage) return;
    s_.stage->touchUp(held_);
    settleInput();
  }
  void execute(const KeyBack&) {
    if (!s_.stage) return;
    s_.stage->keyReleased(Key::Back);
    settleInput();
  }
  void execute(const KeyPress& c) {
    // Both halves are delivered within the same tick; a script that needs the key held over time
    // uses the separate down and up commands with a wait between.
    pressKey(c.name, true);
    pressKey(c.name, false);
  }
  void execute(const KeyDown& c) { pressKey(c.name, true); }
  void execute(const KeyUp& c) { pressKey(c.name, false); }
  void pressKey(const std::string& name, bool pressed) {
    if (!s_.stage) return;
    s_.stage->keyboard(KeyEvent{name, pressed});
    settleInput();
  }
  void execute(const PadPress& c) {
    pressPad(c.button, true);
    pressPad(c.button, false);
  }
  void execute(const PadDown& c) { pressPad(c.button, true); }
  void execute(const PadUp& c) { pressPad(c.button, false); }
  void pressPad(const std::string& button, bool pressed) {
    if (!s_.stage) return;
    s_.stage->pad(PadEvent{PadEvent::Kind::Button, button, pressed, 0});
    settleInput();
  }
  void execute(const PadAxis& c) {
    if (!s_.stage) return;
    s_.stage->pad(PadEvent{PadEvent::Kind::Axis, c.axis, true, c.value});
    settleInput();
  }
  void execute(const Wheel& c) {
    if (!s_.stage) return;
    // The stage counts wheel lines towards the top, the script notches towards the bottom.
    if (Node* node = pick(c.target)) s_.stage->wheel(node->worldBox().center(), -c.notches);
    settleInput();
  }
  void execute(const Screenshot& c) {
    if (!s_.stage) return;
    std::filesystem::path file(c.file);
    // A relative name is taken from the script's base folder, not the working directory; an
    // absolute one is used as it stands.
    if (file.is_relative()) file = std::filesystem::path(folder_) / file;
    std::string error;
    if (!saveScreenshot(*s_.stage, file.string(), Size{960, 640}, error))
      fail("cannot write screenshot: " + error);
  }
  void execute(const Strip& c) {
    if (!s_.stage) return;
    std::vector<SurfacePtr> frames;
    std::string error;
    for (int i = 0; i < c.frames; ++i) {
      // The wait comes before every frame but the first, so 3 frames at 0.5 seconds show the game
      // at 0, 0.5 and 1 second, and the game has moved on by 1 second, not 1.5.
      if (i > 0) execute(Wait{c.seconds});
      SurfacePtr frame = renderStage(*s_.stage, kStripFrameSize, error);
      if (!frame) return fail("cannot make the strip: " + error);
      frames.push_back(std::move(frame));
    }
    std::filesystem::path file(c.file);
    if (file.is_relative()) file = std::filesystem::path(folder_) / file;
    if (!saveStrip(frames, file.string(), error)) fail("cannot write the strip: " + error);
  }
  void execute(const Dump& c) {
    Node* root = scene();
    if (!root) {
      out_ << "(no scene)\n";
      return;
    }
    // With a selector that matches nothing, pick has already counted a failure, and nothing is
    // dumped.
    Node* from = c.root ? pick(*c.root) : root;
    if (from) dump(*from, 0);
  }
  void dump(const Node& node, int depth) {
    Vec2 at = anchorOnScreen(node);
    out_ << std::string(depth * 2, ' ') << node.kind() << " name=" << inQuotes(node.name())
         << " tag=" << node.tag() << " pos=(" << formatNumber(at.x) << ", " << formatNumber(at.y) << ") "
         << (node.isShownOnScreen() ? "visible" : "hidden");
    if (auto text = shownText(node)) out_ << " text=" << inQuotes(*text);
    if (s_.stage && s_.stage->focusedNode().get() == &node) out_ << " focused";
    out_ << "\n";
    for (const auto& child : node.children()) dump(*child, depth + 1);
  }
  void execute(const Echo& c) { out_ << c.text << "\n"; }

  void execute(const ExpectStore& c) {
    if (!s_.store) return fail("no store");
    const Literal& v = c.value;
    switch (v.kind) {
      case StoredKind::Integer: {
        // Compared in 64 bits, so a wanted number beyond the 32-bit range is just unequal:
        // 4294967296 does not wrap round to match a stored 0.
        std::int64_t found = s_.store->getInt(c.key, 0);
        return check(compareValues<std::int64_t>(found, c.op, v.integer), std::to_string(found));
      }
      case StoredKind::Double: {
        double found = s_.store->getDouble(c.key, 0.0);
        return check(compareValues(found, c.op, v.number), formatNumber(found));
      }
      case StoredKind::Boolean: {
        bool found = s_.store->getBool(c.key, false);
        return check(compareValues(found, c.op, v.boolean), found ? "true" : "false");
      }
      case StoredKind::String: {
        std::string found = s_.store->getString(c.key, "");
        return check(compareValues(found, c.op, v.text), inQuotes(found));
      }
    }
  }
  void execute(const ExpectStoreAbsent& c) {
    if (!s_.store) return fail("no store");
    check(!s_.store->contains(c.key), "the key is stored");
  }
  void execute(const ExpectPosition& c) {
    Node* node = pick(c.target);
    if (!node) return;
    Vec2 at = anchorOnScreen(*node);
    // Each axis is held to the tolerance on its own, and the limit itself still passes: with a
    // tolerance of 2, a node at (102, 98) matches (100, 100).
    bool ok = std::fabs(at.x - c.x) <= c.tolerance && std::fabs(at.y - c.y) <= c.tolerance;
    check(ok, "at (" + formatNumber(at.x) + ", " + formatNumber(at.y) + ")");
  }
  void execute(const ExpectScene& c) {
    auto* running = s_.stage ? s_.stage->runningScene() : nullptr;
    std::string found = running ? running->sceneName() : "(none)";
    // Without a running scene this fails even if the script asks for a scene named "(none)".
    check(running && found == c.name, "the running scene is " + found);
  }
  void execute(const ExpectNode& c) {
    Node* root = scene();
    // Uses matchOne and not pick, because pick would count a failure where Absent wants nothing to
    // be found. With no scene running, Absent passes. An index counts too: "#3" is absent when
    // only two nodes match.
    Node* node = root ? matchOne(*root, c.target) : nullptr;
    switch (c.state) {
      case NodeState::Exists:
        return check(node != nullptr, "no node matches");
      case NodeState::Absent:
        return check(node == nullptr, "a node matches");
      default:
        break;
    }
    if (!node) return fail("no node matches " + c.target.source);
    switch (c.state) {
      case NodeState::Visible:
        return check(node->isShownOnScreen(), "hidden");
      case NodeState::Hidden:
        return check(!node->isShownOnScreen(), "visible");
      case NodeState::Enabled:
        return check(isEnabled(*node), "disabled");
      case NodeState::Disabled:
        return check(!isEnabled(*node), "enabled");
      default:
        return;
    }
  }
  void execute(const ExpectCount& c) {
    Node* root = scene();
    // With no scene the count is 0, so a check for zero matches passes. matchAll ignores an index
    // in the selector, so the count covers all matches.
    long found = root ? static_cast<long>(matchAll(*root, c.target).size()) : 0;
    check(compareValues(found, c.op, c.count), std::to_string(found) + " match");
  }
  void execute(const ExpectText& c) {
    Node* node = pick(c.target);
    if (!node) return;
    auto text = shownText(*node);
    if (!text) return fail("the node is not a label");
    // The substring test is made here because compareValues answers false for Contains.
    bool ok = c.op == Compare::Contains ? text->find(c.value) != std::string::npos
                                        : compareValues(*text, c.op, c.value);
    check(ok, inQuotes(*text));
  }
  void execute(const ExpectFocus& c) {
    Node* node = pick(c.target);
    if (!node) return;
    NodePtr focused = s_.stage ? s_.stage->focusedNode() : nullptr;
    std::string found = "the focus is on nothing";
    if (focused) {
      found = "the focus is on a " + std::string(focused->kind()) + " named " + inQuotes(focused->name()) +
              " with tag " + std::to_string(focused->tag());
    }
    // node is not null at this point, so an empty focus cannot pass as equal to it.
    check(focused.get() == node, found);
  }
  void execute(const ExpectPlayed& c) {
    checkAsked(s_.audio ? s_.audio->takePlayed() : std::vector<std::string>{}, c.sound, "played");
  }
  void execute(const ExpectOpened& c) {
    checkAsked(s_.takeOpenedLinks ? s_.takeOpenedLinks() : std::vector<std::string>{}, c.address, "opened");
  }
  // Whether `wanted` is among what the game asked for since the last such check, naming all of it.
  void checkAsked(const std::vector<std::string>& asked, const std::string& wanted, const std::string& verb) {
    std::string all;
    for (const auto& a : asked) all += (all.empty() ? "" : ", ") + a;
    // Repeats do not matter, one occurrence is enough. After "a" and "b" were played, a check for
    // "c" fails with "played a, b".
    check(std::find(asked.begin(), asked.end(), wanted) != asked.end(),
          all.empty() ? "nothing was " + verb : verb + " " + all);
  }

  ScriptServices s_;
  std::string name_;
  std::string folder_;
  std::ostream& out_;
  std::ostream& err_;
  const Line* line_ = nullptr;
  int passed_ = 0;
  int failed_ = 0;
  Vec2 held_;
};

}  // namespace

std::vector<Node*> matchAll(Node& root, const Selector& selector) {
  std::vector<Node*> all, found;
  collectDrawingOrder(root, all);
  for (Node* n : all)
    if (matches(*n, selector)) found.push_back(n);
  return found;
}

Node* matchOne(Node& root, const Selector& selector) {
  auto found = matchAll(root, selector);
  if (found.empty()) return nullptr;
  // Without an index the last match wins, being drawn on top, much as a player would see it.
  if (!selector.index) return found.back();
  auto k = static_cast<std::size_t>(*selector.index);
  // The index counts from 1 and must not be lower: with three matches, 3 gives the last and 4
  // gives null.
  return k <= found.size() ? found[k - 1] : nullptr;
}

int runScript(const Script& script, const std::string& displayName, const std::string& baseFolder,
              ScriptServices services, std::ostream& out, std::ostream& err) {
  return Runner(std::move(services), displayName, baseFolder, out, err).run(script);
}

int runScriptFile(const std::string& path, ScriptServices services, std::ostream& out, std::ostream& err) {
  ScriptFile file;
  std::string why;
  if (!file.open(path, why)) {
    err << "ERROR " << path << ":0: " << why << "\n";
    return kUnreadable;
  }
  // Read through once before anything runs, so that a line that cannot be read runs nothing.
  Line line;
  ParseError error;
  ScriptFile::Next next;
  while ((next = file.next(line, error)) == ScriptFile::Next::Line) {
  }
  // The first reading has used up the file, so it is opened again to start from the top. This
  // happens only after a clean End; otherwise error still holds the line that could not be read.
  if (next == ScriptFile::Next::End && !file.open(path, why)) {
    error = {0, "", why};
    next = ScriptFile::Next::Unreadable;
  }
  if (next == ScriptFile::Next::Unreadable) {
    err << "ERROR " << path << ":" << error.line << ": " << error.text << kDash << error.reason << "\n";
    return kUnreadable;
  }
  // Screenshots and strips with relative names land beside the script.
  std::string folder = std::filesystem::path(path).parent_path().string();
  Runner runner(std::move(services), path, folder, out, err);
  while ((next = file.next(line, error)) == ScriptFile::Next::Line) runner.runLine(line);
  // Changed between the two readings: what ran stands, and the rest is not run.
  if (next == ScriptFile::Next::Unreadable)
    err << "ERROR " << path << ":" << error.line << ": " << error.text << kDash << error.reason << "\n";
  return runner.finish();
}

}  // namespace engine::script
