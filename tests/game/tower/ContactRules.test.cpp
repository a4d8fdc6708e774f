#include "game/tower/ContactRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using tower::Blows;
using tower::ContactZone;

TEST(TowerContacts, BlowsFollowTheAttackAndTheZone) {
  const struct {
    int damage, power;
    bool attacking;
    ContactZone zone;
    Blows blows;
  } cases[] = {
      // A katana of damage 100 against the level-1 boss (power 110).
      {100, 110, true, ContactZone::Blade, {200, 38}},
      {100, 110, true, ContactZone::Hilt, {100, 76}},
      {100, 110, false, ContactZone::Blade, {50, 220}},
      {100, 110, false, ContactZone::Hilt, {25, 440}},
      // Against the level-1 fireball (power 60).
      {100, 60, true, ContactZone::Hilt, {100, 42}},
      // Whole percents: 35 % of 180 is 63, half of 101 is 50.
      {101, 180, true, ContactZone::Blade, {202, 63}},
      {101, 180, false, ContactZone::Blade, {50, 360}},
      {101, 180, false, ContactZone::Hilt, {25, 720}},
      // Blows stop at the largest count instead of wrapping.
      {INT_MAX, INT_MAX, true, ContactZone::Blade, {INT_MAX, 751619276}},
      {INT_MAX, INT_MAX, false, ContactZone::Hilt, {536870911, INT_MAX}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tower::exchangeBlows(c.damage, c.power, c.attacking, c.zone), c.blows)
        << c.damage << " " << c.power << " " << c.attacking;
  }
}

TEST(TowerContacts, HiltIsTheTenthOfTheWidthAroundTheAnchor) {
  const float width = 110.4f;
  const struct {
    float distance;
    ContactZone zone;
  } cases[] = {
      {0, ContactZone::Hilt},
      {11.0f, ContactZone::Hilt},
      {11.1f, ContactZone::Blade},
      {91, ContactZone::Blade},
      // Farther than the whole katana counts as the blade too.
      {110.4f, ContactZone::Blade},
      {500, ContactZone::Blade},
  };
  for (const auto& c : cases) EXPECT_EQ(tower::contactZone(c.distance, width), c.zone) << c.distance;
}

}  // namespace
