/*
 * Chooses the game's language, loads its text file and answers lookups by key. The constructor
 * takes the stored language, else the device's, else English, and load then sets the font, its
 * shaping, the stored choice and the text table. Files go through parseLanguageText, which caps
 * their size and nesting; checkLanguageText runs the same parse without changing any state. After
 * a refused file lastParseFailed_ makes lookups return their keys until a later load succeeds.
 * countedTextForKey builds on textForKey, picking a plural form and filling in the number.
 */
#include "game/text/Languages.h"

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>
#include <optional>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/label.h"
#include "game/save/StoreKeys.h"
#include "game/text/LanguageTable.h"
#include "game/text/PluralForms.h"

namespace {

constexpr const char* kLogTag = "language";
constexpr const char* kLanguageKey = keys::language.name;
// Means that no language is stored, so no row of the table may have -1 as its id.
constexpr int kNoLanguage = -1;
constexpr int kEnglish = 0;

// The fallback is dereferenced without a test, so the table must keep a row with id 0.
const LanguageRow& languageOrEnglish(int id) {
  const LanguageRow* row = findLanguageRow(id);
  return row ? *row : *findLanguageRow(kEnglish);
}

void logUnknownLanguage() {
  engine::logLine(engine::LogLevel::Info, kLogTag, "Unknown language. Use english");
}

// Changes only the letters A to Z, whatever the locale; other bytes pass through unchanged.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// "de", "de-AT", "de_AT" and "DE" all name German.
std::optional<int> idForDeviceLanguage(std::string code) {
  // Without a separator find_first_of gives npos and the whole code is kept. An empty code matches
  // no row, and neither does "vi", whose row is not guessed from the device.
  code = lowerCase(code.substr(0, code.find_first_of("-_")));
  for (const LanguageRow& row : kLanguageRows)
    if (row.guessedFromDevice && code == row.code) return row.id;
  return std::nullopt;
}

// Forwards every event to the document, refusing containers nested deeper than the cap, so that a
// hostile file cannot build a value too deep for the recursive code that later walks it.
template <typename Inner>
class DepthLimitedHandler {
 public:
  explicit DepthLimitedHandler(Inner& inner) : inner_(inner) {}
  bool tooDeep() const { return tooDeep_; }

  bool Null() { return inner_.Null(); }
  bool Bool(bool b) { return inner_.Bool(b); }
  bool Int(int i) { return inner_.Int(i); }
  bool Uint(unsigned i) { return inner_.Uint(i); }
  bool Int64(int64_t i) { return inner_.Int64(i); }
  bool Uint64(uint64_t i) { return inner_.Uint64(i); }
  bool Double(double d) { return inner_.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return inner_.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return inner_.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return inner_.Key(s, n, copy); }
  // enter comes first, so a container that is too deep never reaches the document. The false it
  // returns makes the parser stop.
  bool StartObject() { return enter() && inner_.StartObject(); }
  bool EndObject(rapidjson::SizeType n) { return leave() && inner_.EndObject(n); }
  bool StartArray() { return enter() && inner_.StartArray(); }
  bool EndArray(rapidjson::SizeType n) { return leave() && inner_.EndArray(n); }

 private:
  bool enter() {
    // The depth is raised before the test, so exactly kMaxNesting levels pass and the next one is
    // refused. Objects and arrays count together: with a cap of 3, the fourth bracket of [[[[
    // would be refused.
    if (++depth_ <= Languages::kMaxNesting) return true;
    tooDeep_ = true;
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  Inner& inner_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

// Strict, iterative parse (no recursion on the parser's side) of a whole language file. Returns
// the reason for refusing it, or an empty string.
std::string parseLanguageText(std::string_view text, rapidjson::Document& document) {
  // The limit is written out in the message, so a change of kMaxFileBytes needs a change of this
  // text too.
  if (text.size() > Languages::kMaxFileBytes) return "larger than 4 MiB";
  rapidjson::ParseResult result;
  bool tooDeep = false;
  auto generate = [&](rapidjson::Document& target) {
    rapidjson::MemoryStream memory(text.data(), text.size());
    // Skips a UTF-8 byte-order mark, as the document's own parse does.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    DepthLimitedHandler<rapidjson::Document> handler(target);
    rapidjson::Reader reader;
    // The flags do not include the one that stops after the root value, so further text behind it
    // is an error.
    result = reader.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(input, handler);
    tooDeep = handler.tooDeep();
    return !result.IsError();
  };
  // Populate takes over the parsed value only if generate returns true; after an error the
  // document stays null.
  document.Populate(generate);
  // Tested before the general error, because the parser reports a handler's refusal only as a
  // termination, which would hide the real reason.
  if (tooDeep)
    return "nested deeper than " + std::to_string(Languages::kMaxNesting) + " levels at offset " +
           std::to_string(result.Offset());
  if (result.IsError())
    return std::string(rapidjson::GetParseError_En(result.Code())) + " (offset " +
           std::to_string(result.Offset()) + ")";
  // The lookups walk the root's members, which only an object has.
  if (!document.IsObject()) return "the root is not an object";
  return {};
}

}  // namespace

struct Languages::Table {
  rapidjson::Document document;
};

// Unlike the device's language, the code must match in full apart from case, and every row can be
// chosen: "VI" gives 20, while "de-AT" gives nothing.
std::optional<int> Languages::idForCode(std::string_view code) {
  const std::string lower = lowerCase(code);
  for (const LanguageRow& row : kLanguageRows)
    if (lower == row.code) return row.id;
  return std::nullopt;
}

std::string Languages::codes() {
  std::string list;
  for (const LanguageRow& row : kLanguageRows) list += (list.empty() ? "" : ", ") + std::string(row.code);
  return list;
}

Languages& Languages::current() {
  return engine::Context::object<Languages>();
}

Languages::Languages() {
  selectInitialLanguage();
}
Languages::~Languages() = default;

void Languages::selectInitialLanguage() {
  const engine::Context& context = engine::Context::current();
  // Without a store the language counts as not stored, and the device is asked instead.
  int id = context.store ? context.store->getInt(kLanguageKey, kNoLanguage) : kNoLanguage;
  if (id != kNoLanguage) {
    setLanguage(id);
    return;
  }
  std::optional<int> detected = idForDeviceLanguage(context.device ? context.device->language() : "");
  if (!detected) logUnknownLanguage();
  load(detected.value_or(kEnglish));
}

// The unknown id is logged here because load falls back to English without a word.
void Languages::setLanguage(int id) {
  if (!findLanguageRow(id)) logUnknownLanguage();
  load(languageOrEnglish(id).id);
}

void Languages::load(int id) {
  const LanguageRow& info = languageOrEnglish(id);
  const engine::Context& context = engine::Context::current();
  // Language, font and stored choice are set before the file is read, so they hold even if the
  // file is then refused.
  language_ = info.id;
  fontPath_ = info.font;
  // Every label made in the font from now on is shaped by its language's script.
  engine::FontCache::shared().setShaping(info.font, {info.script, engine::TextDirection::LeftToRight});
  if (context.store) context.store->setInt(kLanguageKey, info.id);

  const std::string path = std::string(kLanguageFolder) + info.file;
  // This wording stands when there is no asset reader; readText is given the string to put its own
  // reason in.
  std::string unread = "is missing";
  std::optional<std::string> text =
      context.assets ? context.assets->readText(path, kMaxFileBytes, &unread) : std::nullopt;
  // The file is parsed into a new table, which replaces the old one only after the whole file has
  // been accepted.
  auto table = std::make_unique<Table>();
  std::string problem = text ? parseLanguageText(*text, table->document) : unread;
  if (!problem.empty()) {
    // The previous table stays allocated but unused: every lookup now answers with its key.
    lastParseFailed_ = true;
    engine::logLine(engine::LogLevel::Error, kLogTag, "Language file parsing error!");
    engine::logLine(engine::LogLevel::Error, kLogTag, "Language file parsing error!");
    engine::logLine(engine::LogLevel::Error, kLogTag,
                    "The language file " + path + (text ? " cannot be used: " + problem : " " + unread));
    return;
  }
  table_ = std::move(table);
  lastParseFailed_ = false;
  // Keys missing from the new file are to be reported again, even if they were already reported
  // for the previous language.
  reportedMissing_.clear();
}

std::string Languages::textForKey(const std::string& key) {
  if (lastParseFailed_ || !table_) return key;
  const rapidjson::Value& root = table_->document;
  for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
    const rapidjson::Value& name = member->name;
    // Lengths are compared first, so memcmp never reads past the shorter of the two. The walk
    // stops at the first match, so the first of two equal keys counts.
    if (name.GetStringLength() != key.size() || std::memcmp(name.GetString(), key.data(), key.size()) != 0)
      continue;
    if (member->value.IsString()) return {member->value.GetString(), member->value.GetStringLength()};
    // insert is true only the first time, so a key looked up again and again is logged once per
    // loaded table.
    if (reportedMissing_.insert(key).second)
      engine::logLine(engine::LogLevel::Warning, kLogTag, "Language key has no text: " + key);
    return key;
  }
  if (reportedMissing_.insert(key).second)
    engine::logLine(engine::LogLevel::Warning, kLogTag, "Language key missing: " + key);
  return key;
}

std::string Languages::countedTextForKey(const std::string& key, long long count) {
  std::string forms = textForKey(key);
  // A key without a text shows itself with the number, so that the count is still read.
  if (forms == key) forms = key + " %d";
  // A file with fewer forms than its language has uses its last one.
  std::size_t begin = 0;
  // Each step moves begin past one bar. In English a count of 3 takes the second form of "Lost %d
  // katana|Lost %d katanas" and gives "Lost 3 katanas".
  for (int form = pluralForm(language_, count); form > 0; --form) {
    const std::size_t bar = forms.find('|', begin);
    if (bar == std::string::npos) break;
    begin = bar + 1;
  }
  // For the last form find gives npos; the length is then far too large, and substr cuts it to the
  // end of the text.
  std::string text = forms.substr(begin, forms.find('|', begin) - begin);
  const std::string number = std::to_string(count);
  // The search goes on behind the inserted number, so each %d of the form is replaced.
  for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + number.size()))
    text.replace(at, 2, number);
  return text;
}

std::shared_ptr<engine::Label> Languages::ownNameLabel(int id, float size) {
  const LanguageRow& info = languageOrEnglish(id);
  auto label = engine::make<engine::Label>(info.ownName, info.font, size);
  // Shaping is set on the label itself, since a list shows names in several scripts while load
  // sets it only for the chosen language's font.
  label->setShaping({info.script, engine::TextDirection::LeftToRight});
  return label;
}

std::string Languages::flagPicture(int id) const {
  return languageOrEnglish(id).flag;
}

std::string Languages::checkLanguageText(std::string_view text) {
  rapidjson::Document document;
  return parseLanguageText(text, document);
}
