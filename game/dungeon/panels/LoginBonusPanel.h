// The daily login bonus: offered when the dungeon opens on a new day, paid when it is confirmed.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class LoginBonusPanel : public Panel {
 public:
  explicit LoginBonusPanel(DungeonShared& shared) : shared_(shared) {}
  // Shows the bonus when the last one is a day old or more. Nothing is stored yet: a game closed on
  // the panel offers the same bonus next time.
  void offerIfDue();
  // The confirm button: stores the login time, the streak, the login-day counter and the coins in one
  // commit, and closes the panel.
  PressResult press(engine::Button& button) override;

 private:
  void show();

  DungeonShared& shared_;
  double offeredAt_ = 0;
  int streak_ = 0;
};

}  // namespace dungeon
