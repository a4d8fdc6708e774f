// The hit button: held, it charges the attack in steps (the charge bar); released, it starts the
// attack of the steps reached; after the attack it cools down for a second (the grey bar) and
// says so when pressed meanwhile. Space does the same on the desktop.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/progress_bar.h"
#include "game/tower/KatanaMovement.h"
#include "game/tower/TowerRun.h"

namespace tower {

class KatanaControls {
 public:
  KatanaControls(TowerRun& run, KatanaMovement& movement) : run_(run), movement_(movement) {}

  void buildHitButton(engine::Node& parent);
  void onHitButton(engine::TouchPhase phase);
  void press();
  void release();
  // Drops a charge in progress (the pause, a release with no boss); the button stays ready.
  void dropCharge();

  static constexpr float kCooldownSeconds = 1.0f;

 private:
  void countHold();
  void attack();
  void finishAttack();
  void lowerCooldownBar();
  void showCooldownNotice();

  TowerRun& run_;
  KatanaMovement& movement_;
  engine::Handle<engine::Button> hitButton_;
  engine::Handle<engine::ProgressBar> chargeBar_;
  int holdCount_ = 0;
};

}  // namespace tower
