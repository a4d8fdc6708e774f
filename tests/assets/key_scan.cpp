/*
 * Finds the literal language keys that C++ sources look up, and where. Each source is first
 * blanked into two copies of equal length, so a span found in the one without literal contents can
 * be cut from the one that still has them. Helpers that pass a parameter on to a key-taking
 * function are then gathered until no more turn up. A last pass over the calls in the sources
 * collects the literals in key positions.
 */
#include "key_scan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <utility>

namespace keyscan {
namespace {

// The source twice, offset for offset: `text` without comments, `shape` also without the contents
// of literals, so that braces, parentheses and commas in `shape` are all code.
struct Code {
  std::string name;
  std::string text;
  std::string shape;
};

// Walks the source once and overwrites with spaces instead of deleting, which keeps offsets equal
// in both copies.
Code prepare(const Source& source) {
  Code code{source.name, source.text, source.text};
  std::string& text = code.text;
  std::string& shape = code.shape;
  auto blank = [&](size_t i, bool inText) {
    // Line breaks stay, even inside comments, so that lineAt still counts right.
    if (text[i] == '\n') return;
    shape[i] = ' ';
    if (inText) text[i] = ' ';
  };
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    const char next = i + 1 < n ? text[i + 1] : '\0';
    if (c == '/' && next == '/') {
      for (; i < n && text[i] != '\n'; ++i) blank(i, true);
    } else if (c == '/' && next == '*') {
      const size_t end = text.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? n : end + 2;
      for (; i < stop; ++i) blank(i, true);
      // The loop above ends one past the comment and the outer loop adds one more; stepping back
      // keeps the next character from being skipped.
      --i;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      const size_t open = text.find('(', i);
      if (open == std::string::npos) break;
      // A raw string ends only at its own delimiter: for R"re(a)re" the closing text is )re" and
      // quotes before it do not count. stop is the offset of the last quote, so both quotes
      // survive in shape while all between them is blanked.
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const size_t end = text.find(close, open);
      const size_t stop = end == std::string::npos ? n : end + close.size() - 1;
      for (size_t k = i + 1; k < stop; ++k) blank(k, false);
      i = stop;
    } else if (c == '"' || c == '\'') {
      size_t k = i + 1;
      for (; k < n && text[k] != c && text[k] != '\n'; ++k) {
        // Blanks the backslash and moves on to the character after it, which the next line blanks,
        // so an escaped quote does not end the literal.
        if (text[k] == '\\' && k + 1 < n) blank(k++, false);
        blank(k, false);
      }
      i = k;
    }
  }
  return code;
}

int lineAt(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Offset of the bracket that closes the one at `open`, or npos.
size_t closing(const std::string& shape, size_t open) {
  // Bracket kinds are counted together, not matched by kind. The scan must start on an opening
  // bracket, so that depth is 1 before the first closing one is met.
  int depth = 0;
  for (size_t i = open; i < shape.size(); ++i) {
    const char c = shape[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return i;
    }
  }
  return std::string::npos;
}

// The top-level pieces between `open` and `close` split at commas, as spans of the source.
std::vector<std::pair<size_t, size_t>> pieces(const std::string& shape, size_t open, size_t close,
                                              bool angles) {
  // For f(a, g(b, c)) the spans are those of a and g(b, c), since the inner comma lies at depth 1.
  // With angles, the comma in map<int, int> is skipped too; that is for parameter lists, as in
  // call arguments < may be a comparison.
  std::vector<std::pair<size_t, size_t>> out;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open + 1; i < close; ++i) {
    const char c = shape[i];
    if (c == '(' || c == '[' || c == '{' || (angles && c == '<')) ++depth;
    if (c == ')' || c == ']' || c == '}' || (angles && c == '>')) --depth;
    if (c == ',' && depth == 0) {
      out.emplace_back(start, i);
      start = i + 1;
    }
  }
  // Empty parentheses give no piece at all, but once a comma was seen the last piece counts even
  // when blank.
  if (!trimmed(shape.substr(start, close - start)).empty() || !out.empty()) out.emplace_back(start, close);
  return out;
}

struct Call {
  std::string name;
  size_t at;
  std::vector<std::string> args;  // from `text`, trimmed
};

std::vector<Call> callsIn(const Code& code, size_t from, size_t to) {
  static const std::regex callee(R"re(\b([A-Za-z_]\w*)\s*\()re");
  std::vector<Call> calls;
  auto begin = std::sregex_iterator(code.shape.begin() + static_cast<long>(from),
                                    code.shape.begin() + static_cast<long>(to), callee);
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    // Match positions count from `from`, hence the sum; the match ends on the parenthesis itself.
    // As it goes no further, calls nested in the arguments are matched in their turn.
    const size_t open = from + static_cast<size_t>(it->position(0) + it->length(0)) - 1;
    const size_t close = closing(code.shape, open);
    if (close == std::string::npos) continue;
    Call call{(*it)[1].str(), from + static_cast<size_t>(it->position(0)), {}};
    for (auto [a, b] : pieces(code.shape, open, close, false))
      call.args.push_back(trimmed(code.text.substr(a, b - a)));
    calls.push_back(std::move(call));
  }
  return calls;
}

// The literal keys an argument can evaluate to: "key", or cond ? "a" : "b".
std::vector<std::string> literalKeys(const std::string& arg) {
  // The whole trimmed argument must fit one of the two forms. The condition before the question
  // mark may hold no quote, and a key may hold no backslash; a variable or a joined string gives
  // no keys.
  static const std::regex literal(R"re(^"([^"\\]*)"$)re");
  static const std::regex choice(R"re(^[^"?]*\?\s*"([^"\\]*)"\s*:\s*"([^"\\]*)"$)re");
  std::smatch m;
  if (std::regex_match(arg, m, literal)) return {m[1].str()};
  if (std::regex_match(arg, m, choice)) return {m[1].str(), m[2].str()};
  return {};
}

// An index into params is also the argument position in a call. code points into the caller's
// vector, which must not grow or go away while definitions are in use.
struct Definition {
  std::string name;
  std::vector<std::string> params;
  const Code* code;
  size_t bodyOpen, bodyClose;
};

std::string parameterName(const std::string& declaration) {
  static const std::regex identifier(R"re(\b[A-Za-z_]\w*\b)re");
  // Cuts off a default value, so that const std::string& key = other gives key, the last word
  // before the equals sign, and not other.
  const std::string head = declaration.substr(0, declaration.find('='));
  std::string last;
  for (auto it = std::sregex_iterator(head.begin(), head.end(), identifier); it != std::sregex_iterator();
       ++it)
    last = it->str();
  return last;
}

// Function and lambda definitions whose parameter list holds no parentheses.
std::vector<Definition> definitionsIn(const Code& code) {
  // Accepts name(params) { as well as name = [captures](params) {, with words such as const or a
  // return type before the brace. Statements such as if (x) { have the same look, which is why the
  // keywords are sifted out below.
  static const std::regex header(
      R"re(\b([A-Za-z_]\w*)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^(){};]*)\)[^{};()"]*\{)re");
  static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return", "sizeof"};
  std::vector<Definition> out;
  for (auto it = std::sregex_iterator(code.shape.begin(), code.shape.end(), header);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    if (keywords.count(name)) continue;
    const size_t open = static_cast<size_t>((*it).position(2)) - 1;
    const size_t close = static_cast<size_t>((*it).position(2) + (*it).length(2));
    const size_t bodyOpen = static_cast<size_t>(it->position(0) + it->length(0)) - 1;
    const size_t bodyClose = closing(code.shape, bodyOpen);
    if (bodyClose == std::string::npos) continue;
    Definition definition{name, {}, &code, bodyOpen, bodyClose};
    for (auto [a, b] : pieces(code.shape, open, close, true))
      definition.params.push_back(parameterName(code.shape.substr(a, b - a)));
    out.push_back(std::move(definition));
  }
  return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Which arguments of which functions are language keys.
class KeyTakers {
 public:
  // Returns a copy, so findKeyTakers can add to the same name while it loops over the positions.
  std::set<size_t> positions(const std::string& name) const {
    // text itself, and whatever the engine or the game names the same way.
    if (endsWith(name, "ForKey") || endsWith(name, "FromKey")) return {0};
    auto found = known_.find(name);
    return found == known_.end() ? std::set<size_t>{} : found->second;
  }
  // True only for a position not yet known for that name; this tells findKeyTakers whether another
  // pass is due.
  bool add(const std::string& name, size_t position) { return known_[name].insert(position).second; }

 private:
  std::map<std::string, std::set<size_t>> known_;
};

// A helper takes a key when it hands one of its parameters, unchanged, to something that takes a key.
KeyTakers findKeyTakers(const std::vector<Code>& codes) {
  std::vector<Definition> definitions;
  for (const auto& code : codes)
    for (auto& definition : definitionsIn(code)) definitions.push_back(std::move(definition));
  KeyTakers takers;
  // Repeats because a helper may be scanned before the one it calls. If show(id) calls put(id) and
  // put(key) calls textForKey(key), with show first, pass one learns put, pass two show, and pass
  // three adds nothing and ends. Positions are only added, and parameters are finite, so the loop
  // stops.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& definition : definitions)
      for (const auto& call : callsIn(*definition.code, definition.bodyOpen, definition.bodyClose))
        for (size_t position : takers.positions(call.name)) {
          if (position >= call.args.size()) continue;
          // The argument text must equal the parameter name exactly; a key built from the
          // parameter does not make the helper a taker.
          for (size_t p = 0; p < definition.params.size(); ++p)
            if (!definition.params[p].empty() && call.args[position] == definition.params[p])
              grew = takers.add(definition.name, p) || grew;
        }
  }
  return takers;
}

}  // namespace

std::vector<KeyUse> keysLookedUp(const std::vector<Source>& sources) {
  // All sources are prepared before the search, since a helper may be defined in one source and
  // called in another.
  std::vector<Code> codes;
  for (const auto& source : sources) codes.push_back(prepare(source));
  const KeyTakers takers = findKeyTakers(codes);
  std::vector<KeyUse> uses;
  for (const auto& code : codes)
    for (const auto& call : callsIn(code, 0, code.shape.size()))
      for (size_t position : takers.positions(call.name)) {
        // A call may pass fewer arguments than the position needs, as when a default value fills
        // it.
        if (position >= call.args.size()) continue;
        // A choice between two literals gives two uses with the same name:line place; repeated
        // keys are kept, one entry for each use.
        for (auto& key : literalKeys(call.args[position]))
          uses.push_back({std::move(key), code.name + ":" + std::to_string(lineAt(code.text, call.at))});
      }
  return uses;
}

}  // namespace keyscan
