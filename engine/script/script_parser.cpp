/*
 * Turns script text into typed commands. parseScript cuts the text at line breaks and gives each
 * piece to parseLine, which drops blank and comment lines, has splitWords break up the rest and
 * lets parseCommand pick the command by its first word. The parsing helpers share one Words cursor
 * and consume it strictly left to right, so the order of their calls is the grammar of the line. A
 * helper that meets bad input throws LineError, which parseLine turns into a ParseError carrying
 * the line's number and text.
 */
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/core/input.h"
#include "engine/script/script.h"

namespace engine::script {
namespace {

// Carries the reason a line cannot be read from any depth of the helpers up to parseLine, the one
// place that catches it, so it does not reach callers of the public functions.
class LineError : public std::exception {
 public:
  explicit LineError(std::string why) : why_(std::move(why)) {}
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

// The words of one line, consumed left to right.
class Words {
 public:
  explicit Words(std::vector<Word> words) : words_(std::move(words)) {}
  bool empty() const { return at_ >= words_.size(); }
  const Word& peek() const { return words_[at_]; }
  // The text in what ends up in the message, as in "missing seconds". The returned reference
  // points into words_, so it lives as long as this object does.
  const Word& take(const char* what) {
    if (empty()) throw LineError(std::string("missing ") + what);
    return words_[at_++];
  }
  // Joins the remaining words with single blanks, so a run of unquoted blanks shrinks to one while
  // blanks inside quotes survive. It leaves nothing behind for finish() to object to.
  std::string rest() {
    std::string joined;
    while (!empty()) joined += (joined.empty() ? "" : " ") + words_[at_++].text;
    return joined;
  }
  // Called once a command has all its words, so that a stray extra word is an error instead of
  // being dropped silently: "launch now" fails with unexpected "now".
  void finish() const {
    if (!empty()) throw LineError("unexpected \"" + words_[at_].text + "\"");
  }

 private:
  std::vector<Word> words_;
  std::size_t at_ = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Counts the digits starting at that index. An index equal to the size gives 0, which isNumber
// relies on for text that ends in its point.
std::size_t digitsFrom(const std::string& s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && isDigit(s[end])) ++end;
  return end - at;
}

// Gives the index of the first character after an optional sign. A lone "-" gives 1, and the
// callers then reject it because no digits follow.
std::size_t afterSign(const std::string& s) {
  return !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
}

// [-+]digits
bool isInteger(const std::string& s) {
  std::size_t start = afterSign(s);
  std::size_t digits = digitsFrom(s, start);
  return digits > 0 && start + digits == s.size();
}

// [-+]digits[.digits] or [-+].digits
bool isNumber(const std::string& s) {
  std::size_t at = afterSign(s);
  std::size_t whole = digitsFrom(s, at);
  at += whole;
  if (at < s.size() && s[at] == '.') {
    std::size_t fraction = digitsFrom(s, at + 1);
    at += 1 + fraction;
    // Digits are needed on at least one side of the point: "5." and ".5" pass, "." does not. An
    // exponent is not part of the form, so "1e5" stops after the 1 and fails the length test at
    // the end.
    if (whole == 0 && fraction == 0) return false;
  } else if (whole == 0) {
    return false;
  }
  return at == s.size();
}

// YYYY-MM-DDTHH:MM:SS
bool isLocalTime(const std::string& s) {
  // Each d stands for a digit and any other character must match exactly. Only the shape is
  // tested, not the range of a month or an hour.
  static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
  if (s.size() != std::char_traits<char>::length(kShape)) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (kShape[i] == 'd' ? !isDigit(s[i]) : s[i] != kShape[i]) return false;
  return true;
}

std::int64_t parseInteger(const std::string& s, const char* what) {
  if (!isInteger(s)) throw LineError(std::string("bad number for ") + what + ": \"" + s + "\"");
  std::int64_t value = 0;
  // from_chars takes a leading minus but not a plus, so a plus is stepped over. Reading s[0] is
  // fine because isInteger has already refused empty text.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  // The form is known to be good here, so what is caught is a value beyond 64 bits, such as
  // 9223372036854775808.
  if (ec != std::errc() || end != s.data() + s.size())
    throw LineError(std::string("number out of range for ") + what);
  return value;
}

double parseNumber(const std::string& s, const char* what) {
  if (!isNumber(s)) throw LineError(std::string("bad number for ") + what + ": \"" + s + "\"");
  // strtod alone would also take "inf", "nan", hexadecimal and exponents; isNumber has ruled those
  // out. A long enough run of digits can still overflow to infinity, which the next check refuses.
  double value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) throw LineError(std::string("number out of range for ") + what);
  return value;
}

// Reads one word as a finite number and narrows it to float. Besides coordinates it serves the
// tolerance, the pad axis value and the wheel distance.
float coordinate(Words& w, const char* what) {
  return static_cast<float>(parseNumber(w.take(what).text, what));
}

// Decides where a selector ends, since nothing else marks its end. Quoting makes no difference:
// only the start of the word counts.
bool isSelectorWord(const Word& word) {
  const std::string& t = word.text;
  for (const char* prefix : {"name=", "tag=", "text=", "text~", "in="})
    if (t.rfind(prefix, 0) == 0) return true;
  return !t.empty() && t[0] == '#';
}

Selector parseSelector(Words& w) {
  Selector sel;
  if (w.empty() || !isSelectorWord(w.peek()))
    throw LineError(w.empty() ? "missing selector" : "bad selector \"" + w.peek().text + "\"");
  // Takes words for as long as they look like selector parts. In "expect count tag=3 in=menu == 2"
  // it consumes tag=3 and in=menu and leaves "==" for the comparison. When a part is given twice,
  // the later one replaces the earlier.
  while (!w.empty() && isSelectorWord(w.peek())) {
    std::string t = w.take("selector").text;
    sel.source += (sel.source.empty() ? "" : " ") + t;
    if (t.rfind("name=", 0) == 0)
      sel.name = t.substr(5);
    else if (t.rfind("tag=", 0) == 0) {
      std::string n = t.substr(4);
      if (!isInteger(n)) throw LineError("bad selector \"" + t + "\": the tag is not a whole number");
      sel.tag = static_cast<int>(parseInteger(n, "tag"));
    } else if (t.rfind("text=", 0) == 0)
      sel.textEquals = t.substr(5);
    else if (t.rfind("text~", 0) == 0)
      sel.textContains = t.substr(5);
    else if (t.rfind("in=", 0) == 0)
      sel.under = t.substr(3);
    else {
      // Only a word that starts with # can get here, as isSelectorWord admits nothing else beyond
      // the prefixes handled above. "#2" sets index to 2 and "#0" is refused.
      std::string k = t.substr(1);
      if (!isInteger(k) || parseInteger(k, "#K") < 1)
        throw LineError("bad selector \"" + t + "\": #K counts from 1");
      // The index picks among the matches of the whole selector, so "#2 name=ok" and "#1 #2" are
      // both errors.
      if (!w.empty() && isSelectorWord(w.peek())) throw LineError("bad selector: #K must come last");
      sel.index = static_cast<int>(parseInteger(k, "#K"));
    }
  }
  return sel;
}

// Looks up an operator and refuses those that make no sense for the check at hand. Store and count
// checks allow ordering but not contains; text checks allow contains but not ordering. == and !=
// are open to all.
Compare parseCompare(const std::string& s, bool allowContains, bool allowOrder) {
  static const std::map<std::string, Compare> ops = {
      {"==", Compare::Equal},         {"!=", Compare::NotEqual}, {"<", Compare::Less},
      {"<=", Compare::LessEqual},     {">", Compare::Greater},   {">=", Compare::GreaterEqual},
      {"contains", Compare::Contains}};
  auto it = ops.find(s);
  bool ordered = it != ops.end() && it->second != Compare::Equal && it->second != Compare::NotEqual &&
                 it->second != Compare::Contains;
  if (it == ops.end() || (it->second == Compare::Contains && !allowContains) || (ordered && !allowOrder))
    throw LineError("bad comparison \"" + s + "\"");
  return it->second;
}

// A value written in a check: its form says its type.
Literal literalOf(const Word& word) {
  Literal lit;
  // Quotes are tested first so that they force a string: 5 is an Integer, 5.0 a Double and "5" a
  // String. The same goes for "true" against true.
  if (word.quoted) {
    lit.kind = StoredKind::String;
    lit.text = word.text;
  } else if (word.text == "true" || word.text == "false") {
    lit.kind = StoredKind::Boolean;
    lit.boolean = word.text == "true";
  } else if (isInteger(word.text)) {
    lit.kind = StoredKind::Integer;
    lit.integer = parseInteger(word.text, "value");
  } else if (isNumber(word.text) && word.text.find('.') != std::string::npos) {
    lit.kind = StoredKind::Double;
    lit.number = parseNumber(word.text, "value");
  } else {
    throw LineError("bad value \"" + word.text +
                    "\": write a whole number, a number with a point, true/false or a quoted string");
  }
  return lit;
}

// A value for `store set`, whose type is named.
Literal typedLiteral(const std::string& type, const Word& word) {
  Literal lit;
  // The type comes from the script, so quotes carry no meaning here: a string may be written bare,
  // and a double needs no point, so 3 is fine.
  if (type == "int") {
    lit.kind = StoredKind::Integer;
    lit.integer = parseInteger(word.text, "int");
    // A stored int is held to 32 bits, although the literal has 64 and a value in an expect line
    // may use them all.
    if (lit.integer < INT32_MIN || lit.integer > INT32_MAX) throw LineError("int out of 32-bit range");
  } else if (type == "double") {
    lit.kind = StoredKind::Double;
    lit.number = parseNumber(word.text, "double");
  } else if (type == "bool") {
    if (word.text != "true" && word.text != "false")
      throw LineError("bad bool \"" + word.text + "\": true or false");
    lit.kind = StoredKind::Boolean;
    lit.boolean = word.text == "true";
  } else if (type == "string") {
    lit.kind = StoredKind::String;
    lit.text = word.text;
  } else {
    throw LineError("unknown type \"" + type + "\": int, double, bool or string");
  }
  return lit;
}

Command parseClock(Words& w) {
  std::string t = w.take("time").text;
  Command c;
  // The plus must be tested before isInteger, which would also accept "+30" and make it an
  // absolute time. So "+30" moves the clock on by 30 seconds, while "30" sets it to second 30.
  if (!t.empty() && t[0] == '+') {
    c = ClockAdvance{parseNumber(t.substr(1), "clock +S")};
  } else if (isInteger(t)) {
    // Exactly one of the two fields is filled: seconds here, or the local time text in the branch
    // below.
    c = ClockSet{parseInteger(t, "clock"), {}};
  } else if (isLocalTime(t)) {
    c = ClockSet{std::nullopt, t};
  } else {
    throw LineError("bad time \"" + t + "\": seconds since the epoch, +S or YYYY-MM-DDTHH:MM:SS");
  }
  w.finish();
  return c;
}

Command parseStore(Words& w) {
  std::string verb = w.take("store command").text;
  if (verb == "set") {
    // Key, type and value are read in separate statements because each take() moves the cursor;
    // the type must be known before the value can be read.
    std::string key = w.take("key").text;
    std::string type = w.take("type").text;
    Literal value = typedLiteral(type, w.take("value"));
    w.finish();
    return StoreSet{key, value};
  }
  if (verb == "remove") {
    std::string key = w.take("key").text;
    w.finish();
    return StoreRemove{key};
  }
  throw LineError("unknown store command \"" + verb + "\": set or remove");
}

NodeState parseState(const std::string& s) {
  static const std::map<std::string, NodeState> states = {
      {"exists", NodeState::Exists}, {"absent", NodeState::Absent},   {"visible", NodeState::Visible},
      {"hidden", NodeState::Hidden}, {"enabled", NodeState::Enabled}, {"disabled", NodeState::Disabled}};
  auto it = states.find(s);
  if (it == states.end()) throw LineError("unknown state \"" + s + "\"");
  return it->second;
}

// Handles everything after "expect". Each branch reads its own words in the order they are
// written, and the shared finish() at the end refuses leftovers, so a new branch needs no check of
// its own.
Command parseExpect(Words& w) {
  std::string what = w.take("check").text;
  Command c;
  if (what == "store") {
    std::string key = w.take("key").text;
    Word next = w.take("comparison");
    // A bare absent stands where an operator would. In quotes it is passed to parseCompare, which
    // refuses it as a bad comparison.
    if (next.text == "absent" && !next.quoted)
      c = ExpectStoreAbsent{key};
    else {
      Compare op = parseCompare(next.text, false, true);
      c = ExpectStore{key, op, literalOf(w.take("value"))};
    }
  } else if (what == "position") {
    Selector sel = parseSelector(w);
    float x = coordinate(w, "X"), y = coordinate(w, "Y");
    // The tolerance is the one optional word of this check; without it 0.5 applies.
    float tol = w.empty() ? 0.5f : coordinate(w, "TOL");
    c = ExpectPosition{sel, x, y, tol};
  } else if (what == "scene") {
    c = ExpectScene{w.take("scene name").text};
  } else if (what == "node") {
    Selector sel = parseSelector(w);
    c = ExpectNode{sel, parseState(w.take("state").text)};
  } else if (what == "count") {
    Selector sel = parseSelector(w);
    Compare op = parseCompare(w.take("comparison").text, false, true);
    c = ExpectCount{sel, op, static_cast<long>(parseInteger(w.take("count").text, "count"))};
  } else if (what == "text") {
    Selector sel = parseSelector(w);
    Compare op = parseCompare(w.take("comparison").text, true, false);
    c = ExpectText{sel, op, w.take("text").text};
  } else if (what == "focus") {
    c = ExpectFocus{parseSelector(w)};
  } else if (what == "played") {
    c = ExpectPlayed{w.take("sound").text};
  } else if (what == "opened") {
    c = ExpectOpened{w.take("address").text};
  } else {
    throw LineError("unknown check \"" + what + "\"");
  }
  w.finish();
  return c;
}

// Refuses leftover words, then wraps the command. The command argument is fully built before the
// body runs, so the words it needs are already consumed when finish() looks.
template <class T>
Command finished(Words& w, T command) {
  w.finish();
  return command;
}

Command parseCommand(Words& w) {
  std::string verb = w.take("command").text;
  if (verb == "seed") {
    std::int64_t n = parseInteger(w.take("seed").text, "seed");
    // The number is parsed as 64 bits so that negative and too large seeds are seen here, before
    // the cast could wrap them.
    if (n < 0 || n > UINT32_MAX) throw LineError("seed out of range 0..4294967295");
    return finished(w, Seed{static_cast<std::uint32_t>(n)});
  }
  if (verb == "clock") return parseClock(w);
  if (verb == "zone") return finished(w, Zone{w.take("zone").text});
  if (verb == "device-language") return finished(w, DeviceLanguage{w.take("language").text});
  if (verb == "screen") {
    std::int64_t width = parseInteger(w.take("width").text, "W"),
                 height = parseInteger(w.take("height").text, "H");
    // Checked while still 64-bit, so the narrowing to int below cannot change the value.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
      throw LineError("screen size out of range");
    return finished(w, Screen{static_cast<int>(width), static_cast<int>(height)});
  }
  if (verb == "store") return parseStore(w);
  if (verb == "launch") return finished(w, Launch{});
  if (verb == "wait") {
    double s = parseNumber(w.take("seconds").text, "wait");
    if (s < 0) throw LineError("wait takes a time of zero or more seconds");
    return finished(w, Wait{s});
  }
  if (verb == "tap") return finished(w, Tap{parseSelector(w)});
  // Braces make the two reads happen left to right, X before Y. With parentheses around the
  // arguments the order would not be guaranteed and the two could swap.
  if (verb == "tap-at") return finished(w, TapAt{coordinate(w, "X"), coordinate(w, "Y")});
  if (verb == "down") return finished(w, Down{parseSelector(w)});
  if (verb == "down-at") return finished(w, DownAt{coordinate(w, "X"), coordinate(w, "Y")});
  if (verb == "move-to") return finished(w, MoveTo{coordinate(w, "X"), coordinate(w, "Y")});
  if (verb == "up") return finished(w, Up{});
  if (verb == "key" || verb == "key-down" || verb == "key-up") {
    std::string key = w.take("key").text;
    // back is picked off before the key name test, and only for "key": it has a command of its own
    // and no separate down or up form.
    if (verb == "key" && key == "back") return finished(w, KeyBack{});
    if (!isKeyName(key))
      throw LineError("unknown key \"" + key +
                      "\": a letter or digit, space, enter, escape, tab, f1 to f12, "
                      "left, right, up, down" +
                      (verb == "key" ? " or back" : ""));
    if (verb == "key-down") return finished(w, KeyDown{key});
    if (verb == "key-up") return finished(w, KeyUp{key});
    return finished(w, KeyPress{key});
  }
  if (verb == "pad" || verb == "pad-down" || verb == "pad-up") {
    std::string button = w.take("button").text;
    if (!isPadButtonName(button))
      throw LineError("unknown pad button \"" + button + "\": " + padButtonNames());
    if (verb == "pad-down") return finished(w, PadDown{button});
    if (verb == "pad-up") return finished(w, PadUp{button});
    return finished(w, PadPress{button});
  }
  if (verb == "pad-axis") {
    std::string axis = w.take("axis").text;
    if (!isPadAxisName(axis)) throw LineError("unknown pad axis \"" + axis + "\": leftx or lefty");
    float value = coordinate(w, "VALUE");
    if (value < -1 || value > 1) throw LineError("a pad axis goes from -1 to 1");
    return finished(w, PadAxis{axis, value});
  }
  if (verb == "wheel") {
    Selector target = parseSelector(w);
    return finished(w, Wheel{target, coordinate(w, "DY")});
  }
  if (verb == "screenshot") return finished(w, Screenshot{w.take("file").text});
  if (verb == "strip") {
    std::string file = w.take("file").text;
    const std::int64_t frames = parseInteger(w.take("frames").text, "N");
    // The upper bound also keeps the later cast to int exact.
    if (frames < 1 || frames > kMostStripFrames)
      throw LineError("a strip takes 1 to " + std::to_string(kMostStripFrames) + " frames");
    const double s = parseNumber(w.take("seconds").text, "S");
    if (s < 0) throw LineError("a strip's frames are zero or more seconds apart");
    return finished(w, Strip{file, static_cast<int>(frames), s});
  }
  if (verb == "dump") {
    // A bare dump leaves root empty; any further words must form a selector.
    if (w.empty()) return Dump{};
    return finished(w, Dump{parseSelector(w)});
  }
  // rest() takes whatever remains, so no finish() is needed, and an echo with no words gives empty
  // text.
  if (verb == "echo") return Echo{w.rest()};
  if (verb == "expect") return parseExpect(w);
  throw LineError("unknown command \"" + verb + "\"");
}

}  // namespace

std::optional<std::vector<Word>> splitWords(const std::string& line, std::string& error) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    Word word;
    bool inQuotes = false;
    // Blanks end a word only outside quotes, and quotes may open in mid-word: name="Play now"
    // becomes the single word name=Play now.
    while (i < line.size() && (inQuotes || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
      char ch = line[i++];
      if (ch == '"') {
        inQuotes = !inQuotes;
        // Set even when nothing stands between the quotes, so "" still yields a word, an empty
        // one.
        word.quoted = true;
      } else if (inQuotes && ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
        // The backslash is dropped and the character after it kept, without closing the quote.
        // Before any other character, or outside quotes, a backslash stands for itself.
        word.text += line[i++];
      } else {
        word.text += ch;
      }
    }
    if (inQuotes) {
      error = "unterminated quote";
      return std::nullopt;
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::variant<std::monostate, Line, ParseError> parseLine(std::string line, int number) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::size_t first = line.find_first_not_of(" \t");
  // # starts a comment only as the first non-blank character of a line. Further on it is an
  // ordinary word, which is what lets "tap #2" work and makes "launch # now" an error.
  if (first == std::string::npos || line[first] == '#') return std::monostate{};
  std::string error;
  auto words = splitWords(line, error);
  if (!words) return ParseError{number, line, error};
  try {
    Words w(std::move(*words));
    Command command = parseCommand(w);
    // The text is moved only after parseCommand has returned, so the handler below still has it
    // whole when a LineError is thrown.
    return Line{number, std::move(line), std::move(command)};
  } catch (const LineError& e) {
    return ParseError{number, line, e.why()};
  }
}

std::variant<Script, ParseError> parseScript(const std::string& text) {
  Script script;
  std::size_t start = 0;
  int number = 0;
  // The start may equal the size, after a final line break or for empty text. That pass parses an
  // empty line, which adds nothing, and then leaves through the break below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    auto parsed = parseLine(text.substr(start, end - start), ++number);
    // Returning at once discards the lines gathered so far, so a caller gets a whole script or
    // none.
    if (auto* error = std::get_if<ParseError>(&parsed)) return std::move(*error);
    if (auto* line = std::get_if<Line>(&parsed)) script.lines.push_back(std::move(*line));
    if (end == text.size()) break;
    start = end + 1;
  }
  return script;
}

const char* compareSymbol(Compare op) {
  // The symbols mirror the table in parseCompare, so a new operator has to be added in both. The
  // "?" after the switch is reached only by a value that is none of the enumerators.
  switch (op) {
    case Compare::Equal:
      return "==";
    case Compare::NotEqual:
      return "!=";
    case Compare::Less:
      return "<";
    case Compare::LessEqual:
      return "<=";
    case Compare::Greater:
      return ">";
    case Compare::GreaterEqual:
      return ">=";
    case Compare::Contains:
      return "contains";
  }
  return "?";
}

}  // namespace engine::script
