/*
 * Turns the text of a save export into typed values in two passes. RapidJSON's reader sends its
 * events to TreeBuilder, which builds a small tree of JsonValue with numbers still as text;
 * parseExport() then checks the shape of that tree and converts each entry through parseValue().
 * The checks are strict: an extra member, a repeated key or a value that does not fit its stated
 * type refuses the whole text. The reason travels back in why, and values may by then hold the
 * entries read before the failure.
 */
#include "engine/store/export_reader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/store/save_transfer.h"

namespace engine {
namespace {

namespace json = rapidjson;

// The iterative parser keeps its nesting state on its own heap stack, so deeply nested text cannot
// exhaust the call stack. Numbers as strings makes the reader call RawNumber() instead of
// converting them itself.
constexpr unsigned kParseFlags = json::kParseIterativeFlag | json::kParseValidateEncodingFlag |
                                 json::kParseNanAndInfFlag | json::kParseNumbersAsStringsFlag;
// An export nests three objects deep; anything much deeper is refused before it is built.
constexpr int kDeepest = 8;

// JsonValue holds a vector of JsonMember, which in turn holds a JsonValue. A vector may be
// declared on an incomplete type, but member() walks it and so is defined after JsonMember.
struct JsonMember;

// A value of the parsed text. Arrays are never part of an export, so their contents are not kept.
struct JsonValue {
  enum class Kind { Object, Array, String, Number, Bool, Null } kind = Kind::Null;
  std::string text;  // a string's bytes, or a number's text
  bool boolean = false;
  std::vector<JsonMember> members;  // an object's, in their order

  const JsonValue* member(std::string_view name) const;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

// Gives the first match, and null for a value that is not an object, since its members are empty.
// Callers can therefore look names up before they check the kind.
const JsonValue* JsonValue::member(std::string_view name) const {
  for (const JsonMember& m : members)
    if (m.key == name) return &m.value;
  return nullptr;
}

// Builds the tree from the reader's events, numbers as their text.
class TreeBuilder : public json::BaseReaderHandler<json::UTF8<>, TreeBuilder> {
 public:
  bool Null() { return add({}); }
  bool Bool(bool b) {
    JsonValue v;
    v.kind = JsonValue::Kind::Bool;
    v.boolean = b;
    return add(std::move(v));
  }
  bool RawNumber(const char* text, json::SizeType length, bool) {
    return addText(JsonValue::Kind::Number, text, length);
  }
  bool String(const char* text, json::SizeType length, bool) {
    return addText(JsonValue::Kind::String, text, length);
  }
  bool Key(const char* text, json::SizeType length, bool) {
    // Kept until the value arrives. An object's value is placed under its key at StartObject(),
    // before its inner keys overwrite key_.
    if (skipping_ == 0) key_.assign(text, length);
    return true;
  }
  bool StartObject() {
    if (skipping_ > 0) return ++skipping_ > 0;
    // Returning false stops the reader, which reports it as a parse error. Eight objects may be
    // open at once; the ninth is refused.
    if (open_.size() >= kDeepest) return false;
    JsonValue v;
    v.kind = JsonValue::Kind::Object;
    if (!add(std::move(v))) return false;
    open_.push_back(placed_);
    return true;
  }
  bool EndObject(json::SizeType) {
    if (skipping_ > 0) return --skipping_ >= 0;
    open_.pop_back();
    return true;
  }
  // The array itself is placed, empty, so that member counts stay right and the later checks see a
  // value of the wrong kind. For [1,{"a":2}] skipping_ goes 1 at the bracket, 2 at the brace, then
  // back to 1 and 0.
  bool StartArray() {
    if (skipping_ > 0) return ++skipping_ > 0;
    JsonValue v;
    v.kind = JsonValue::Kind::Array;
    if (!add(std::move(v))) return false;
    skipping_ = 1;
    return true;
  }
  bool EndArray(json::SizeType) { return --skipping_ >= 0; }

  JsonValue root;

 private:
  bool addText(JsonValue::Kind kind, const char* text, json::SizeType length) {
    JsonValue v;
    v.kind = kind;
    v.text.assign(text, length);
    return add(std::move(v));
  }
  // Into the open object under the last key, or as the root.
  bool add(JsonValue value) {
    if (skipping_ > 0) return true;
    if (open_.empty()) {
      root = std::move(value);
      placed_ = &root;
    } else {
      open_.back()->members.push_back({key_, std::move(value)});
      placed_ = &open_.back()->members.back().value;
    }
    return true;
  }

  // The pointers lead into members vectors, which move their elements when they grow. They stay
  // valid because only the innermost open object gains members, and an object's pointer is popped
  // before its parent can grow again.
  std::vector<JsonValue*> open_;  // the objects being filled, outermost first
  // Where add() last put a value; StartObject() reads it straight after its own add().
  JsonValue* placed_ = nullptr;
  std::string key_;
  int skipping_ = 0;  // how deep inside an array the reader is
};

// The text must be used up to its last character: as an integer, 1.0 stops at the point and fails
// with problem left clear, while 2147483648 fails with result_out_of_range. The callers choose
// their wording by that difference.
template <typename T>
bool wholeNumber(const std::string& text, T& out, std::errc& problem) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  problem = ec;
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseInt(const JsonValue& value, StoredValue& out, std::string& why) {
  std::int32_t number = 0;
  std::errc problem{};
  // For a value that is not a number the conversion is never tried, so problem stays clear and the
  // reason is that of a wrong type.
  if (value.kind == JsonValue::Kind::Number && wholeNumber(value.text, number, problem)) {
    out = number;
    return true;
  }
  why =
      problem == std::errc::result_out_of_range ? "is out of the 32-bit integer range" : "is not an integer";
  return false;
}

bool parseDouble(const JsonValue& value, StoredValue& out, std::string& why) {
  double number = 0;
  std::errc problem{};
  // A whole number is accepted here too: 5 under the type double is stored as 5.0.
  if (value.kind == JsonValue::Kind::Number && wholeNumber(value.text, number, problem)) {
    out = number;
    return true;
  }
  why = problem == std::errc::result_out_of_range ? "holds a number out of a double's range"
                                                  : "does not hold a double";
  return false;
}

// why must be empty on entry, because the bool and string branches report success by its still
// being empty at the end.
bool parseValue(const JsonValue& entry, StoredValue& out, std::string& why) {
  const JsonValue* type = entry.member("type");
  const JsonValue* value = entry.member("value");
  // Exactly two members with both names found also rules out a repeated name: type, type, value
  // makes three.
  if (entry.kind != JsonValue::Kind::Object || entry.members.size() != 2 || !type || !value ||
      type->kind != JsonValue::Kind::String) {
    why = "is not an object of exactly \"type\" and \"value\"";
    return false;
  }
  const std::string& name = type->text;
  if (name == "int") return parseInt(*value, out, why);
  if (name == "double") return parseDouble(*value, out, why);
  if (name == "bool" && value->kind == JsonValue::Kind::Bool)
    out = value->boolean;
  else if (name == "string" && value->kind == JsonValue::Kind::String)
    out = value->text;
  else if (name == "bool" || name == "string")
    why = "does not hold a " + name;
  else
    why = "has an unknown type \"" + name + "\"";
  return why.empty();
}

bool parseExport(const JsonValue& document, std::map<std::string, StoredValue>& values, std::string& why) {
  const JsonValue* format = document.member("format");
  const JsonValue* version = document.member("version");
  const JsonValue* entries = document.member("values");
  if (document.kind != JsonValue::Kind::Object || document.members.size() != 3 || !format || !version ||
      !entries || format->kind != JsonValue::Kind::String || format->text != kSaveFormat) {
    why = "is not a Tamahagane save export";
    return false;
  }
  StoredValue number;
  std::string ignored;
  // The reason from parseInt() is dropped, since a version that is no integer and one with another
  // number get the same answer. The get is reached only after parseInt() has stored an integer.
  if (!parseInt(*version, number, ignored) || std::get<std::int32_t>(number) != kSaveVersion) {
    why = "is a save export of a version this game cannot read";
    return false;
  }
  if (entries->kind != JsonValue::Kind::Object) {
    why = "has no object of values";
    return false;
  }
  for (const auto& [key, entry] : entries->members) {
    StoredValue value;
    if (!parseValue(entry, value, why)) {
      // Puts the key in front of the phrase from parseValue(), as in: key "coins" is not an
      // integer.
      why = "key \"" + key + "\" " + why;
      return false;
    }
    // emplace() keeps the first value and reports the second, so a repeated key is an error and
    // not an overwrite. values must come in empty, or a key already there would count as repeated.
    if (!values.emplace(key, std::move(value)).second) {
      why = "key \"" + key + "\" appears twice";
      return false;
    }
  }
  return true;
}

}  // namespace

bool readExport(std::string_view text, std::map<std::string, StoredValue>& values, std::string& why) {
  json::MemoryStream bytes(text.data(), text.size());
  // The stream skips a UTF-8 byte order mark at the start. The memory stream beneath it goes by
  // length, so text needs no terminating null.
  json::EncodedInputStream<json::UTF8<>, json::MemoryStream> stream(bytes);
  json::Reader reader;
  TreeBuilder tree;
  const json::ParseResult parsed = reader.Parse<kParseFlags>(stream, tree);
  if (parsed.IsError()) {
    why = "is not valid JSON (at byte " + std::to_string(parsed.Offset()) + ": " +
          json::GetParseError_En(parsed.Code()) + ")";
    return false;
  }
  return parseExport(tree.root, values, why);
}

}  // namespace engine
