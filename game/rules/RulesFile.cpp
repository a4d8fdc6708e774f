/*
 * Turns the text of a rules file into a list of names and numbers, and that list into a full set
 * of constants. Reading checks syntax, unknown names and repeats; withOverrides() then checks each
 * value's range and writes it through the pointers of namedConstants(). The first problem ends the
 * work with no result and a message in error. Nothing here puts the new constants in force; that
 * takes a call to replaceConstants(). The two JSON writers go the other way, from values to text.
 */
#include "game/rules/RulesFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/save/RecordFields.h"

namespace rules {
namespace {

// The scratch constants exist just to obtain the names; their values are not looked at.
bool isKnown(const std::string& name) {
  RuleConstants scratch;
  for (const NamedConstant& c : namedConstants(scratch))
    if (c.name == name) return true;
  return false;
}

// Adds a name and its value, or says why not.
bool take(RuleOverrides& out, const std::string& name, double value, const std::string& where,
          std::string& error) {
  if (!isKnown(name)) {
    error = where + "no rule constant is named " + name + " (--rules-defaults lists them)";
    return false;
  }
  // RapidJSON keeps repeated members of an object, so JSON needs this check as much as TOML does.
  // Without it the later value would silently win in withOverrides().
  if (std::any_of(out.begin(), out.end(), [&name](const auto& o) { return o.first == name; })) {
    error = where + name + " is given twice";
    return false;
  }
  out.emplace_back(name, value);
  return true;
}

// Dropping "\r" lets files with Windows line ends read the same. Text of blanks alone returns
// early, so the second search always finds a character.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<RuleOverrides> readJson(std::string_view text, std::string& error) {
  rapidjson::Document doc;
  doc.Parse(text.data(), text.size());
  if (doc.HasParseError()) {
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
            std::to_string(doc.GetErrorOffset());
    return std::nullopt;
  }
  if (!doc.IsObject()) {
    error = "a JSON rules file is one object of names and numbers";
    return std::nullopt;
  }
  RuleOverrides out;
  for (const auto& member : doc.GetObject()) {
    // Taking the length along keeps a name with a zero byte inside from being cut short and
    // matching a known one.
    const std::string name(member.name.GetString(), member.name.GetStringLength());
    if (!member.value.IsNumber()) {
      error = name + " is not a number";
      return std::nullopt;
    }
    if (!take(out, name, member.value.GetDouble(), "", error)) return std::nullopt;
  }
  return out;
}

std::optional<RuleOverrides> readToml(std::string_view text, std::string& error) {
  RuleOverrides out;
  int number = 0;
  // The count goes up in the loop header, so lines skipped by continue are counted too and
  // messages give the true line. After the last line, start is one past the size, which ends the
  // loop.
  for (std::size_t start = 0; start <= text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // There are no quoted values, so a "#" anywhere starts a comment; with none, the whole line is
    // kept.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number + 1) + ": ";
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "not a \"name = number\" line";
      return std::nullopt;
    }
    const std::string name(trimmed(line.substr(0, equals)));
    const std::string_view value = trimmed(line.substr(equals + 1));
    double parsed = 0;
    const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The number must fill the whole value: "5 days" stops after the 5 and is refused. "inf" and
    // "nan" do parse here and are turned down later by withOverrides().
    if (value.empty() || ec != std::errc() || at != value.data() + value.size()) {
      error = where + "the value of " + name + " is not a number";
      return std::nullopt;
    }
    if (!take(out, name, parsed, where, error)) return std::nullopt;
  }
  return out;
}

// The shortest fixed-point text that reads back as the same value (the browser's library has no to_chars for
// reals).
template <typename Real>
std::string shortest(Real value) {
  std::string text;
  // Comparing in the constant's own type keeps a float short: 0.85f stops at "0.85", though as a
  // double it has many more digits. A value that needs more than 17 decimals comes out rounded.
  for (int decimals = 0; decimals <= 17; ++decimals) {
    text = formatText("%.*f", decimals, static_cast<double>(value));
    if (static_cast<Real>(std::strtod(text.c_str(), nullptr)) == value) break;
  }
  return text;
}

std::string shown(const NamedConstant& c) {
  if (const auto* whole = std::get_if<int*>(&c.value)) return std::to_string(**whole);
  if (const auto* single = std::get_if<float*>(&c.value)) return shortest(**single);
  return shortest(*std::get<double*>(c.value));
}

}  // namespace

std::optional<RuleOverrides> readRulesFile(std::string_view text, std::string& error) {
  // Only the first 64 bytes are looked at to choose the format.
  const std::string_view start = trimmed(text.substr(0, std::min<std::size_t>(text.size(), 64)));
  if (!start.empty() && start.front() == '{') return readJson(text, error);
  return readToml(text, error);
}

std::optional<RuleConstants> withOverrides(const RuleOverrides& overrides, std::string& error) {
  // Starts from the defaults, not from the constants in force, so earlier replacements do not
  // carry over.
  RuleConstants values;
  std::vector<NamedConstant> named = namedConstants(values);
  for (const auto& override : overrides) {
    const std::string& name = override.first;
    const double value = override.second;
    const auto found =
        std::find_if(named.begin(), named.end(), [&name](const NamedConstant& c) { return c.name == name; });
    if (found == named.end()) {
      error = "no rule constant is named " + name;
      return std::nullopt;
    }
    // NaN would slip through both comparisons, so it is caught first. The upper limit of 1e9 also
    // keeps the cast to int below within range.
    if (!std::isfinite(value) || value < found->least || value > 1e9) {
      error = name + " takes a number from " + shortest(found->least) + " to 1000000000";
      return std::nullopt;
    }
    if (auto* whole = std::get_if<int*>(&found->value)) {
      if (value != std::floor(value)) {
        error = name + " takes a whole number";
        return std::nullopt;
      }
      **whole = static_cast<int>(value);
    } else if (auto* single = std::get_if<float*>(&found->value)) {
      **single = static_cast<float>(value);
    } else {
      *std::get<double*>(found->value) = value;
    }
  }
  return values;
}

std::string constantsJson(const RuleConstants& values) {
  // namedConstants() needs constants it may point into for writing, so it gets a copy.
  RuleConstants copy = values;
  std::string out = "{\n";
  const std::vector<NamedConstant> named = namedConstants(copy);
  for (std::size_t i = 0; i < named.size(); ++i)
    out += "  \"" + named[i].name + "\": " + shown(named[i]) + (i + 1 < named.size() ? ",\n" : "\n");
  return out + "}\n";
}

std::string overridesJson(const RuleOverrides& overrides) {
  std::string out = "{";
  // Text longer than the opening brace means a pair is already written and a comma is due, as in
  // {"slime_growth": 0.4, "boss_strength": 6}.
  for (const auto& [name, value] : overrides)
    out += (out.size() > 1 ? ", \"" : "\"") + name + "\": " + shortest(value);
  return out + "}";
}

}  // namespace rules
