// A player's way of spending: given what coins can buy now, the next thing to buy, or nothing to
// keep the coins. The other choices are the same for every player (PlayerChoices.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One thing the coins could buy now, at its price.
struct Offer {
  enum class Kind { Room, KatanaLevel, Upgrade };
  Kind kind = Kind::Upgrade;
  int price = 0;
  int upgradeRow = -1;   // an upgrade: its row in the shop
  std::string katanaId;  // a level: the katana it is for
};

class Policy {
 public:
  virtual ~Policy() = default;
  virtual std::string name() const = 0;
  virtual std::optional<Offer> nextPurchase(const std::vector<Offer>& offers, int coins) const = 0;
};

// The policies by name; null for a name that is none of them.
std::unique_ptr<Policy> makePolicy(const std::string& name);
const std::vector<std::string>& policyNames();

}  // namespace sim
