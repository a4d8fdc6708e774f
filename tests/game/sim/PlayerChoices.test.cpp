/*
 * Checks the choices a simulated player makes: what to forge, which katanas to place or sell and
 * which gem to socket. The state goes in as plain arguments and the decision comes back as a
 * value, so no fixture is needed. Materials are given by index, a higher index being the heavier
 * one.
 */
#include "game/sim/PlayerChoices.h"

#include <gtest/gtest.h>

namespace {

using sim::KatanaInfo;

KatanaInfo katana(const std::string& id, int damage, int hp, int slot = -1) {
  KatanaInfo k;
  k.id = id;
  k.damage = damage;
  k.hp = hp;
  k.slot = slot;
  return k;
}

TEST(ForgeMaterials, TakesTheHeaviestFiveOrWaitsForFive) {
  struct Case {
    std::array<int, sim::kMaterialCount> counts;
    bool ownsKatana;
    std::vector<int> forged;
  };
  // With a katana owned, fewer than five materials forge nothing; without one, whatever is there
  // is used. In the second case seven are at hand and the five of highest index go: 9, 9, 8, 1, 0.
  const Case cases[] = {
      {{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, {0, 0, 0, 0, 0}},
      {{3, 1, 0, 0, 0, 0, 0, 0, 1, 2}, true, {9, 9, 8, 1, 0}},
      {{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, {}},
      {{2, 0, 0, 1, 0, 0, 0, 0, 0, 0}, false, {3, 0, 0}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sim::forgeMaterials(c.counts, c.ownsKatana), c.forged);
}

TEST(ChooseLineup, PutsTheStrongestFirstAndFillsOnlyTheSlots) {
  KatanaInfo critical = katana("Kt4", 20, 100);
  critical.critChance = 100;
  critical.critDamage = 300;  // every exchange deals 60: worth more than Kt2's 50
  const std::vector<KatanaInfo> owned = {katana("Kt1", 10, 100), katana("Kt2", 50, 100), critical,
                                         katana("Kt3", 30, 100), katana("Kt5", 0, 900)};
  EXPECT_EQ(sim::chooseLineup(owned, 3), (std::vector<std::string>{"Kt4", "Kt2", "Kt3"}));
  // A katana that cannot hurt a creep never stands in a room, even with a slot to spare.
  EXPECT_EQ(sim::chooseLineup(owned, 9), (std::vector<std::string>{"Kt4", "Kt2", "Kt3", "Kt1"}));
}

TEST(ChooseSales, KeepsTheLineupAndTheStrongestSpares) {
  const std::vector<KatanaInfo> owned = {katana("Kt1", 10, 10), katana("Kt2", 90, 90, 0),
                                         katana("Kt3", 40, 40), katana("Kt4", 20, 20), katana("Kt5", 30, 30)};
  // Kt2 is in the lineup and the two spares kept are Kt3 and Kt5, so Kt4 and Kt1 are sold, the
  // stronger first.
  EXPECT_EQ(sim::chooseSales(owned, {"Kt2"}, 2), (std::vector<std::string>{"Kt4", "Kt1"}));
  EXPECT_TRUE(sim::chooseSales(owned, {"Kt2"}, 4).empty());
}

TEST(ChooseSocketing, TakesTheLargestGainAndNothingThatGainsNothing) {
  EXPECT_FALSE(sim::chooseSocketing({}).has_value());
  // A gain of 0 is refused as well as a loss.
  EXPECT_FALSE(sim::chooseSocketing({{"Gem1", "Kt1", 0}, {"Gem2", "Kt1", -5}}).has_value());
  const auto best = sim::chooseSocketing({{"Gem1", "Kt1", 10}, {"Gem2", "Kt3", 40}, {"Gem3", "Kt1", 20}});
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->gemId, "Gem2");
  EXPECT_EQ(best->katanaId, "Kt3");
}

}  // namespace
