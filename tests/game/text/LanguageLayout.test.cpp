// Every language's longest texts, drawn in the language's own font and script and broken into lines
// to fit a frame, keep each space and each character: a break eats one space, and every space left
// shows as a gap on screen.
#include <SDL.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "engine/ui/text_fit.h"
#include "game/text/LanguageTable.h"
#include "game/text/Languages.h"

// Names the language in gtest's messages instead of dumping its bytes.
void PrintTo(const LanguageRow& language, std::ostream* out) {
  *out << language.file << " (language " << language.id << ")";
}

namespace {

constexpr std::size_t kLongestTexts = 12;
constexpr float kPointSize = 40;
// A frame about as wide as the result panel's text, at this point size.
constexpr engine::Size kFrame{700, 260};

std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string> longestTexts(engine::AssetReader& assets, const std::string& file) {
  std::vector<std::string> texts;
  rapidjson::Document doc;
  auto json = assets.readText(kLanguageFolder + file, Languages::kMaxFileBytes);
  if (!json || doc.Parse(json->c_str()).HasParseError() || !doc.IsObject()) return texts;
  for (const auto& member : doc.GetObject())
    if (member.value.IsString()) texts.emplace_back(member.value.GetString());
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return codePoints(a) > codePoints(b); });
  texts.resize(std::min(texts.size(), kLongestTexts));
  return texts;
}

// Why the lines are not the text with only breaking spaces taken out, or empty when they are.
std::string linesLoseSomething(const std::string& text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && (text[at] == ' ' || text[at] == '\n')) ++at;
    if (text.compare(at, lines[i].size(), lines[i]) != 0)
      return "line \"" + lines[i] + "\" is not the text there";
    at += lines[i].size();
  }
  return at == text.size() ? "" : "the lines end before the text does";
}

// Runs of columns without ink, at least `wide` pixels, between the first ink and the last.
int inkGaps(SDL_Surface* s, int top, int bottom, int wide) {
  std::vector<bool> inked(std::size_t(s->w), false);
  for (int y = std::max(0, top); y < std::min(s->h, bottom); ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                  s->format, &r, &g, &b, &a);
      if (a > 40) inked[std::size_t(x)] = true;
    }
  int gaps = 0, run = 0;
  bool seenInk = false;
  for (bool ink : inked) {
    if (ink) {
      if (seenInk && run >= wide) ++gaps;
      seenInk = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

class LanguageLayout : public ::testing::TestWithParam<LanguageRow> {
 protected:
  void SetUp() override {
    engine::Context context;
    context.store = store.get();
    context.assets = &assets;
    engine::Context::install(context);
  }
  void TearDown() override {
    engine::Context::current().objects = std::make_shared<engine::RunObjects>();
    engine::Context::install({});
  }

  std::unique_ptr<engine::Store> store = engine::Store::inMemory();
  engine::AssetReader assets{{TG_SOURCE_ASSETS, TG_GENERATED_ASSETS}};
};

TEST_P(LanguageLayout, LongestTextsKeepTheirSpacesThroughWrappingAndFitting) {
  Languages::current().setLanguage(GetParam().id);
  const std::string font = Languages::current().fontPath();
  ASSERT_TRUE(engine::Label::canLoadFont(font)) << font;
  const std::vector<std::string> texts = longestTexts(assets, GetParam().file);
  ASSERT_EQ(texts.size(), kLongestTexts);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    engine::Label label(text, font, kPointSize);
    engine::fitText(label, kFrame, engine::TextFit::Wrap);
    EXPECT_EQ(linesLoseSomething(text, label.lines()), "");

    // Each line alone, so that its gaps are its own: every space it keeps is a gap on screen.
    for (const std::string& line : label.lines()) {
      engine::Label drawn(line, font, kPointSize);
      engine::PicturePtr raster = drawn.raster();
      if (!raster) continue;
      const int spaces = int(std::count(line.begin(), line.end(), ' '));
      EXPECT_GE(inkGaps(raster->surface(), 0, raster->pixelHeight(), int(kPointSize * 0.06f)), spaces)
          << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageLayout, ::testing::ValuesIn(kLanguageRows),
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
