// The result of a wave: victory or defeat, the coins paid, the katanas lost, the energy regained, the
// advertisement reward and the confirm button.
#pragma once

#include <string>

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

// What the wave end settled, as the panel tells it.
struct WaveOutcome {
  bool won = false;
  int day = 0;  // the day fought
  int coins = 0;
  int bestDay = 0;
  int katanasLost = 0;
  bool coreDestroyed = false;
};

class ResultPanel : public Panel {
 public:
  ResultPanel(DungeonShared& shared, engine::Handle<engine::Layer> container)
      : shared_(shared), container_(container) {}
  bool isShowing() const;
  // Grows the panel from the middle and writes the outcome on its board.
  void show(const WaveOutcome& outcome);
  // The advertisement button; it pays reward coins.
  void offerAdReward(int reward);
  // The confirm button (a new game once the core is destroyed) and the energy regained.
  void finish(bool coreDestroyed, int energy);
  // The advertisement button: shows the advertisement and pays, all in one commit, and hides the panel.
  PressResult press(engine::Button& button) override;

 private:
  engine::Label& addText(const std::string& line, int size, engine::Vec2 anchor, engine::Vec2 at,
                         engine::Color colour, float fitWidth);
  engine::Node& addCoinPicture(const engine::Label& amount);
  void showDefeat(const WaveOutcome& outcome);

  DungeonShared& shared_;
  engine::Handle<engine::Layer> container_;
  int adReward_ = 0;
};

}  // namespace dungeon
