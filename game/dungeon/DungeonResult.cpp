// The end of a wave: payment, best day, repairing or destroying katanas, the advertisement reward, the
// next day and mine energy, all committed together; the result panel tells it.
#include <algorithm>

#include "engine/physics/body.h"
#include "engine/store/store.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/feel/CombatEffects.h"
#include "game/rules/Dice.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/RuleConstants.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/services/TextFrames.h"
#include "game/text/Languages.h"

namespace {

constexpr int kRatingDay = 50;
constexpr float kKataWidth = 0.1f;  // of W, as placed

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

void DungeonScene::endWave(bool win) {
  if (!waveRunning || !result || result->isShowing()) return;
  waveRunning = false;
  unschedule(kSpawnTick);
  // Everything a wave end changes reaches the save in one commit, or none of it does.
  engine::Store::Transaction waveEnd(*store);

  addToCounter(keys::questCoins, waveCoins);
  addToCounter(keys::questKills, waveKills);
  // The wave began with the day's pay, so the day is paid twice; the result says all it pays.
  const int paid =
      saturatedSum(static_cast<long long>(rules::constants().wavePayPerDay) * dayNumber, waveCoins);
  shared.setCoins(saturatedSum(shared.coins(), paid));

  dungeon::WaveOutcome outcome;
  outcome.won = win;
  outcome.day = dayNumber;
  outcome.coins = paid;
  outcome.bestDay = recordBestDay(dayNumber);
  outcome.katanasLost = static_cast<int>(brokenKatanas.size());
  outcome.coreDestroyed = !win && unlockedRoomCount() == days::kMostExtraRooms;
  result->show(outcome);
  playEffect(win ? sounds::victory : sounds::defeat);
  if (win) feel::celebrate(*this, {W, H});
  if (win) {
    settleVictory();
  } else {
    settleDefeat();
  }
  finishWave(outcome.coreDestroyed);
  // Fitted last: the buttons, the advertisement offer and the rating request come after the texts.
  frames::fitLabelsToFrames(*this);
}

void DungeonScene::settleDefeat() {
  for (const engine::Handle<engine::Node>& creep : creepList) {
    if (engine::Node* c = creep.get()) c->removeFromParent();
  }
  creepList.clear();
  destroyBrokenKatanas();
  returnKatanasToShelf();
}

void DungeonScene::destroyBrokenKatanas() {
  std::vector<std::string> owned = splitList(load(keys::ownedKatanas));
  for (const std::string& id : brokenKatanas) {
    // A katana that is no longer owned has nothing left to destroy.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) continue;
    store->setString(id, "");
    std::erase(owned, id);
  }
  std::erase(owned, std::string());
  save(keys::ownedKatanas, joinList(owned));
}

void DungeonScene::returnKatanasToShelf() {
  save(keys::placements, "");
  // The katanas leave the map too: a sprite left behind would keep fighting for a katana that is
  // on the shelf, or fight twice once the katana is placed again.
  if (creepLayer) {
    for (const dungeon::Placement& placement : placements) creepLayer->removeChildByName(placement.katanaId);
  }
  placements.clear();
}

void DungeonScene::settleVictory() {
  addToCounter(keys::questDaysWon, 1);
  repairBrokenKatanas();
  if (dayNumber % 5 == 0 || dayNumber % 3 == 0) offerAdReward();
}

void DungeonScene::repairBrokenKatanas() {
  if (!creepLayer) return;
  for (const std::string& id : brokenKatanas) {
    for (const engine::NodePtr& child : creepLayer->children()) {
      if (child->name() != id) continue;
      child->stopAllActions();
      child->setScale(layout::scaleForWidth(*child, kKataWidth * W));
      child->setVisible(true);
      if (engine::Body* body = child->body()) body->setEnabled(true);
    }
  }
}

void DungeonScene::offerAdReward() {
  // The reward the button pays, drawn now. The factor is taken in double precision: in single
  // precision 1.3 times 90 coins falls just short of 117.
  const int lo = saturated(static_cast<long long>(1.3 * waveCoins));
  waveCoins = waveRolls().uniformInt(lo, std::max(lo, saturated(3LL * waveCoins)));
  result->offerAdReward(waveCoins);
}

void DungeonScene::finishWave(bool coreDestroyed) {
  dayNumber = saturatedSum(dayNumber, 1);
  if (dayLabel) {
    dayLabel->setText(formatText("%s: %d", languages->textForKey("day").c_str(), dayNumber));
    dayLabel->setScale(fitScale(*dayLabel.get(), 0.2f * W));
  }
  save(keys::day, dayNumber);
  if (dayNumber == kRatingDay) openRatePanelOnDay50();

  if (inWaveLayer) inWaveLayer->setVisible(false);
  if (menuContainer) menuContainer->setVisible(true);
  if (startButton) startButton->setVisible(true);

  const int energy =
      dayNumber / rules::constants().waveEnergyDaysPerPoint + rules::constants().waveEnergyBase;
  addToCounter(keys::mineEnergy.name, energy);
  result->finish(coreDestroyed, energy);
  brokenKatanas.clear();
}

void DungeonScene::openRatePanelOnDay50() {
  if (ratePanel) ratePanel->open();
}
