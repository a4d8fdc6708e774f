// The tower's contacts: the katana and an enemy exchange blows; kills pay coins, a boss kill raises
// the level and wins a gem, and a katana worn down to nothing ends the run.
#pragma once

#include <functional>

#include "engine/core/contact.h"
#include "game/tower/BossSchedule.h"
#include "game/tower/TowerEnemy.h"
#include "game/tower/TowerRun.h"

namespace tower {

class TowerCombat {
 public:
  // onKatanaBroken opens the end panel.
  TowerCombat(TowerRun& run, BossSchedule& bosses, std::function<void()> onKatanaBroken)
      : run_(run), bosses_(bosses), onKatanaBroken_(std::move(onKatanaBroken)) {}

  // Contacts that do not pair the katana with an enemy do nothing.
  bool onContactBegin(const engine::Contact& contact);

 private:
  void exchange(engine::Node& katana, engine::Node& enemy, engine::Vec2 point);
  void kill(engine::Node& enemy, const TowerEnemy& record);
  void killBoss(const TowerEnemy& record);
  void hit(engine::Node& enemy, const TowerEnemy& record, int dealt);
  void wearKatana(int taken);
  void showStatus();
  engine::Label& rise(engine::Node& parent, const std::string& text, int size, engine::Color colour,
                      engine::Vec2 at, float by);

  TowerRun& run_;
  BossSchedule& bosses_;
  std::function<void()> onKatanaBroken_;
};

}  // namespace tower
