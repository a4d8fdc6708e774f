// The policies a simulation can play, by name.
#include "game/sim/GreedyPolicy.h"
#include "game/sim/Policy.h"
#include "game/sim/SaverPolicy.h"

namespace sim {

const std::vector<std::string>& policyNames() {
  static const std::vector<std::string> names = {"greedy", "saver"};
  return names;
}

std::unique_ptr<Policy> makePolicy(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyPolicy>();
  if (name == "saver") return std::make_unique<SaverPolicy>();
  return nullptr;
}

}  // namespace sim
