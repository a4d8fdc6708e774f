/*
 * Checks that materials::forgePower() sums a weight per slotted name, with repeats counted and
 * unknown names adding nothing.
 */
#include "game/rules/Materials.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TEST(Materials, ForgePowerAddsTheWeightOfEachSlottedMaterial) {
  const struct {
    const char* what;
    Names slotted;
    int power;
  } cases[] = {
      {"nothing slotted", {}, 0},
      {"copper, iron, sliver, gold and Plutonium", {"copper", "iron", "sliver", "gold", "Plutonium"}, 100},
      {"one material in every slot counts every time",
       {"Lithium", "Lithium", "Lithium", "Lithium", "Lithium"},
       275},
      {"the five rarest", {"diamond", "mithirl", "Azurnium", "Lithium", "Plutonium"}, 212},
      {"Titanium is written with a capital", {"Titanium", "titanium"}, 8},
      {"a name that is no material weighs nothing", {"silver", "", "gold"}, 5},
  };
  // Lithium weighs 55, so five of them give 275. Gold alone gives the 5 in the last case, as
  // "silver" and the empty name add 0.
  for (const auto& c : cases) EXPECT_EQ(materials::forgePower(c.slotted), c.power) << c.what;
}

}  // namespace
