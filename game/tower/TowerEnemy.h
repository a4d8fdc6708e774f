// The record a tower boss or fireball carries in its node's name, the numbers a tower level gives
// them, and what killing one brings.
#pragma once

#include <optional>
#include <string>

namespace tower {

struct TowerEnemyField {
  static constexpr int id = 0;
  static constexpr int power = 1;
  static constexpr int hp = 2;
  static constexpr int maxHp = 3;
  static constexpr int count = 4;
};

// The highest tower level the enemies' numbers are worked out for; a boss of it has about 1.6e9 hit
// points, which still fits a stored count.
inline constexpr int kHighestLevel = 1'000'000;

struct TowerEnemy {
  std::string id;  // "cr" and the run's enemy counter
  int power = 0;   // the damage it deals, and the base of a boss's gem chance
  int hp = 0;
  int maxHp = 0;

  static TowerEnemy boss(int level, int counter);
  static TowerEnemy fireball(int level, int counter);
  // The enemy a node's name describes; nothing when it is not such a record.
  static std::optional<TowerEnemy> read(const std::string& record);
  std::string record() const;

  // The coins a kill brings: a tenth of the maximum hit points, plus one, in whole coins.
  int killReward() const;
  // The chance the gem won by killing this boss gets for its level roll.
  int bossGemChance() const;
};

// A stored tower level brought within 1..kHighestLevel (with one log line when it was not).
int usableLevel(int stored);

}  // namespace tower
