// The language tables: which language is current, its texts and its font, and the flag pictures.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/text/LanguageTable.h"

namespace engine {
class Label;
}  // namespace engine

class Languages {
 public:
  Languages();
  // The run's instance, made on first use and gone with the run's context.
  static Languages& current();

  // The order both language panels offer the languages in, by id.
  static constexpr std::array<int, kLanguageCount> kPanelOrder = languagesInListOrder();

  void setLanguage(int id);
  // The id of the language with this ISO 639-1 code ("ja", "HI"), any of those offered.
  static std::optional<int> idForCode(std::string_view code);
  // Every code idForCode knows, in the order of the language files: "en, fr, ...".
  static std::string codes();
  std::string textForKey(const std::string& key);
  // A text with a number in it: the form the count takes in this language (see PluralForms.h), with
  // the count where the form says "%d" ("Lost %d katana|Lost %d katanas" gives "Lost 2 katanas").
  // A key without a text reads as the key and the count ("lostKata 2").
  std::string countedTextForKey(const std::string& key, long long count);
  std::string flagPicture(int id) const;
  // The language's own name ("Deutsch", "日本語") in its own font and script, as the language
  // lists show it beside its flag.
  static std::shared_ptr<engine::Label> ownNameLabel(int id, float size);
  // The TrueType font every label of the current language is made in; loading a language also
  // tells the font cache which script that font's text is shaped by.
  const std::string& fontPath() const { return fontPath_; }

  // Why a language file's text is refused, or an empty string when it would load. Shared with the
  // data check so that it refuses exactly what the game refuses.
  static std::string checkLanguageText(std::string_view text);

  // Language files above this size are refused unread.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  // Deeper arrays and objects are refused; a language file needs depth 1.
  static constexpr int kMaxNesting = 64;

  ~Languages();

 private:
  struct Table;

  void selectInitialLanguage();
  void load(int id);

  int language_ = 0;
  std::string fontPath_;
  std::unique_ptr<Table> table_;
  bool lastParseFailed_ = true;
  std::set<std::string, std::less<>> reportedMissing_;
};
