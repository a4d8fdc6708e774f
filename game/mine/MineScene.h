// The mine: fifteen rocks broken with energy that regenerates in real time, for materials, gems and
// mine levels; left by the back arrow or the back key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/mine/AdDialog.h"
#include "game/mine/CheckedReads.h"
#include "game/mine/MineDice.h"
#include "game/mine/MineDrops.h"
#include "game/mine/MineEnergy.h"

class MineScene : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<MineScene> create();
  bool init();

  enum Tag { kTagBack = 0, kTagRock = 3, kTagRefresh = 4 };
  // A free refresh of the rocks comes once every four hours.
  static constexpr int kRefreshCooldownSeconds = 14400;

  void buttonPressed(engine::Button& sender, engine::TouchPhase eventType);
  void onKeyReleased(engine::Key key);
  // Where the drops' chances are answered: the shared roll and the mine's own roll, unless a test
  // scripts them.
  void setDice(Dice& sharedRolls, Dice& mineRolls);

 private:
  friend struct MineProbe;  // the scene tests' window on this state

  // Set-up, the energy and the refresh cooldown (MineScene.cpp).
  void buildScene();
  void buildRefreshRow();
  void buildLevelLabel();
  void showLevel(int level, int experience);
  void buildEnergyLabels();
  std::shared_ptr<engine::Button> makeButton(const std::string& picture);
  void backToDungeon();
  void tick();
  void showEnergy(CountdownChange change, std::pair<float, float> timeLeft);
  void refillEnergy();
  void tickRefreshCooldown();
  void showRefreshCountdown(const std::string& time);
  void endRefreshCooldown();
  void hideRefreshCooldown();
  void showNotice(const std::string& textKey);
  static std::int64_t now();

  // Rocks, drops and the mine level (MineRocks.cpp).
  void createRocks(bool resume);
  void addRock(int index, int level, int cost);
  int rockCost(bool resume, int level);
  void breakRock(engine::Button& rock);
  // Rolls what a rock at that place drops and shows it.
  void dropFrom(engine::Vec2 at);
  void takeRockAway(engine::Button& rock, int index);
  // How a break and a level gained answer: pieces, chips, a jolt, a pop and their sounds.
  void showBreak(const engine::Button& rock);
  void showLevelGained();
  void showDropPicture(const std::string& picture, const std::string& name, engine::Vec2 at,
                       float heightShare, int z);
  void addMaterial(int material);
  void gainExperience(int gain);
  void refreshRocks();
  DropOdds dropOdds();
  int mineLevel();

  float W = 0, H = 0;
  CheckedReads reads;
  std::optional<MineEnergy> energy;
  std::optional<AdDialog> adDialog;
  MineDice ownMineDice;
  Dice* sharedRolls = nullptr;
  Dice* mineRolls = nullptr;

  engine::Handle<engine::Label> levelLabel;
  engine::Handle<engine::Label> energyLabel;
  engine::Handle<engine::Label> energyCountdownLabel;
  engine::Handle<engine::Button> addEnergyButton;
  engine::Handle<engine::Button> refreshButton;
  engine::Handle<engine::Label> refreshCountdownLabel;
  engine::Handle<engine::Button> adRefreshButton;
  engine::Handle<engine::Layer> rockContainer;
  bool refreshCoolingDown = true;
  std::vector<engine::Vec2> rockPositions;
};
