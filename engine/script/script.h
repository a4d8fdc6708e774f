// Scenario scripts: the commands of a script, read from its text. A script line that cannot be
// read is reported with its reason and nothing of the script runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::script {

// One word of a line; quoted words keep their blanks and remember they were quoted.
struct Word {
  std::string text;
  bool quoted = false;
};

struct Selector {
  std::optional<std::string> name;
  std::optional<int> tag;
  std::optional<std::string> textEquals;
  std::optional<std::string> textContains;
  std::optional<std::string> under;
  std::optional<int> index;  // the K-th match from 1, back to front; none: the front-most
  std::string source;        // as written, for messages
};

enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

enum class StoredKind { Integer, Double, Boolean, String };

struct Literal {
  StoredKind kind = StoredKind::Integer;
  std::int64_t integer = 0;
  double number = 0;
  bool boolean = false;
  std::string text;
};

struct Seed {
  std::uint32_t value;
};
struct ClockSet {
  std::optional<std::int64_t> seconds;
  std::string local;
};  // one of the two
struct ClockAdvance {
  double seconds;
};
struct Zone {
  std::string zone;
};
struct DeviceLanguage {
  std::string code;
};
struct Screen {
  int width, height;
};
struct StoreSet {
  std::string key;
  Literal value;
};
struct StoreRemove {
  std::string key;
};
struct Launch {};
struct Wait {
  double seconds;
};
struct Tap {
  Selector target;
};
struct TapAt {
  float x, y;
};
struct Down {
  Selector target;
};
struct DownAt {
  float x, y;
};
struct MoveTo {
  float x, y;
};
struct Up {};
struct KeyBack {};
struct KeyPress {
  std::string name;
};
struct KeyDown {
  std::string name;
};
struct KeyUp {
  std::string name;
};
struct PadPress {
  std::string button;
};
struct PadDown {
  std::string button;
};
struct PadUp {
  std::string button;
};
struct PadAxis {
  std::string axis;
  float value;
};
struct Wheel {
  Selector target;
  float notches;
};
struct Screenshot {
  std::string file;
};
inline constexpr int kMostStripFrames = 12;
// Frames side by side in one picture, `seconds` of game time apart (a wait between each two).
struct Strip {
  std::string file;
  int frames;
  double seconds;
};
struct Dump {
  std::optional<Selector> root;
};
struct Echo {
  std::string text;
};
struct ExpectStore {
  std::string key;
  Compare op;
  Literal value;
};
struct ExpectStoreAbsent {
  std::string key;
};
struct ExpectPosition {
  Selector target;
  float x, y, tolerance;
};
struct ExpectScene {
  std::string name;
};
enum class NodeState { Exists, Absent, Visible, Hidden, Enabled, Disabled };
struct ExpectNode {
  Selector target;
  NodeState state;
};
struct ExpectCount {
  Selector target;
  Compare op;
  long count;
};
struct ExpectText {
  Selector target;
  Compare op;
  std::string value;
};
struct ExpectFocus {
  Selector target;
};
struct ExpectPlayed {
  std::string sound;
};
struct ExpectOpened {
  std::string address;
};

using Command = std::variant<Seed, ClockSet, ClockAdvance, Zone, DeviceLanguage, Screen, StoreSet,
                             StoreRemove, Launch, Wait, Tap, TapAt, Down, DownAt, MoveTo, Up, KeyBack,
                             KeyPress, KeyDown, KeyUp, PadPress, PadDown, PadUp, PadAxis, Wheel, Screenshot,
                             Strip, Dump, Echo, ExpectStore, ExpectStoreAbsent, ExpectPosition, ExpectScene,
                             ExpectNode, ExpectCount, ExpectText, ExpectFocus, ExpectPlayed, ExpectOpened>;

struct Line {
  int number = 0;
  std::string text;  // as written, without the line break
  Command command;
};

struct ParseError {
  int line = 0;
  std::string text;
  std::string reason;
};

struct Script {
  std::vector<Line> lines;
};

// Splits a line into words: blanks separate, double quotes group, \" and \\ escape inside quotes.
std::optional<std::vector<Word>> splitWords(const std::string& line, std::string& error);
// Reads one line (numbered from 1), with or without its "\r": nothing for a blank line or a
// comment, else the command or why it cannot be read.
std::variant<std::monostate, Line, ParseError> parseLine(std::string line, int number);
// Reads a whole script; on the first unreadable line returns that line and why.
std::variant<Script, ParseError> parseScript(const std::string& text);

const char* compareSymbol(Compare op);

}  // namespace engine::script
