/*
 * Checks window arithmetic on plain numbers, without opening a window: the rectangle from
 * designArea is what outputToDesign needs to turn output pixels into design units, while fitInside
 * stands alone.
 */
#include "engine/gfx/window_fit.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Size kDesign{480, 320};

TEST(WindowFit, TheDesignAreaKeepsItsShapeWithBarsOnTwoSides) {
  struct Case {
    int w, h;
    bool stretch;
    PixelRect area;
  };
  // In the wide case the smaller of 1920/480 and 640/320 gives scale 2, leaving bars of (1920 -
  // 960) / 2 = 480.
  for (Case c : {Case{960, 640, false, {0, 0, 960, 640}},     // exactly 3:2
                 Case{1920, 640, false, {480, 0, 960, 640}},  // wide: pillarbox
                 Case{960, 1280, false, {0, 320, 960, 640}},  // tall: letterbox
                 Case{1920, 640, true, {0, 0, 1920, 640}},    // stretched
                 Case{0, 0, false, {0, 0, 0, 0}}}) {
    PixelRect a = designArea(c.w, c.h, kDesign, c.stretch);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.width, c.area.width) << c.w << "x" << c.h;
    EXPECT_EQ(a.height, c.area.height) << c.w << "x" << c.h;
  }
}

TEST(WindowFit, PointsMapThroughTheBarsToDesignUnits) {
  PixelRect wide = designArea(1920, 640, kDesign, false);
  // Output y grows downwards and design y upwards, so the bottom edge, 640, maps to 0.
  Vec2 corner = outputToDesign({480, 640}, wide, kDesign);  // bottom-left of the picture
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
  Vec2 middle = outputToDesign({960, 320}, wide, kDesign);
  EXPECT_FLOAT_EQ(middle.x, 240);
  EXPECT_FLOAT_EQ(middle.y, 160);
  // Not clamped to the picture: (100 - 480) / 2 = -190.
  EXPECT_LT(outputToDesign({100, 320}, wide, kDesign).x, 0) << "a click on a bar lies outside the game";
  PixelRect tall = designArea(960, 1280, kDesign, false);
  Vec2 top = outputToDesign({960, 320}, tall, kDesign);
  EXPECT_FLOAT_EQ(top.x, 480);
  EXPECT_FLOAT_EQ(top.y, 320);
}

TEST(WindowFit, AWindowLargerThanTheScreenShrinksKeepingItsShape) {
  int w = 3000, h = 2000;
  // Height is the tighter limit, 1040/2000 = 0.52 against 0.64, so the width becomes 3000 * 0.52 =
  // 1560.
  fitInside(w, h, 1920, 1040);
  EXPECT_EQ(w, 1560);
  EXPECT_EQ(h, 1040);
  int small = 800, smallH = 600;
  // A size that already fits is never enlarged.
  fitInside(small, smallH, 1920, 1040);
  EXPECT_EQ(small, 800);
  EXPECT_EQ(smallH, 600);
}

}  // namespace
