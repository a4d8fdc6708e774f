/*
 * Probes the field test at two opposite corners, the centre and just past each edge.
 */
#include "game/tower/KatanaMovement.h"

#include <gtest/gtest.h>

namespace {

// At this size the field spans 4.8 to 432 across and 3.2 to 288 up.
constexpr float W = 480, H = 320;

TEST(TowerMovement, FieldIsOneToNinetyHundredthsEachWay) {
  const struct {
    engine::Vec2 point;
    bool inside;
  } cases[] = {
      {{4.8f, 3.2f}, true},   {{432, 288}, true},   {{240, 160}, true},     {{4.7f, 160}, false},
      {{432.1f, 160}, false}, {{240, 3.1f}, false}, {{240, 288.1f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tower::KatanaMovement::isInField(c.point, W, H), c.inside) << c.point.x << "," << c.point.y;
}

}  // namespace
