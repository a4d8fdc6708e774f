#include "game/dungeon/feel/CombatEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/label.h"
#include "game/services/FloatingText.h"
#include "tests/support/dungeon_fixture.h"

namespace {

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double luminance(engine::Color c) {
  auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DamageNumberTest : public testing_game::DungeonFixture {};

// A number reads when its ring stands out from the background (its outline is what the eye finds)
// and its fill from its ring (the digits inside); on the dark stone of the walls and on the red
// carpet alike.
TEST_F(DamageNumberTest, NumbersReadOnTheWallsAndTheCarpetAndCriticalsStayDistinct) {
  const engine::Color wall{40, 36, 40}, carpet{150, 30, 30};
  engine::Color rings[2];
  for (bool critical : {false, true}) {
    auto label = makeLabel("-26", 8);
    label->setTextColor(critical ? engine::Color{255, 0, 0} : engine::kWhite);  // as the rules make it
    feel::styleDamageNumber(*label, critical);
    ASSERT_TRUE(label->hasOutline()) << critical;
    EXPECT_GE(label->outlineWidth(), 1.2f) << "a ring too thin to see on a small number, " << critical;
    const engine::Color fill = label->textColor(), ring = label->outlineColor();
    rings[critical] = ring;
    EXPECT_GE(contrast(fill, ring), 2.0) << critical;
    for (engine::Color background : {wall, carpet})
      EXPECT_GE(std::max(contrast(fill, background), contrast(ring, background)), 3.0) << critical;
  }
  EXPECT_GE(contrast(rings[0], rings[1]), 3.0) << "a critical's ring looks unlike a plain hit's";
}

}  // namespace
