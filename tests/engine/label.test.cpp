/*
 * Checks how Label measures, rasterises, draws, wraps and fits text with a real font. SetUp looks
 * for a font file, adds its folder to the asset search path and keeps the bare file name, which
 * the label and sizeOf helpers pass on. The font may differ between machines, so sizes are mostly
 * compared as ratios or within tolerances. Tests about drawing place a label in the scene and
 * render it, and rasterCount() shows whether a raster was made anew or reused. The missing-font
 * test uses the plain fixture and so runs without a font.
 */
#include "engine/ui/label.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/sdl_render_target.h"
#include "engine/ui/text_fit.h"
#include "tests/support/stage_fixture.h"

using namespace engine;
using testing_engine::StageFixture;

namespace {

class LabelTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto found = testing_engine::findTestFont();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test here goes on
    // with font unset.
    if (!found)
      GTEST_SKIP() << "no TrueType font found: the build generated none and fontconfig knows no DejaVu Sans";
    assets.addSearchPath(found->parent_path().string());
    font = found->filename().string();
  }
  LabelPtr label(const std::string& text, float size = 18) { return make<Label>(text, font, size); }
  Size sizeOf(const std::string& text, float size = 18) { return label(text, size)->contentSize(); }

  std::string font;
};

TEST_F(LabelTest, SizeComesFromTheFontsRealMetrics) {
  Size hello = sizeOf("Hello");
  Size wider = sizeOf("Hello world");
  EXPECT_GT(wider.width, hello.width * 1.5f);
  EXPECT_FLOAT_EQ(wider.height, hello.height);
  // A line is about as high as the point size says, a little more for ascent and descent.
  EXPECT_GT(hello.height, 18.0f);
  EXPECT_LT(hello.height, 18.0f * 1.6f);
  // Real glyph widths, not a count of characters.
  EXPECT_LT(sizeOf("iiii").width, sizeOf("WWWW").width * 0.6f);
}

TEST_F(LabelTest, LinesStackAndTheWidestSetsTheWidth) {
  Size one = sizeOf("Coins");
  Size two = sizeOf("Coins\n+500");
  Size three = sizeOf("a\nb\nc");
  // Two lines against one should give about 2 and three against two about 1.5. The limits 1.8 and
  // 1.3 leave room for a font's line spacing.
  EXPECT_GT(two.height, one.height * 1.8f);
  EXPECT_GT(three.height, two.height * 1.3f);
  EXPECT_FLOAT_EQ(sizeOf("Coins\ni").width, one.width);
  EXPECT_FLOAT_EQ(sizeOf("i\nCoins").width, one.width);
  EXPECT_EQ(label("a\nb\nc")->lineCount(), 3u);
}

TEST_F(LabelTest, SizeScalesWithThePointSize) {
  struct Case {
    float from, to;
  };
  for (Case c : {Case{18, 36}, Case{13, 26}, Case{20, 35}}) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    Size small = sizeOf("Upgrade shop", c.from), big = sizeOf("Upgrade shop", c.to);
    float ratio = c.to / c.from;
    // Hinting and rounding to whole pixels keep text from scaling exactly, so 8 percent is
    // allowed: from 18 to 36 the ratio may lie between 1.84 and 2.16.
    EXPECT_NEAR(big.width / small.width, ratio, ratio * 0.08f);
    EXPECT_NEAR(big.height / small.height, ratio, ratio * 0.08f);
  }
}

TEST_F(LabelTest, ContentScaleSharpensTheRasterButKeepsTheDesignSize) {
  auto l = place(label("Start"), {240, 160});
  Size atOne = l->contentSize();
  int pixelsAtOne = l->raster()->pixelWidth();

  // About 4.27 pixels to a design unit. The raster has to grow by that factor while contentSize()
  // stays the same, or layouts would shift with the screen's resolution.
  stage.setContentScaleFactor(2048.0f / 480.0f);
  auto sharp = label("Start");
  EXPECT_EQ(sharp->contentSize(), atOne);
  PicturePtr raster = sharp->raster();
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->designSize(), atOne);
  EXPECT_NEAR(raster->pixelWidth(), pixelsAtOne * 2048.0 / 480.0, pixelsAtOne * 0.15);
  // A label made before the change follows it at its next drawing.
  EXPECT_GT(l->raster()->pixelWidth(), pixelsAtOne * 3);
}

TEST_F(LabelTest, DrawnLabelsAreRasterisedAtTheScaleTheyAreDrawnAt) {
  // A 960 x 640 output shows the 480 x 320 design area at 2 pixels a unit.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The target has its own block so that it is gone before the renderer and the surface beneath
    // it are destroyed.
    SdlRenderTarget target(renderer, {480, 320});
    target.clear(kBlack);
    auto full = place(label("Start"), {240, 160});
    auto half = place(label("Start"), {240, 100});
    half->setScale(0.5f);
    stage.render(target);
    const int pixels = full->raster()->pixelWidth();
    EXPECT_NEAR(pixels, 2 * full->contentSize().width, 3) << "two pixels a unit, whatever the content scale";
    // At scale 0.5 on a 2-pixel output this label needs one pixel a unit, half of what the
    // full-size one needs.
    EXPECT_NEAR(half->raster()->pixelWidth(), pixels / 2, 3);
    const std::size_t before = half->rasterCount();
    // 0.52 is only 4 percent away from the scale the raster was made for, so the old one is still
    // used.
    half->setScale(0.52f);
    stage.render(target);
    EXPECT_EQ(half->rasterCount(), before) << "a small change of scale keeps the raster";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(LabelTest, RasterisedOnlyWhenTextFontOrSizeChanges) {
  auto l = place(label("1200"), {240, 160});
  EXPECT_EQ(l->rasterCount(), 0u);  // nothing is made until it is drawn
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(l->rasterCount(), 1u);

  struct Step {
    const char* what;
    void (*change)(Label&);
    std::size_t expected;
  };
  // The steps build on each other and expected is the running total, so a step put in or moved
  // changes the numbers after it. Colour, shadow and position act when drawing and add nothing. An
  // outline needs a picture of its own, but its colour is again only a tint.
  const Step steps[] = {
      {"same text", [](Label& x) { x.setText("1200"); }, 1},
      {"colour",
       [](Label& x) {
         x.setTextColor({255, 20, 20});
       },
       1},
      {"shadow",
       [](Label& x) {
         x.enableShadow(kBlack, {2, -2});
       },
       1},
      {"moved and scaled",
       [](Label& x) {
         x.setPosition(10, 10);
         // Through frame() a scale of 0.7 keeps the raster, while the SDL target in the test above
         // gets one sized for the drawn scale.
         x.setScale(0.7f);
       },
       1},
      {"new text", [](Label& x) { x.setText("1150"); }, 2},
      {"new size", [](Label& x) { x.setFontSize(20); }, 3},
      {"new alignment", [](Label& x) { x.setAlignment(TextAlignment::Center); }, 4},
      {"outline", [](Label& x) { x.enableOutline(kBlack, 1.5f); }, 5},
      {"outline colour",
       [](Label& x) {
         x.enableOutline({90, 0, 0}, 1.5f);
       },
       5},
      {"wrap width", [](Label& x) { x.setWrapWidth(500); }, 6},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(*l);
    // The first frame makes a new raster if one is due, and the second must reuse it. A label that
    // rasterised on each draw would count one too many.
    frame();
    frame();
    EXPECT_EQ(l->rasterCount(), s.expected);
  }
}

TEST_F(LabelTest, RasterIsWhiteCoverageDrawnInTheLabelsColour) {
  auto l = place(label("Hg"), {240, 160});
  l->setTextColor({255, 20, 20});
  const auto& f = frame();
  ASSERT_EQ(f.draws.size(), 1u);
  EXPECT_EQ(f.draws[0].tint, (Color{255, 20, 20}));
  EXPECT_EQ(f.draws[0].size, l->contentSize());

  SDL_Surface* s = l->raster()->surface();
  ASSERT_NE(s, nullptr);
  Uint8 strongest = 0;
  bool allWhite = true;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      // Rows lie pitch bytes apart, which can be more than four times the width, so the row is
      // found in bytes before it is indexed as 32-bit pixels.
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                  s->format, &r, &g, &b, &a);
      strongest = std::max(strongest, a);
      // White multiplied by a tint gives the tint itself, which is why one raster serves every
      // text colour. Pixels with alpha 0 do not show, so their colour is not checked.
      if (a > 0 && (r != 255 || g != 255 || b != 255)) allWhite = false;
    }
  EXPECT_GT(strongest, 200);
  EXPECT_TRUE(allWhite);
}

TEST_F(LabelTest, ShadowIsDrawnFirstAtItsOffset) {
  auto l = place(label("Start"), {240, 160});
  l->setTextColor({255, 20, 20});
  l->enableShadow(kBlack, {2, -2});
  const auto& f = frame();
  ASSERT_EQ(f.draws.size(), 2u);
  const PictureDraw &shadow = f.draws[0], &text = f.draws[1];
  EXPECT_EQ(shadow.tint, kBlack);
  EXPECT_EQ(text.tint, (Color{255, 20, 20}));
  EXPECT_EQ(shadow.picture, text.picture);
  // Both draws carry the label's own position, so subtracting one translation from the other
  // leaves just the shadow's offset.
  EXPECT_FLOAT_EQ(shadow.transform.tx - text.transform.tx, 2);
  EXPECT_FLOAT_EQ(shadow.transform.ty - text.transform.ty, -2);
}

TEST_F(LabelTest, OutlineIsDrawnBehindTheTextAndCastsTheShadow) {
  auto l = place(label("Crit 120"), {240, 160});
  l->setTextColor({255, 220, 0});
  l->enableOutline({40, 0, 0}, 2);
  const auto& f = frame();
  ASSERT_EQ(f.draws.size(), 2u);
  const PictureDraw &outline = f.draws[0], &text = f.draws[1];
  EXPECT_EQ(outline.tint, (Color{40, 0, 0}));
  EXPECT_EQ(text.tint, (Color{255, 220, 0}));
  EXPECT_NE(outline.picture, text.picture);
  // Two units larger on every side, and centred on the text.
  EXPECT_NEAR(outline.size.width, text.size.width + 4, 0.5f);
  EXPECT_NEAR(outline.size.height, text.size.height + 4, 0.5f);
  // The extra 2 units on each side make the picture 4 larger, and its origin moves by -2 on both
  // axes to keep the centres together.
  EXPECT_NEAR(outline.transform.tx - text.transform.tx, -2, 0.25f);
  EXPECT_NEAR(outline.transform.ty - text.transform.ty, -2, 0.25f);
  // The outline does not count towards contentSize(), so turning it on cannot shift a layout.
  EXPECT_EQ(l->contentSize(), label("Crit 120")->contentSize());

  l->enableShadow(kBlack, {2, -2});
  const auto& shadowed = frame();
  ASSERT_EQ(shadowed.draws.size(), 3u);
  // The order is now shadow, outline, text. The shadow shares the outline's picture, so it has the
  // wider shape and not that of the bare text.
  EXPECT_EQ(shadowed.draws[0].picture, shadowed.draws[1].picture);
  EXPECT_EQ(shadowed.draws[0].tint, kBlack);
  EXPECT_FLOAT_EQ(shadowed.draws[0].transform.tx - shadowed.draws[1].transform.tx, 2);

  l->disableOutline();
  l->disableShadow();
  EXPECT_EQ(frame().draws.size(), 1u);
}

TEST_F(LabelTest, WrapWidthBreaksTheTextIntoLinesThatFit) {
  const std::string text = "Broken katanas are lost. Place your katanas again!";
  auto l = label(text);
  const Size oneLine = l->contentSize();
  // Half the width would need a break exactly in the middle. The extra 5 percent lets two uneven
  // lines fit without a third.
  l->setWrapWidth(oneLine.width * 0.55f);
  ASSERT_EQ(l->lineCount(), 2u);
  EXPECT_LE(l->contentSize().width, oneLine.width * 0.55f);
  EXPECT_GT(l->contentSize().height, oneLine.height * 1.8f);
  // A break takes the place of one space, so joining the lines with a space gives the text back,
  // and text() itself never shows the break.
  EXPECT_EQ(l->lines()[0] + " " + l->lines()[1], text);
  EXPECT_EQ(l->text(), text);
  // The laid-out lines are what is drawn: the raster is as tall as two lines.
  EXPECT_GT(l->raster()->pixelHeight(), label("a\nb")->raster()->pixelHeight() * 0.9f);

  // A width of 0 turns wrapping off and restores the exact size on one line.
  l->setWrapWidth(0);
  EXPECT_EQ(l->lineCount(), 1u);
  EXPECT_EQ(l->contentSize(), oneLine);
}

TEST_F(LabelTest, FittingKeepsTheTextInsideItsArea) {
  struct Case {
    const char* text;
    float width, height;  // of the area, in widths and heights of the text on one line
    TextFit fit;
    std::size_t lines;
    bool shrunk;
  };
  // The two dungeon rows differ only in height. An area 2.5 lines high holds both wrapped lines at
  // full size, while one of 1.5 lines is too low for two, so the label is shrunk as well.
  const Case cases[] = {
      {"OK", 2, 2, TextFit::Shrink, 1, false},
      {"Freischalten", 0.5f, 2, TextFit::Shrink, 1, true},
      {"The dungeon core was destroyed!", 0.6f, 2.5f, TextFit::Wrap, 2, false},
      {"The dungeon core was destroyed!", 0.6f, 1.5f, TextFit::Wrap, 2, true},
      // One long word cannot be broken: it is shrunk.
      {"Freischalten", 0.5f, 4, TextFit::Wrap, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " in " << c.width << " x " << c.height);
    auto l = label(c.text);
    const Size area{l->contentSize().width * c.width, l->contentSize().height * c.height};
    float scale = fitText(*l, area, c.fit);
    // fitText both sets the scale on the label and returns it. contentSize() stays unscaled, so it
    // is multiplied by the scale before it is compared with the area.
    EXPECT_EQ(l->scaleX(), scale);
    EXPECT_LE(l->contentSize().width * scale, area.width + 0.01f);
    EXPECT_LE(l->contentSize().height * scale, area.height + 0.01f);
    EXPECT_EQ(l->lineCount(), c.lines);
    EXPECT_EQ(scale < 1, c.shrunk);
  }
  // Never larger than asked.
  auto small = label("OK");
  // The last argument is the upper limit: the area has room to spare, yet the scale stays at 0.8.
  EXPECT_FLOAT_EQ(fitText(*small, {400, 400}, TextFit::Shrink, 0.8f), 0.8f);
}

TEST_F(LabelTest, CentredLinesSitInTheMiddleOfTheWidest) {
  auto leftmostInk = [](const Picture& p, int rows) {
    SDL_Surface* s = p.surface();
    // Starting at the full width means that rows without ink return the width and not 0, which
    // would pass for text at the left edge.
    int first = s->w;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                    s->format, &r, &g, &b, &a);
        // Alpha of 64 or less is taken for the soft edge of a glyph and not for ink.
        if (a > 64) first = std::min(first, x);
      }
    return first;
  };
  auto l = label("I\nWWWWWWWW", 30);
  // The upper half of the raster holds the line with the single I. Further rows would bring in the
  // wide line, which starts at the left in both alignments.
  int topLineRows = l->raster()->pixelHeight() / 2;
  int left = leftmostInk(*l->raster(), topLineRows);
  l->setAlignment(TextAlignment::Center);
  // The raster is fetched again because a new alignment makes a new one.
  int centred = leftmostInk(*l->raster(), topLineRows);
  EXPECT_LT(left, l->raster()->pixelWidth() / 8);
  EXPECT_GT(centred, l->raster()->pixelWidth() / 3);
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndDrawsNothing) {
  auto l = place(label(""), {240, 160});
  EXPECT_EQ(l->contentSize(), (Size{0, 0}));
  EXPECT_TRUE(frame().draws.empty());
  l->setText("9");
  EXPECT_GT(l->contentSize().width, 0);
  EXPECT_EQ(frame().draws.size(), 1u);
}

// No font needed: a label in a font that is not there.
using MissingFontLabel = StageFixture;

TEST_F(MissingFontLabel, IsLoggedOnceEstimatedAndDrawsNothing) {
  auto a = place(make<Label>("Hello", "fonts/none.ttf", 20), {100, 100});
  auto b = place(make<Label>("two\nlines", "fonts/none.ttf", 10), {100, 200});
  // Two labels ask for the same missing font, but it is logged once, not once per label.
  EXPECT_EQ(LogCapture::count("fonts/none.ttf"), 1u);
  EXPECT_FALSE(a->hasFont());
  // Without a font each character counts as 0.6 of the point size and each line as one point size
  // high. "Hello" at 20 gives 60 x 20. The second label at 10 takes its width from "lines", the
  // longer line, which gives 30 x 20.
  EXPECT_EQ(a->contentSize(), (Size{0.6f * 20 * 5, 20}));
  EXPECT_EQ(b->contentSize(), (Size{0.6f * 10 * 5, 2 * 10}));
  EXPECT_TRUE(frame().draws.empty());
  EXPECT_EQ(a->text(), "Hello");
  EXPECT_FALSE(Label::canLoadFont("fonts/none.ttf"));
}

}  // namespace
