// Every language the game offers, one row each. The game, the data check, the list of game files
// and the tests all read this table, so a new language is a row here plus its file under language/
// (and its flag picture and, for a new script, its font among the generated assets).
#pragma once

#include <array>
#include <cstddef>

// How a count picks the form of a counted text ("Lost %d katana|Lost %d katanas"): the forms are
// written in the order of the rule's categories.
enum class PluralRule {
  OneOther,      // one, other
  ZeroOneOther,  // 0 and 1 count as one, other
  OneFewMany,    // one (21, 31, ...), few (2-4, 22-24, ...), many
  Single,        // one form for every count
};

// Where the language files are, among the game's files.
inline constexpr const char* kLanguageFolder = "language/";

struct LanguageRow {
  int id;              // as stored under "lcase"
  const char* code;    // ISO 639-1, as the command line and the device name it
  const char* file;    // under kLanguageFolder
  const char* font;    // every label of the language is made in it
  const char* flag;    // the picture the language lists show
  const char* script;  // ISO 15924: the rules its font's text is shaped by
  const char* ownName;
  PluralRule plural;
  int listPosition;        // where the language lists show it, from 0
  bool guessedFromDevice;  // whether a first start in the device's language picks it
};

// In the order of the language files; English, the fallback, comes first.
inline constexpr std::array<LanguageRow, 8> kLanguageRows{{
    {0, "en", "en.json", "fonts/Lora-BoldItalic.ttf", "language/langimg/eng.jpg", "Latn", "English",
     PluralRule::OneOther, 0, true},
    {2, "fr", "fr.json", "fonts/Franc.ttf", "language/langimg/fra.jpg", "Latn", "Français",
     PluralRule::ZeroOneOther, 7, true},
    {4, "de", "gr.json", "fonts/ger.ttf", "language/langimg/ger.jpg", "Latn", "Deutsch", PluralRule::OneOther,
     4, true},
    {5, "es", "es.json", "fonts/spain.ttf", "language/langimg/es.jpg", "Latn", "Español",
     PluralRule::OneOther, 2, true},
    {7, "ru", "ru.json", "fonts/rus.ttf", "language/langimg/rus.jpg", "Cyrl", "Русский",
     PluralRule::OneFewMany, 1, true},
    {9, "ja", "jp.json", "fonts/jp.ttf", "language/langimg/jp.jpg", "Jpan", "日本語", PluralRule::Single, 3,
     true},
    {20, "vi", "vn.json", "fonts/Lora-BoldItalic.ttf", "language/langimg/vn.jpg", "Latn", "Tiếng Việt",
     PluralRule::Single, 5, false},
    {21, "hi", "id.json", "fonts/Hindindi.ttf", "language/langimg/hindi.jpg", "Deva", "हिन्दी",
     PluralRule::ZeroOneOther, 6, false},
}};

inline constexpr std::size_t kLanguageCount = kLanguageRows.size();

// The ids in the order the language lists show them.
constexpr std::array<int, kLanguageCount> languagesInListOrder() {
  std::array<int, kLanguageCount> order{};
  std::array<bool, kLanguageCount> taken{};
  for (const LanguageRow& row : kLanguageRows) {
    // Two rows at one position, or one past the end, stop the build here.
    if (row.listPosition < 0 || row.listPosition >= static_cast<int>(kLanguageCount) ||
        taken[static_cast<std::size_t>(row.listPosition)])
      throw "every language needs a list position of its own, from 0 to the number of languages - 1";
    taken[static_cast<std::size_t>(row.listPosition)] = true;
    order[static_cast<std::size_t>(row.listPosition)] = row.id;
  }
  return order;
}

constexpr bool idsAreDistinct() {
  for (std::size_t a = 0; a < kLanguageCount; ++a)
    for (std::size_t b = a + 1; b < kLanguageCount; ++b)
      if (kLanguageRows[a].id == kLanguageRows[b].id) return false;
  return true;
}
static_assert(idsAreDistinct(), "two languages share an id");

// The row of the language with this id, or none.
constexpr const LanguageRow* findLanguageRow(int id) {
  for (const LanguageRow& row : kLanguageRows)
    if (row.id == id) return &row;
  return nullptr;
}
