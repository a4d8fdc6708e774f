// Quests: thirteen repeatable achievements, each a counter against a target that grows with every
// claim, and the coin reward of a claim.
#pragma once

#include <string>
#include <utility>

class QuestDAO {
 public:
  static QuestDAO* getInstance();

  static constexpr int questCount = 13;

  // (current, target) for a quest id 0..12.
  std::pair<float, float> getQuestCount(int id);
  bool checkisFinnshed(int id);
  int calPrice(int id);
  std::string getCaseString(int id);
  void setQuestDone(int id);

 private:
  QuestDAO() = default;
};
