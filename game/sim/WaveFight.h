// The day's wave: the start button, the creeps watched as they come (their number, hit points and
// attack), the result panel read off the save, and its confirm button.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "game/sim/Turn.h"

namespace sim {

struct WaveReport {
  bool won = false;
  // The wave's creeps, their hit points at their spawn and their attacks, summed: a lost wave's
  // creeps still to come count as their plans make them.
  int creeps = 0;
  double creepHp = 0;
  double creepDamage = 0;
  int creepsSpawned = 0;  // before the wave ended
  int katanasLost = 0;
  // Lost with every room open: the core is destroyed and only a new game goes on.
  bool gameOver = false;
  // The wave never ended within the game time allowed; the player gives up and closes the game.
  bool stuck = false;
  double gameSeconds = 0;
};

class WaveFight {
 public:
  // A wave that runs longer than this is reported stuck; the longest waves end within two minutes.
  static constexpr double kMostWaveSeconds = 600;

  WaveFight(Turn& turn, int mode) : turn_(turn), mode_(mode) {}
  // Nothing when the wave did not start (no katana stands on the map).
  std::optional<WaveReport> play();

 private:
  void watchCreeps(const engine::Node& creepLayer, WaveReport& report);
  void countCreepsToCome(int day, WaveReport& report) const;
  bool closeResult();

  Turn& turn_;
  int mode_;
  std::unordered_set<std::string> seen_;
};

}  // namespace sim
