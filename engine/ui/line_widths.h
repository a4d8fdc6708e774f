// Widths of single lines of text as their font measures them, remembered per font and text: the
// same few texts ("-12", "+3", a counter) are made again and again, and shaping one costs thousands
// of instructions each time.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class FontFace;

class LineWidths {
 public:
  // How a line is measured when it is not yet known: its width in pixels, 0 when it cannot be.
  using Measure = int (*)(const FontFace* font, const char* line);

  // The widths of every label: fonts stay open until the process ends (`FontCache`), so a font's
  // address names one file, pixel size, outline and shaping for as long as it is remembered here.
  static LineWidths& shared();

  // Remembers at most `most` widths; one more forgets them all, to be measured again as needed.
  explicit LineWidths(std::size_t most, Measure measure);

  // The line's width in the font, in pixels; an empty line is 0 wide.
  int width(const FontFace* font, std::string_view line);
  std::size_t size() const { return count_; }

 private:
  using ByText = std::map<std::string, int, std::less<>>;

  std::size_t most_;
  Measure measure_;
  std::unordered_map<const FontFace*, ByText> byFont_;
  std::size_t count_ = 0;
};

}  // namespace engine
