#include "game/dungeon/WaveEnd.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/store/store.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/RuleConstants.h"
#include "game/save/Counters.h"
#include "game/save/RecordList.h"
#include "game/save/Saturating.h"
#include "game/save/SaveStore.h"
#include "game/save/StoreKeys.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"

namespace dungeon {
namespace {

constexpr int kRatingDay = 50;
constexpr float kKatanaWidth = 0.1f;  // of W, as placed

// The best-day key and its quest counter for a difficulty mode: Easy, Hard, anything else Hell.
struct BestDayKeys {
  keys::IntKey best;
  keys::IntKey quest;
};
BestDayKeys bestDayKeys(int mode) {
  if (mode == 1) return {keys::bestDayEasy, keys::questSurviveEasy};
  if (mode == 3) return {keys::bestDayHard, keys::questSurviveHard};
  return {keys::bestDayHell, keys::questSurviveHell};
}

// The best day of the mode after reaching this one.
int recordBestDay(int day) {
  const BestDayKeys bestKeys = bestDayKeys(load(keys::gameMode));
  const int best = load(bestKeys.best);
  if (best >= day) return best;
  save(bestKeys.best, day);
  save(bestKeys.quest, day);
  return day;
}

}  // namespace

void WaveEnd::endWave(bool win) {
  if (!run_.running || !result_ || result_->isShowing()) return;
  run_.running = false;
  run_.layer->unschedule(WaveRun::kSpawnTick);
  // Everything a wave end changes reaches the save in one commit, or none of it does.
  engine::Store::Transaction waveEnd(currentSaveStore());

  addToCounter(keys::questCoins, run_.coins);
  addToCounter(keys::questKills, run_.kills);
  // The wave began with the day's pay, so the day is paid twice; the result says all it pays.
  const int paid =
      saturatedSum(static_cast<long long>(rules::constants().wavePayPerDay) * run_.day, run_.coins);
  run_.shared.setCoins(saturatedSum(run_.shared.coins(), paid));

  WaveOutcome outcome;
  outcome.won = win;
  outcome.day = run_.day;
  outcome.coins = paid;
  outcome.bestDay = recordBestDay(run_.day);
  outcome.katanasLost = static_cast<int>(run_.brokenKatanas.size());
  outcome.coreDestroyed = !win && DungeonMap::openRoomCount() == days::kMostExtraRooms;
  result_->show(outcome);
  playEffect(win ? sounds::victory : sounds::defeat);
  if (win) feel::celebrate(*run_.layer, {run_.shared.W, run_.shared.H});
  if (win) {
    settleVictory();
  } else {
    settleDefeat();
  }
  finishWave(outcome.coreDestroyed);
  // Fitted last: the buttons, the advertisement offer and the rating request come after the texts.
  frames::fitLabelsToFrames(*run_.layer);
}

void WaveEnd::settleDefeat() {
  for (const engine::Handle<engine::Node>& creep : run_.creeps) {
    if (engine::Node* c = creep.get()) c->removeFromParent();
  }
  run_.creeps.clear();
  destroyBrokenKatanas();
  run_.map.returnAllToShelf();
}

void WaveEnd::destroyBrokenKatanas() {
  std::vector<std::string> owned = splitList(load(keys::ownedKatanas));
  for (const std::string& id : run_.brokenKatanas) {
    // A katana that is no longer owned has nothing left to destroy.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) continue;
    currentSaveStore().setString(id, "");
    std::erase(owned, id);
  }
  std::erase(owned, std::string());
  save(keys::ownedKatanas, joinList(owned));
}

void WaveEnd::settleVictory() {
  addToCounter(keys::questDaysWon, 1);
  repairBrokenKatanas();
  if (run_.day % 5 == 0 || run_.day % 3 == 0) offerAdReward();
}

void WaveEnd::repairBrokenKatanas() {
  engine::Layer* creeps = run_.map.creepLayer();
  if (!creeps) return;
  for (const std::string& id : run_.brokenKatanas) {
    for (const engine::NodePtr& child : creeps->children()) {
      if (child->name() != id) continue;
      child->stopAllActions();
      child->setScale(layout::scaleForWidth(*child, kKatanaWidth * run_.shared.W));
      child->setVisible(true);
      if (engine::Body* body = child->body()) body->setEnabled(true);
    }
  }
}

void WaveEnd::offerAdReward() {
  // The reward the button pays, drawn now. The factor is taken in double precision: in single
  // precision 1.3 times 90 coins falls just short of 117.
  const int lo = saturated(static_cast<long long>(1.3 * run_.coins));
  run_.coins = run_.rolls().uniformInt(lo, std::max(lo, saturated(3LL * run_.coins)));
  result_->offerAdReward(run_.coins);
}

void WaveEnd::finishWave(bool coreDestroyed) {
  run_.day = saturatedSum(run_.day, 1);
  if (run_.showDay) run_.showDay(run_.day);
  save(keys::day, run_.day);
  if (run_.day == kRatingDay && rate_) rate_->open();

  if (run_.showWaveControls) run_.showWaveControls(false);

  const int energy = run_.day / rules::constants().waveEnergyDaysPerPoint + rules::constants().waveEnergyBase;
  addToCounter(keys::mineEnergy.name, energy);
  result_->finish(coreDestroyed, energy);
  run_.brokenKatanas.clear();
}

}  // namespace dungeon
