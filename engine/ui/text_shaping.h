// How a font's letters are joined and ordered: the writing system whose rules shape them (Devanagari
// vowel signs move before their consonant, conjuncts join) and the direction the text runs in.
#pragma once

#include <string>
#include <tuple>

namespace engine {

enum class TextDirection { LeftToRight, RightToLeft };

struct TextShaping {
  // An ISO 15924 four-letter script code such as "Latn", "Cyrl", "Deva" or "Hani"; empty leaves the
  // font library's default, which applies no script's rules.
  std::string script;
  TextDirection direction = TextDirection::LeftToRight;

  bool operator==(const TextShaping&) const = default;
  // Written out: a defaulted <=> needs std::string's, which the browser's C++ library lacks.
  bool operator<(const TextShaping& other) const {
    return std::tie(script, direction) < std::tie(other.script, other.direction);
  }
};

}  // namespace engine
