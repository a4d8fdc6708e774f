// The dungeon scene: the hub with the map, the rooms, the waves and every panel of its menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/SaveStore.h"

class FastCode;
class KataAct;
class KataDAO;
class QuestDAO;
class GemDAO;
class MonsDAO;
class LanguageManager;

class PlayDundeon : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<PlayDundeon> create();
  bool init();

  // ---- scene, menu, dispatch, rooms, login (scene core) ----
  void firstCreate();
  void createFirstLa();
  void createMenu();
  void createLaHelp();
  void buttonPressed(engine::Button& sender, engine::TouchPhase event);
  void createLaRestart();
  void startRestartGame();
  // ---- end of scene core ----

  // ---- wave, combat and results ----
  void startWave();
  void spamCreep(float elapsed);
  void creepMove(int target, engine::Node* creep);
  void runKataAct(int slot);
  bool onContactBegin(const engine::Contact& contact);
  void enablePhysic(engine::Node* node);
  void showEndLa(bool win);
  void claimAdReward(engine::Button& sender);
  void AddNewKatas();
  // ---- end of wave, combat and results ----

 private:
  // ---- scene core members ----
  SaveStore* store = nullptr;
  float W = 0, H = 0;
  engine::Handle<engine::Layer> mapLayer;
  engine::Handle<engine::Layer> creepLayer;
  engine::Handle<engine::Layer> inWaveLayer;
  engine::Handle<engine::Layer> resultLayer;
  engine::Handle<engine::Layer> menuContainer;
  engine::Handle<engine::Button> startButton;
  engine::Handle<engine::Label> coinLabel;
  int coinBalance = 0;
  engine::Handle<engine::Label> dayLabel;
  int dayNumber = 0;
  bool showDamageText = true, showCoinText = true;
  std::vector<std::string> socketedGems;
  int helpPage = 0;
  std::vector<engine::Vec2> slotPositions, roomCentres, roomPoints, checkpointPoints;
  std::vector<std::string> kataPlacements, placedKataRecords, occupiedSlots;
  std::string selectedKata;
  // ---- end of scene core members ----

  // ---- wave, combat and results members ----
  // ---- end of wave, combat and results members ----
};
