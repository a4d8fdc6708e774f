// How a font's letters are joined and ordered: the writing system whose rules shape them (Devanagari
// vowel signs move before their consonant, conjuncts join) and the direction the text runs in.
#pragma once

#include <compare>
#include <string>

namespace engine {

enum class TextDirection { LeftToRight, RightToLeft };

struct TextShaping {
  // An ISO 15924 four-letter script code such as "Latn", "Cyrl", "Deva" or "Hani"; empty leaves the
  // font library's default, which applies no script's rules.
  std::string script;
  TextDirection direction = TextDirection::LeftToRight;

  auto operator<=>(const TextShaping&) const = default;
};

}  // namespace engine
