#include "engine/ui/line_widths.h"

#include "engine/ui/font_face.h"

namespace engine {
namespace {

// Enough for every short text a session shows many times; a long text broken into lines adds a
// width for each line tried, so a few of those fit too.
constexpr std::size_t kMostSharedWidths = 4096;

int measureWithFont(const FontFace* font, const char* line) {
  return font->width(line);
}

}  // namespace

LineWidths& LineWidths::shared() {
  static LineWidths widths(kMostSharedWidths, measureWithFont);
  return widths;
}

LineWidths::LineWidths(std::size_t most, Measure measure) : most_(most), measure_(measure) {}

int LineWidths::width(const FontFace* font, std::string_view line) {
  if (line.empty()) return 0;
  ByText& known = byFont_[font];
  if (auto it = known.find(line); it != known.end()) return it->second;
  std::string text(line);
  const int w = measure_(font, text.c_str());
  if (count_ >= most_) {
    for (auto& [f, widths] : byFont_) widths.clear();
    count_ = 0;
  }
  known.emplace(std::move(text), w);
  ++count_;
  return w;
}

}  // namespace engine
