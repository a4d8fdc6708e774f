/*
 * Puts creep sprites on a test stage, hands them to feel::startWalking or feel::dressBoss, and
 * checks what changed and what stayed. The walk is followed tick by tick through the picture
 * paths, the boss by its children, scales and tint right after the call.
 */
#include "game/dungeon/feel/CreepLooks.h"

#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "tests/support/stage_fixture.h"

namespace {

using CreepLooks = testing_engine::StageFixture;

TEST_F(CreepLooks, AWalkSwapsEachFrameWithItsStepAndMovesNothing) {
  // A pair of wings carrying a slime, as winged creeps are built.
  auto wings = place(engine::make<engine::Sprite>("img/mons/wing/w2.png"), {200, 150});
  wings->setName("cr4|1.00|10|10|0|0");
  auto slime = engine::make<engine::Sprite>("img/mons/slime/b3.png");
  wings->addChild(slime);
  auto katana = place(engine::make<engine::Sprite>("img/kata/best/3.png"), {100, 100});
  katana->setName("cr5|1.00|10|10|0|0");
  const engine::Size wingSize = wings->contentSize();

  feel::startWalking(*wings);
  feel::startWalking(*katana);
  // Holds a path only when it differs from the last one, so 60 ticks shrink to b3, b3_step, b3,
  // b3_step: four entries for three swaps.
  std::vector<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    stage.tick();
    if (seen.empty() || seen.back() != slime->picturePath()) seen.push_back(slime->picturePath());
    // The frame changes together on the wings and on the slime they carry.
    EXPECT_EQ(wings->picturePath() == "img/mons/wing/w2_step.png",
              slime->picturePath() == "img/mons/slime/b3_step.png");
    EXPECT_EQ(wings->contentSize(), wingSize);
  }
  EXPECT_EQ(seen.size(), 4u);  // a step every 0.24 s once the first has waited its lead
  EXPECT_EQ(seen[0], "img/mons/slime/b3.png");
  EXPECT_EQ(seen[1], "img/mons/slime/b3_step.png");
  EXPECT_EQ(wings->position(), engine::Vec2(200, 150));
  // The katana was set walking as well, yet it keeps its one picture.
  EXPECT_EQ(katana->picturePath(), "img/kata/best/3.png");
}

TEST_F(CreepLooks, ABossWearsACrownAndAnAuraAndAThickerBar) {
  auto boss = place(engine::make<engine::Sprite>("img/mons/slime/b1.png"), {200, 150});
  boss->setTint({255, 0, 0});
  auto bar = engine::make<engine::Sprite>("img/icon/btHp1.png");
  bar->setAnchor(0.5f, 0);
  bar->setPosition(16, 35);
  bar->setScale(1, 0.5f);
  boss->addChild(bar, 10, "hpBar");
  // The frame has no name, and dressBoss is given only "hpBar", yet both must grow from 0.5 to 0.9
  // in height or the bar would no longer match its frame.
  auto frame = engine::make<engine::Sprite>("img/icon/btHp2.png");
  frame->setAnchor(0.5f, 0);
  frame->setPosition(16, 35);
  frame->setScale(1, 0.5f);
  boss->addChild(frame, 9);
  // Counted after the bar and frame are attached, so the difference is only what dressBoss adds.
  const std::size_t before = boss->children().size();

  feel::dressBoss(*boss, "hpBar");
  EXPECT_EQ(boss->children().size(), before + 2);  // the crown and the aura
  EXPECT_FLOAT_EQ(bar->scaleY(), 0.9f);
  EXPECT_FLOAT_EQ(frame->scaleY(), 0.9f);
  EXPECT_EQ(bar->tint(), (engine::Color{255, 0, 0}));
  EXPECT_EQ(bar->position(), engine::Vec2(16, 35));
}

}  // namespace
