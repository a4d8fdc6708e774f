// Labels shaped by their script's rules draw what HarfBuzz itself lays out: each word is shaped by
// the hb-shape tool, its glyphs drawn at the positions it gives, and the picture compared with the
// label's raster.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/font_cache.h"
#include "engine/ui/label.h"
#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

constexpr int kPixels = 64;
const TextShaping kDevanagari{"Deva", TextDirection::LeftToRight};

// Coverage from 0 to 1, row by row.
struct Coverage {
  int width = 0, height = 0;
  std::vector<float> values;
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : values[std::size_t(y * width + x)];
  }
};

// The part of the picture that has ink, so two pictures compare whatever their margins.
Coverage inked(const Coverage& c) {
  int left = c.width, top = c.height, right = -1, bottom = -1;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.at(x, y) > 0.12f) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  Coverage out;
  if (right < 0) return out;
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.values.push_back(c.at(x + left, y + top));
  return out;
}

Coverage coverageOf(SDL_Surface* s) {
  Coverage c{s->w, s->h, {}};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                  s->format, &r, &g, &b, &a);
      c.values.push_back(a / 255.0f);
    }
  return c;
}

// How much two pictures differ, from 0 (the same) to 1 (no ink in common), compared in blocks of
// a few pixels so that a pixel of rounding between two rasterisers does not count.
float difference(const Coverage& a, const Coverage& b) {
  constexpr int kBlock = 4;
  float apart = 0, total = 0;
  for (int by = 0; by < std::max(a.height, b.height); by += kBlock)
    for (int bx = 0; bx < std::max(a.width, b.width); bx += kBlock) {
      float inA = 0, inB = 0;
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x) inA += a.at(x, y), inB += b.at(x, y);
      apart += std::fabs(inA - inB);
      total += std::max(inA, inB);
    }
  return total > 0 ? apart / total : 1.0f;
}

struct ShapedGlyph {
  unsigned id;
  int dx, dy, advance;  // font units
};

// HarfBuzz's own shaping of the text, script guessed from the letters; empty when hb-shape fails.
std::vector<ShapedGlyph> harfBuzzShaping(const std::string& font, const std::string& text) {
  const std::string command = "hb-shape --no-glyph-names --output-format=json '" + font + "' '" + text + "'";
  std::string json;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) json.append(buffer, n);
    pclose(pipe);
  }
  rapidjson::Document doc;
  std::vector<ShapedGlyph> glyphs;
  if (doc.Parse(json.c_str()).HasParseError() || !doc.IsArray()) return glyphs;
  for (const auto& g : doc.GetArray())
    glyphs.push_back({g["g"].GetUint(), g["dx"].GetInt(), g["dy"].GetInt(), g["ax"].GetInt()});
  return glyphs;
}

// The glyphs drawn by FreeType at HarfBuzz's positions, each advance whole pixels as the font
// library lays them.
Coverage drawGlyphs(const std::string& font, const std::vector<ShapedGlyph>& glyphs) {
  Coverage c{kPixels * int(glyphs.size() + 2), kPixels * 3, {}};
  c.values.assign(std::size_t(c.width * c.height), 0.0f);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return c;
  if (FT_New_Face(library, font.c_str(), 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, kPixels) == 0) {
    const float perUnit = float(kPixels) / float(face->units_per_EM);
    float pen = kPixels;
    const float baseline = 2.0f * kPixels;
    for (const ShapedGlyph& g : glyphs) {
      if (FT_Load_Glyph(face, g.id, FT_LOAD_DEFAULT) == 0 &&
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = int(std::lround(pen + g.dx * perUnit)) + face->glyph->bitmap_left;
        const int top = int(std::lround(baseline - g.dy * perUnit)) - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bitmap.rows; ++y)
          for (unsigned x = 0; x < bitmap.width; ++x) {
            const int px = left + int(x), py = top + int(y);
            if (px < 0 || py < 0 || px >= c.width || py >= c.height) continue;
            float& v = c.values[std::size_t(py * c.width + px)];
            v = std::max(v, bitmap.buffer[y * unsigned(bitmap.pitch) + x] / 255.0f);
          }
      }
      pen += std::round(g.advance * perUnit);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return c;
}

class TextShapingTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto found = testing_engine::findFontFile("Lohit Devanagari");
    if (!found) GTEST_SKIP() << "no Lohit Devanagari font: install fonts-lohit-deva (scripts/install-deps)";
    if (harfBuzzShaping(found->string(), "क").empty())
      GTEST_SKIP() << "hb-shape does not run: install libharfbuzz-bin (scripts/install-deps)";
    file = found->string();
    assets.addSearchPath(found->parent_path().string());
    font = found->filename().string();
  }
  float differenceFromHarfBuzz(const std::string& text, const TextShaping& shaping) {
    auto label = make<Label>(text, font, float(kPixels));
    label->setShaping(shaping);
    PicturePtr raster = label->raster();
    if (!raster) return 1.0f;
    return difference(inked(coverageOf(raster->surface())),
                      inked(drawGlyphs(file, harfBuzzShaping(file, text))));
  }

  std::string file, font;
};

TEST_F(TextShapingTest, DevanagariLabelsDrawHarfBuzzsGlyphsInHarfBuzzsOrder) {
  // Vowel signs that go before their consonant, conjuncts, the reph, spaces and a "!".
  for (const char* word : {"दिन", "मिली ऊर्जा", "सर्वश्रेष्ठ", "क्षति", "शुरू करें", "जीत!", "टूटे कटाना खो गए।"}) {
    SCOPED_TRACE(word);
    EXPECT_LT(differenceFromHarfBuzz(word, kDevanagari), 0.1f);
  }
}

TEST_F(TextShapingTest, WithoutItsScriptTheVowelSignLandsAfterItsConsonant) {
  // The comparison tells the two apart: the font library's default shaping puts "ि" after "द".
  EXPECT_GT(differenceFromHarfBuzz("दिन", TextShaping{}), 0.4f);
}

TEST_F(TextShapingTest, LabelsTakeTheShapingOfTheirFontFileWhenMade) {
  auto before = make<Label>("दिन", font, 20);
  FontCache::shared().setShaping(font, kDevanagari);
  auto after = make<Label>("दिन", font, 20);
  auto moved = make<Label>("दिन", "fonts/other.ttf", 20);
  moved->setFontPath(font);
  FontCache::shared().setShaping(font, {});
  EXPECT_EQ(before->shaping(), TextShaping{});
  EXPECT_EQ(after->shaping(), kDevanagari);
  EXPECT_EQ(moved->shaping(), kDevanagari);
}

TEST_F(TextShapingTest, AScriptThatIsNotAFourLetterCodeIsLoggedOnceAndTextStillDraws) {
  auto a = make<Label>("दिन", font, 20);
  a->setShaping({"Devanagari", TextDirection::LeftToRight});
  auto b = make<Label>("दिन", font, 21);
  b->setShaping({"Devanagari", TextDirection::LeftToRight});
  EXPECT_EQ(LogCapture::count("Devanagari"), 1u);
  EXPECT_TRUE(a->raster());
}

}  // namespace
