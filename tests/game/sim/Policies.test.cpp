#include <gtest/gtest.h>

#include "game/sim/Policy.h"

namespace {

using sim::Offer;
using Kind = Offer::Kind;

Offer room(int price) {
  return {Kind::Room, price, -1, ""};
}
Offer level(int price, const std::string& id) {
  return {Kind::KatanaLevel, price, -1, id};
}
Offer upgrade(int price, int row) {
  return {Kind::Upgrade, price, row, ""};
}

// What the policy buys from these offers with these coins: "room", a katana id, "up" and the row,
// or "" for nothing.
std::string choice(const std::string& policy, const std::vector<Offer>& offers, int coins) {
  const auto chosen = sim::makePolicy(policy)->nextPurchase(offers, coins);
  if (!chosen) return "";
  switch (chosen->kind) {
    case Kind::Room:
      return "room";
    case Kind::KatanaLevel:
      return chosen->katanaId;
    case Kind::Upgrade:
      return "up" + std::to_string(chosen->upgradeRow);
  }
  return "?";
}

TEST(Policies, ChooseTheNextPurchase) {
  const std::vector<Offer> shop = {room(200),      level(16, "Kt1"), level(90, "Kt2"),
                                   upgrade(52, 0), upgrade(31, 5),   upgrade(104, 6)};
  struct Case {
    const char* policy;
    std::vector<Offer> offers;
    int coins;
    const char* bought;
  };
  const Case cases[] = {
      // Greedy: the cheapest thing it can afford, whatever it is.
      {"greedy", shop, 1000, "Kt1"},
      {"greedy", shop, 15, ""},
      {"greedy", {room(50), upgrade(50, 3)}, 50, "room"},  // an equal price keeps the offers' order
      {"greedy", {upgrade(31, 5), upgrade(52, 0)}, 40, "up5"},
      // Saver: the cheapest upgrade it values first; never the energy-time row.
      {"saver", shop, 1000, "up0"},
      {"saver", {upgrade(31, 5)}, 1000, ""},
      // Saving for a 52 upgrade: a 16 level is no bargain (not below a tenth), a 4 level is.
      {"saver", shop, 40, ""},
      {"saver", {level(4, "Kt3"), upgrade(52, 0)}, 40, "Kt3"},
      // A room costing less than the upgrade saved for is bought.
      {"saver", {room(50), upgrade(104, 6)}, 60, "room"},
      {"saver", {room(200), upgrade(104, 6)}, 100, ""},
      // Nothing left to upgrade: rooms and levels at any price.
      {"saver", {room(200), level(90, "Kt2")}, 100, "Kt2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choice(c.policy, c.offers, c.coins), c.bought) << c.policy << " with " << c.coins << " coins";
}

TEST(Policies, AreFoundByName) {
  for (const std::string& name : sim::policyNames()) EXPECT_EQ(sim::makePolicy(name)->name(), name);
  EXPECT_EQ(sim::makePolicy("spendthrift"), nullptr);
}

}  // namespace
