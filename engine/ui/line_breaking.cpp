#include "engine/ui/line_breaking.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace engine {
namespace {

struct CodePoint {
  char32_t value = 0;
  std::size_t begin = 0, end = 0;  // bytes in the paragraph
};

// Code points of UTF-8 text; a malformed byte stands for itself, so nothing is lost.
std::vector<CodePoint> decode(std::string_view s) {
  std::vector<CodePoint> out;
  for (std::size_t i = 0; i < s.size();) {
    auto byte = static_cast<unsigned char>(s[i]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 1;
    if (i + length > s.size()) length = 1;
    char32_t value = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
      value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({value, i, i + length});
    i += length;
  }
  return out;
}

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t';
}

// Scripts written without spaces, which may break between any two characters.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool closes(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"!?,.:;)]}%"
      U"\u00BB\u0964\u0965\u3001\u3002\u300D\u300F\u3011\u30FB\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
      U"\uFF1F\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9"
      U"\u30C3"
      U"\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool opens(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\u00AB\u00A1\u00BF\u300C\u300E\u3010\uFF08";
  return kOpening.find(c) != std::u32string_view::npos;
}

// A place a line may end (before `end`) and the next begin (at `next`); the bytes between are
// the spaces the break eats.
struct Break {
  std::size_t end, next;
};

std::vector<Break> breaksOf(const std::vector<CodePoint>& cps, std::size_t length) {
  std::vector<Break> breaks;
  for (std::size_t i = 1; i < cps.size(); ++i) {
    const CodePoint& before = cps[i - 1];
    const CodePoint& here = cps[i];
    if (isSpace(here.value) && !isSpace(before.value)) {
      std::size_t j = i;
      while (j < cps.size() && isSpace(cps[j].value)) ++j;
      // Only one space is eaten; more stay at the start of the next line, as typed.
      if (j < cps.size() && !closes(cps[j].value) && !opens(before.value))
        breaks.push_back({here.begin, here.end});
    } else if (!isSpace(here.value) && !isSpace(before.value) &&
               (breaksAnywhere(before.value) || breaksAnywhere(here.value)) && !closes(here.value) &&
               !opens(before.value)) {
      breaks.push_back({here.begin, here.begin});
    }
  }
  breaks.push_back({length, length});
  return breaks;
}

void breakParagraph(std::string_view text, float width, const LineWidth& widthOf,
                    std::vector<std::string>& lines) {
  const std::vector<Break> breaks = breaksOf(decode(text), text.size());
  std::size_t start = 0;
  std::optional<Break> lastFit;
  for (std::size_t i = 0; i < breaks.size();) {
    const Break& b = breaks[i];
    if (widthOf(text.substr(start, b.end - start)) <= width) {
      lastFit = b;
      ++i;
      continue;
    }
    // Too wide: end the line at the last break that fitted and try this one again on the next,
    // or, when nothing fitted, let this word have a line of its own.
    const bool overlong = !lastFit;
    const Break at = overlong ? b : *lastFit;
    lines.emplace_back(text.substr(start, at.end - start));
    start = at.next;
    lastFit.reset();
    if (overlong) ++i;
    if (start >= text.size()) return;
  }
  if (lastFit) lines.emplace_back(text.substr(start));
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float width, const LineWidth& widthOf) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find('\n', from);
    std::string_view paragraph =
        text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    std::size_t before = lines.size();
    breakParagraph(paragraph, width, widthOf, lines);
    if (lines.size() == before) lines.emplace_back(paragraph);
    if (at == std::string_view::npos) return lines;
    from = at + 1;
  }
}

}  // namespace engine
