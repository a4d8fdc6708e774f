#include "game/services/TextFrames.h"

#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "engine/ui/label.h"
#include "tests/support/stage_fixture.h"

namespace {

// A button plate of 100 x 30 units and a board of 300 x 200, with labels on them; pictures are the
// 32 x 32 placeholder, scaled to those sizes.
class TextFrames : public testing_engine::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    auto found = testing_engine::findTestFont();
    if (!found) GTEST_SKIP() << "no TrueType font found";
    assets.addSearchPath(found->parent_path().string());
    font = found->filename().string();
    panel = place(engine::make<engine::Node>(), {0, 0});
  }
  engine::Sprite& frame(const char* picture, engine::Vec2 centre, engine::Size size) {
    auto sprite = engine::make<engine::Sprite>(picture);
    sprite->setAnchor(0.5f, 0.5f);
    sprite->setPosition(centre);
    sprite->setScale(size.width / sprite->contentSize().width, size.height / sprite->contentSize().height);
    panel->addChild(sprite, 1);
    return *sprite;
  }
  engine::Label& label(const std::string& text, engine::Vec2 at, int z = 2, float size = 20) {
    auto l = engine::make<engine::Label>(text, font, size);
    l->setPosition(at);
    panel->addChild(l, z);
    return *l;
  }

  std::string font;
  std::shared_ptr<engine::Node> panel;
};

TEST_F(TextFrames, ALabelOnAFrameIsKeptInsideItsInnerArea) {
  frame("img/icon/btBt.png", {100, 50}, {100, 30});
  engine::Label& caption = label("Freischalten", {100, 50});
  frame("img/bg/bgSS.jpg", {250, 200}, {300, 200});
  engine::Label& sentence =
      label("The dungeon core was destroyed! Place your katanas again!", {250, 200}, 2, 30);
  engine::Label& free = label("Not on any frame at all", {400, 30});
  engine::Label& behind = label("Drawn under the plate", {100, 50}, 0);
  ASSERT_FALSE(frames::labelsOutsideTheirFrames(*panel).empty());

  frames::fitLabelsToFrames(*panel);
  EXPECT_TRUE(frames::labelsOutsideTheirFrames(*panel).empty());
  // The caption is only shrunk, around where it stood; the sentence is broken into lines.
  EXPECT_LT(caption.scaleX(), 1);
  const frames::Insets plate = *frames::insetsOf("img/icon/btBt.png");
  EXPECT_LE(caption.contentSize().width * caption.scaleX(), 100 * (1 - plate.left - plate.right) + 0.5f);
  EXPECT_EQ(caption.position(), engine::Vec2(100, 50));
  EXPECT_EQ(caption.lineCount(), 1u);
  EXPECT_GT(sentence.lineCount(), 1u);
  EXPECT_EQ(free.scaleX(), 1);
  EXPECT_EQ(behind.scaleX(), 1);
}

// A label over a frame's border, such as a counter at the top of the screen over a full-screen
// panel opened beneath it, has no room inside the frame at any scale: it is not shrunk to nothing.
TEST_F(TextFrames, ALabelAnchoredOnAFramesBorderIsLeftAsItIs) {
  const struct {
    const char* picture;
    engine::Vec2 centre;
    engine::Size size;
    engine::Vec2 at;
  } cases[] = {
      {"img/bg/bgSS.jpg", {240, 160}, {480, 320}, {384, 308}},  // the top strip of a backdrop
      {"img/bg/bgSS.jpg", {240, 160}, {480, 320}, {480, 160}},  // on its right edge
      {"img/icon/btBt.png", {100, 50}, {100, 30}, {55, 50}},    // on a plate's left stud
  };
  for (const auto& c : cases) {
    panel->removeAllChildren();
    frame(c.picture, c.centre, c.size);
    engine::Label& counter = label("12345", c.at, 5);
    frames::fitLabelsToFrames(*panel);
    EXPECT_EQ(counter.scaleX(), 1) << c.picture << " " << c.at.x << "," << c.at.y;
    EXPECT_EQ(counter.scaleY(), 1) << c.picture << " " << c.at.x << "," << c.at.y;
  }
}

// A dialog's back arrow over the smaller back arrow of the screen below: the caption is the
// dialog's button's, not the smaller picture's, on whose border its anchor happens to lie.
TEST_F(TextFrames, ALabelOnAButtonBelongsToThatButtonOverASmallerFrameBelow) {
  frame("img/icon/btArrB.png", {20, 305}, {27, 27});
  engine::Sprite& arrow = frame("img/icon/btArrB.png", {24, 296}, {38, 38});
  auto back = engine::make<engine::Label>("Back and farther back", font, 20);
  const engine::Size face = arrow.contentSize();
  back->setPosition(0.5f * face.width, 0.5f * face.height);
  back->setScale(0.85f * face.width / back->contentSize().width);
  arrow.addChild(back);
  ASSERT_EQ(frames::labelsOutsideTheirFrames(*panel).size(), 1u);
  EXPECT_EQ(frames::labelsOutsideTheirFrames(*panel).front().frame, &arrow);

  frames::fitLabelsToFrames(*panel);
  EXPECT_TRUE(frames::labelsOutsideTheirFrames(*panel).empty());
  EXPECT_LE(back->contentSize().width * back->scaleX() * arrow.scaleX(), 38 * (1 - 2 * 0.14f) + 0.5f);
}

TEST_F(TextFrames, ALabelThatFitsIsLeftAsItIs) {
  frame("img/bg/bgSS.jpg", {200, 150}, {300, 200});
  engine::Label& ok = label("OK", {200, 150});
  ok.setScale(0.8f);
  frames::fitLabelsToFrames(*panel);
  EXPECT_EQ(ok.scaleX(), 0.8f);
  EXPECT_EQ(ok.wrapWidth(), 0);
}

}  // namespace
