#include "game/services/FloatingText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/asset_reader.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/store/store.h"
#include "game/text/Languages.h"

namespace {

struct FitCase {
  float width, scale, fitTo, expected;
};

class ScaleText : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScaleText, ShrinksByFivePercentStepsUntilTheLabelFits) {
  engine::Node label;
  label.setContentSize({GetParam().width, 20});
  label.setScale(GetParam().scale);
  EXPECT_NEAR(fitScale(label, GetParam().fitTo), GetParam().expected, 1e-4);
  if (!std::isnan(GetParam().scale)) {
    EXPECT_FLOAT_EQ(label.scaleX(), GetParam().scale) << "the caller applies it";
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleText,
    ::testing::Values(FitCase{300, 1, 240, std::pow(0.95f, 5)},  // the first power of 0.95 within 240
                      FitCase{100, 1, 240, 1},                   // fits: keeps its scale
                      FitCase{10, 12, 1000, 10},                 // too large a scale starts from 10
                      FitCase{10, -1, 1000, 10},                 // so does a negative one
                      FitCase{10, kNaN, 1000, 10},               // and one that is not a number
                      FitCase{0, 1, 50, 1},                      // an empty label always fits
                      // No width to fit into leaves the label as it is.
                      FitCase{300, 1, 0, 1}, FitCase{300, 0.5f, -20, 0.5f}, FitCase{300, 1, kNaN, 1},
                      // A width no step reaches ends the steps all the same.
                      FitCase{3e8f, 1, 1e-38f, 0}));

TEST(LBup, DriftsToTheTargetInOneAndAHalfSecondsThenRemovesTheNode) {
  engine::Stage stage;
  engine::Context c;
  c.stage = &stage;
  engine::Context::install(c);
  auto scene = engine::make<engine::Scene>("test", false);
  stage.runScene(scene);
  auto text = engine::make<engine::Node>();
  scene->addChild(text);
  engine::Handle<engine::Node> handle = text;
  text->runAction(driftAndVanish({40, 80}));
  text.reset();
  for (int i = 0; i < 89; ++i) stage.tick();
  ASSERT_TRUE(handle);
  EXPECT_NEAR(handle->position().y, 80 * 89 / 90.0f, 0.01);
  stage.tick();
  EXPECT_FALSE(handle);
  engine::Context::install({});
}

TEST(MakeLabel, MakesACentredWhiteLabelOfTheTextInTheCurrentLanguagesFont) {
  auto store = engine::Store::inMemory();
  engine::AssetReader assets({TG_FIXTURES});
  engine::Context c;
  c.store = store.get();
  c.assets = &assets;
  engine::Context::install(c);
  engine::Context::current().objects =
      std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
  Languages::current().setLanguage(21);

  const struct {
    const char* text;
    int size;
  } cases[] = {{"+15", 14}, {"", 20}, {"up", 30}};  // shown as given, never looked up
  for (const auto& t : cases) {
    auto label = makeLabel(t.text, t.size);
    EXPECT_EQ(label->text(), t.text);
    EXPECT_EQ(label->fontPath(), "fonts/Hindindi.ttf");
    EXPECT_FLOAT_EQ(label->fontSize(), static_cast<float>(t.size));
    EXPECT_EQ(label->anchor(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(label->textColor(), engine::kWhite);
    EXPECT_EQ(label->parent(), nullptr);
  }
  // A later switch changes the font of the labels made after it.
  Languages::current().setLanguage(7);
  EXPECT_EQ(makeLabel("x", 10)->fontPath(), "fonts/rus.ttf");

  engine::Context::current().objects =
      std::make_shared<engine::RunObjects>();  // a new run: languages chosen afresh
  engine::Context::install({});
}

}  // namespace
