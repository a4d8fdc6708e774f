// Quests: thirteen repeatable achievements, each a counter against a target that grows with every
// claim, and the coin reward of a claim.
#pragma once

#include <string>
#include <utility>

class Quests {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static Quests& current();

  static constexpr int questCount = 13;

  // (current, target) for a quest id 0..12.
  std::pair<float, float> progress(int id);
  bool isClaimable(int id);
  int reward(int id);
  std::string description(int id);
  void claim(int id);
};
