#include "game/tower/TowerEnemy.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/Saturating.h"
#include "game/tower/TowerRun.h"

namespace tower {

namespace {

int inReach(int level) {
  return std::clamp(level, 1, kHighestLevel);
}

// Power c = 80 n + 30 for a boss and d = 30 n + 30 for a fireball; hit points 20 c and 15 d.
TowerEnemy enemyOf(int counter, int power, int hpFactor) {
  const int hp = power * hpFactor;
  return {formatText("cr%d", counter), power, hp, hp};
}

}  // namespace

TowerEnemy TowerEnemy::boss(int level, int counter) {
  return enemyOf(counter, 80 * inReach(level) + 30, 20);
}

TowerEnemy TowerEnemy::fireball(int level, int counter) {
  return enemyOf(counter, 30 * inReach(level) + 30, 15);
}

std::optional<TowerEnemy> TowerEnemy::read(const std::string& record) {
  const std::vector<std::string> fields = splitList(record);
  if (fields.size() < TowerEnemyField::count) return std::nullopt;
  const auto power = parseLeadingInt(fields[TowerEnemyField::power]);
  const auto hp = parseLeadingInt(fields[TowerEnemyField::hp]);
  const auto maxHp = parseLeadingInt(fields[TowerEnemyField::maxHp]);
  if (!power || !hp || !maxHp) return std::nullopt;
  return TowerEnemy{fields[TowerEnemyField::id], *power, *hp, *maxHp};
}

std::string TowerEnemy::record() const {
  return formatText("%s|%d|%d|%d", id.c_str(), power, hp, maxHp);
}

// Both worked out in whole numbers, so that no product lands just below a whole coin or percent.
int TowerEnemy::killReward() const {
  return saturated(maxHp / 10LL + 1);
}

int TowerEnemy::bossGemChance() const {
  return saturated((1135LL * power + 1000) / 1000);
}

int usableLevel(int stored) {
  const int level = inReach(stored);
  if (level != stored) {
    engine::logLine(engine::LogLevel::Warning, kLogTag,
                    formatText("tower level %d is out of reach; playing level %d", stored, level));
  }
  return level;
}

}  // namespace tower
