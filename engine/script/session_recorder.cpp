/*
 * Turns live play into script lines that the runner can replay. The constructor writes the
 * starting state and `launch`, and attach then has the stage call record for each input. record
 * first lets waitUntil write the time that has passed, then writes the input itself. Everything
 * goes through line, which puts a waiting move ahead of the next text, so no code should write to
 * the stream directly. The stage must outlive the recorder, because the destructor still uses it.
 */
#include "engine/script/session_recorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/touch_router.h"
#include "engine/script/script_file.h"
#include "engine/script/script_runner.h"

namespace engine::script {
namespace {

// Shortest text that reads back as the same number, without an exponent (the grammar has none).
std::string plainNumber(double value) {
  // Fixed notation can be long: the largest double takes 309 digits and the tiniest need over 320
  // places, all of which fit in 400.
  char text[400];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// Three decimals drop the noise of widening a float: 0.1f becomes 0.10000000149 as a double and is
// written as 0.1.
std::string coordinate(float value) {
  return plainNumber(std::round(value * 1000.0) / 1000.0);
}

// Only quotes and backslashes are escaped. A line break would go through as it is, so storeSetLine
// turns such texts away first.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Twelve digits lose a little, but the runner rounds a wait to whole ticks and so gets the same
// count back for any session of ordinary length.
std::string seconds(std::uint64_t ticks) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", static_cast<double>(ticks) * Stage::kTickSeconds);
  return text;
}

}  // namespace

std::string storeSetLine(const std::string& key, const StoredValue& value) {
  // A key is quoted when it is empty or has a character that could end the word or be read as a
  // quote, an escape or a comment.
  bool plainKey = !key.empty() && key.find_first_of(" \t\r\n\"\\#") == std::string::npos;
  std::string name = plainKey ? key : quoted(key);
  if (key.find_first_of("\r\n") != std::string::npos)
    return "# the key " + quoted(key) + " has a line break and is left out";
  switch (typeOf(value)) {
    case ValueType::Integer:
      return "store set " + name + " int " + std::to_string(std::get<std::int32_t>(value));
    case ValueType::Boolean:
      return "store set " + name + " bool " + (std::get<bool>(value) ? "true" : "false");
    case ValueType::Double: {
      double number = std::get<double>(value);
      // Fixed notation has only words such as "inf" for these, not digits, so the value is noted
      // in a comment instead.
      if (!std::isfinite(number)) return "# " + name + " holds a double that is not finite and is left out";
      return "store set " + name + " double " + plainNumber(number);
    }
    case ValueType::String: {
      const auto& text = std::get<std::string>(value);
      if (text.find_first_of("\r\n") != std::string::npos)
        return "# " + name + " holds a text with a line break and is left out";
      std::string line = "store set " + name + " string " + quoted(text);
      // The whole line is measured, after escaping, since each quote or backslash in the text adds
      // a byte.
      if (line.size() > kMaxLineBytes)
        return "# " + name + " holds a text too long for one line and is left out";
      return line;
    }
  }
  return {};
}

SessionRecorder::SessionRecorder(const std::string& path, const SessionStart& start,
                                 std::function<std::int64_t()> realClock)
    : out_(path, std::ios::trunc),
      realClock_(std::move(realClock)),
      replayClock_(static_cast<double>(start.clock)) {
  if (!out_) return;
  line("# A recorded session: replay it with tamahagane --script FILE");
  line("seed " + std::to_string(start.seed));
  line("zone " + quoted(start.zone));
  line("clock " + std::to_string(start.clock));
  line("device-language " + quoted(start.language));
  line("screen " + std::to_string(start.screenWidth) + " " + std::to_string(start.screenHeight));
  // The save must be written before `launch`, so that the replayed game finds it when it starts.
  for (const auto& [key, value] : start.save) line(storeSetLine(key, value));
  line("launch");
}

SessionRecorder::~SessionRecorder() {
  if (stage_) {
    // The observer holds a pointer to this recorder, so it has to be removed before the recorder
    // is gone.
    stage_->setInputObserver(nullptr);
    finish(stage_->tickCount());
  }
}

void SessionRecorder::attach(Stage& stage) {
  stage_ = &stage;
  // Counting starts at the stage's present tick, so ticks run before attaching do not turn into a
  // wait.
  ticks_ = stage.tickCount();
  stage.setInputObserver(
      [this](const Stage::InputEvent& e, std::uint64_t ticksBefore) { record(e, ticksBefore); });
}

void SessionRecorder::waitUntil(std::uint64_t ticks) {
  if (ticks > ticks_) {
    line("wait " + seconds(ticks - ticks_));
    replayClock_ += static_cast<double>(ticks - ticks_) * Stage::kTickSeconds;
    ticks_ = ticks;
  }
  // The game stood still while the real clock went on (or ran faster than it, at a higher speed).
  if (realClock_) {
    std::int64_t real = realClock_();
    // The real clock gives whole seconds while replayClock_ has fractions, so a gap below one
    // second is normal. At 50.7 a real 51 writes nothing, but a real 60 writes "clock 60".
    if (std::fabs(static_cast<double>(real) - replayClock_) >= 1.0) {
      line("clock " + std::to_string(real));
      replayClock_ = static_cast<double>(real);
    }
  }
}

void SessionRecorder::record(const Stage::InputEvent& e, std::uint64_t ticksBefore) {
  // Hovering changes only how buttons look.
  if (finished_ || e.type == Stage::InputEvent::Type::Hover) return;
  // Must come before the event is handled: if ticks have passed, the `wait` line pushes out the
  // move of the earlier tick, which the new event could otherwise replace.
  waitUntil(ticksBefore);
  using Type = Stage::InputEvent::Type;
  switch (e.type) {
    case Type::Down:
      touch_ = e.at;
      line("down-at " + coordinate(e.at.x) + " " + coordinate(e.at.y));
      break;
    case Type::Move:
      touch_ = e.at;
      // Of the moves within one tick only the last counts: the game sees where the touch is.
      pendingMove_ = "move-to " + coordinate(e.at.x) + " " + coordinate(e.at.y);
      break;
    case Type::Up:
      // The replay lifts the touch where it last was.
      if (e.at.x != touch_.x || e.at.y != touch_.y)
        pendingMove_ = "move-to " + coordinate(e.at.x) + " " + coordinate(e.at.y);
      // line writes a waiting move first, so the replayed touch reaches its last point before it
      // is lifted.
      line("up");
      break;
    case Type::Wheel: {
      // The replay aims at a node, not a point, so the list has to be named in a way the runner
      // can find again.
      std::string target = wheelTarget(e.at);
      if (target.empty())
        line("# the wheel turned over no list");
      else
        line("wheel " + target + " " + plainNumber(-e.lines));
      break;
    }
    case Type::Back:
      line("key back");
      break;
    case Type::Hover:
      break;
    case Type::Keyboard: {
      // Alt+Enter does what F11 does; the replay has no Alt.
      std::string name = e.key.alt && e.key.name == "enter" ? "f11" : e.key.name;
      line((e.key.pressed ? "key-down " : "key-up ") + name);
      break;
    }
    case Type::Pad:
      if (e.pad.kind == PadEvent::Kind::Axis)
        line("pad-axis " + e.pad.name + " " + coordinate(e.pad.value));
      else
        line((e.pad.pressed ? "pad-down " : "pad-up ") + e.pad.name);
      break;
  }
}

// A selector for the list the wheel turns at that point: its name or tag, and which match it is.
std::string SessionRecorder::wheelTarget(Vec2 at) const {
  Node* root = stage_ ? stage_->runningScene() : nullptr;
  if (!root) return {};
  for (const auto& node : TouchRouter::claimantsAt(*root, at)) {
    // The first claimant that both takes over drags and contains the point is used.
    if (!node->takesOverDrags() || !node->hitTest(at)) continue;
    Selector selector;
    if (!node->name().empty()) selector.name = node->name();
    if (node->tag() != -1) selector.tag = node->tag();
    // Uses the runner's own matching, so the position found here is the one the replay will count
    // to. A node with neither name nor tag gets an empty selector, and its number then counts
    // through the whole scene.
    auto matches = matchAll(*root, selector);
    for (std::size_t i = 0; i < matches.size(); ++i) {
      if (matches[i] != node.get()) continue;
      std::string words;
      if (selector.name)
        words +=
            "name=" +
            (node->name().find_first_of(" \t\"") == std::string::npos ? node->name() : quoted(node->name())) +
            " ";
      if (selector.tag) words += "tag=" + std::to_string(*selector.tag) + " ";
      return words + "#" + std::to_string(i + 1);
    }
  }
  return {};
}

void SessionRecorder::finish(std::uint64_t ticksRun) {
  if (finished_) return;
  waitUntil(ticksRun);
  // waitUntil writes nothing when no time has passed, so a last move may still be waiting here.
  if (pendingMove_) line({});
  finished_ = true;
}

// An empty text only writes the move that waits.
void SessionRecorder::line(const std::string& text) {
  if (!out_) return;
  // The exchange empties pendingMove_ as it writes, so a move goes out once.
  if (pendingMove_) out_ << *std::exchange(pendingMove_, std::nullopt) << '\n';
  if (!text.empty()) out_ << text << '\n';
  out_.flush();
}

}  // namespace engine::script
