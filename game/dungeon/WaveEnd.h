// The end of a wave: payment, best day, repairing or destroying katanas, the advertisement reward,
// the next day and mine energy, all committed together; the result panel tells it.
#pragma once

#include "game/dungeon/WaveRun.h"
#include "game/dungeon/panels/ResultPanel.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class WaveEnd {
 public:
  explicit WaveEnd(WaveRun& run) : run_(run) {}
  // The result panel tells the end; the rate panel asks for a rating once the dungeon reaches day 50.
  void setPanels(ResultPanel& result, Panel& rate) {
    result_ = &result;
    rate_ = &rate;
  }
  bool isShowingResult() const { return result_ && result_->isShowing(); }

  // Ends the running wave, won or lost; a wave ends once.
  void endWave(bool win);

 private:
  void settleDefeat();
  void destroyBrokenKatanas();
  void settleVictory();
  void repairBrokenKatanas();
  void offerAdReward();
  void finishWave(bool coreDestroyed);

  WaveRun& run_;
  ResultPanel* result_ = nullptr;
  Panel* rate_ = nullptr;
};

}  // namespace dungeon
