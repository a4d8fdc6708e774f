/*
 * Checks the corners of gems at both ends of a row and where a row changes.
 */
#include "game/tower/TowerEndPanel.h"

#include <gtest/gtest.h>

namespace {

constexpr float W = 480, H = 320;

TEST(TowerEndPanel, GemsSitEightToARowFromTheTopLeft) {
  const struct {
    int gem;
    engine::Vec2 corner;
  } cases[] = {
      {0, {48, 208}},    {1, {96, 208}},      {7, {384, 208}},
      {8, {48, 166.4f}}, {15, {384, 166.4f}}, {16, {48, 124.8f}},
  };
  // From gem 7 to gem 8, x returns to 48 and y drops by 41.6.
  for (const auto& c : cases) {
    const engine::Vec2 at = tower::TowerEndPanel::gemCorner(c.gem, W, H);
    EXPECT_NEAR(at.x, c.corner.x, 1e-3) << c.gem;
    EXPECT_NEAR(at.y, c.corner.y, 1e-3) << c.gem;
  }
}

}  // namespace
