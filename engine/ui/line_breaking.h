// Breaking text into lines that fit a width: at spaces, and between the characters of scripts that
// are written without spaces (Chinese, Japanese); never before closing punctuation or after opening
// punctuation, so a "!" or a "»" stays with its word.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The width of a line as drawn (shaped), in the same units as the width it must fit.
using LineWidth = std::function<float(std::string_view line)>;

// The text's lines, each no wider than `width` where its words allow: a word wider than the width
// keeps a line to itself. Every "\n" breaks. The one space at a break is dropped; every other
// character, space or mark is kept in order.
std::vector<std::string> breakLines(std::string_view text, float width, const LineWidth& widthOf);

}  // namespace engine
