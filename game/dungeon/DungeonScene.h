// The dungeon scene: the hub with the map, the rooms, the waves and every panel of its menu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/FirstLoopGuide.h"
#include "game/dungeon/Placement.h"
#include "game/dungeon/panels/ForgedKatanaPanel.h"
#include "game/dungeon/panels/HelpPages.h"
#include "game/dungeon/panels/LoginBonusPanel.h"
#include "game/dungeon/panels/ModePanel.h"
#include "game/dungeon/panels/ResultPanel.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/DungeonTags.h"
#include "game/dungeon/shared/MapSlots.h"
#include "game/dungeon/shared/Panel.h"
#include "game/dungeon/shared/TagTable.h"
#include "game/rules/CreepState.h"
#include "game/rules/KatanaRecord.h"
#include "game/save/SaveStore.h"

class KatanaSwings;
class KatanaRecords;
class Quests;
class GemRecords;
class CreepRecords;
class Languages;

class DungeonScene : public engine::Layer, public dungeon::MapSlots {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<DungeonScene> create();
  bool init();

  using enum dungeon::MenuTag;
  using enum dungeon::GeneralTag;
  void buildScene();
  void buildLayers();
  void buildMenu();
  void buttonPressed(engine::Button& sender, engine::TouchPhase event);

  // The layer claims every touch that no button above it takes, and does nothing with it.
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);

  // Rooms and placement. placeKatana returns false (after one log line) when the katana's record
  // cannot be placed; nothing is then added to the placement lists.
  void computeRoomGeometry();
  void buildCheckpoints();
  std::vector<std::pair<int, engine::Vec2>> freeSlots() const override;
  bool placeAndRemember(const std::string& katanaId, int slot) override;
  bool placeKatana(const std::string& katanaId, int slot);
  // The index of the katana's entry among the placements, or nothing when it is not on the map.
  std::optional<int> placementOf(const std::string& katanaId) const;
  // Takes the katana of entry index off the map, stores the placements left and frees its slot;
  // false, with one log line and nothing changed, when that entry is not this katana's.
  bool returnKatana(int index, const std::string& katanaId);

  // After a boss wave: opens one more room and rebuilds the scene. The dispatcher applies it on
  // closing "laEnd" (tag 42) and right after the advertisement reward (tag 13) is claimed.
  void applyRoomUnlockRule();

  void startWave();
  // P or Space pauses a running wave and resumes it.
  void pressKey(const engine::KeyEvent& key);
  // The back key goes back one step: it closes the front panel, or zooms the map out.
  void pressBack();
  engine::Node* frontPanel();
  void spawnCreep(float elapsed);
  void moveCreep(int target, engine::Node* creep);
  void swingKatana(int slot);
  bool onContactBegin(const engine::Contact& contact);
  void enableBody(engine::Node* node);
  void endWave(bool win);

 private:
  friend struct DungeonProbe;  // the scene tests' window on this state
  dungeon::PressResult dispatchMenu(engine::Button& sender);
  dungeon::PressResult dispatchGeneral(engine::Button& sender);
  void openMine();
  void openTower();
  void showTodaysEffect();
  void zoomMap(engine::Button& sender);
  void closePanel(engine::Button& sender);
  void hidePanel(engine::Button& sender);
  // Makes the panels, each with its share of the scene, and routes their tags to them.
  void buildPanels();
  template <class P, class... Args>
  P& addPanel(Args&&... args) {
    panels.push_back(std::make_unique<P>(std::forward<Args>(args)...));
    return static_cast<P&>(*panels.back());
  }
  void rebuild(double fadeSeconds);
  void createLockButtons();
  void createCoreAndZoomButtons();
  void placeSavedKatanas();
  bool readSavedGeometry();
  void computeGeometry();
  void computeCheckpoints();
  engine::Size roomSize() const;
  void showMenuNotice(const std::string& textKey, const std::string& picture);
  void buildCoinCounter();
  // Hides the coin counter while a panel drawn on a full-screen board is open, and shows it again.
  void showCoinCounterUnlessCovered();

  SaveStore* store = nullptr;
  dungeon::DungeonShared shared;
  dungeon::FirstLoopGuide firstLoop;
  std::vector<std::unique_ptr<dungeon::Panel>> panels;
  dungeon::TagTable menuTable, generalTable;
  // The panels the scene itself opens.
  dungeon::LoginBonusPanel* loginBonus = nullptr;
  dungeon::ModePanel* modeChoice = nullptr;
  dungeon::HelpPages* helpPages = nullptr;
  dungeon::ResultPanel* result = nullptr;
  std::unique_ptr<dungeon::ForgedKatanaPanel> forgedKatana;
  dungeon::Panel* ratePanel = nullptr;
  KatanaSwings* katanaSwings = nullptr;
  KatanaRecords* katanaRecords = nullptr;
  Quests* quests = nullptr;
  GemRecords* gemRecords = nullptr;
  CreepRecords* creepRecords = nullptr;
  Languages* languages = nullptr;
  float W = 0, H = 0;
  engine::Handle<engine::Layer> mapLayer;
  engine::Handle<engine::Layer> creepLayer;
  engine::Handle<engine::Layer> inWaveLayer;
  engine::Handle<engine::Layer> resultLayer;
  engine::Handle<engine::Layer> menuContainer;
  engine::Handle<engine::Layer> spareContainer;
  engine::Handle<engine::Layer> shelfContainer, craftContainer, bagContainer, settingsContainer,
      shopContainer, libraryContainer, languageContainer;
  engine::Handle<engine::Button> startButton;
  engine::Handle<engine::Button> coinPicture;
  engine::Handle<engine::Label> dayLabel;
  int dayNumber = 0;
  bool showDamageText = true, showCoinText = true;
  int damageNumbersShown = 0;  // sets successive damage numbers apart
  // Slots 3k..3k+2 belong to room k; slot 18 is the core.
  std::vector<engine::Vec2> slotPositions, roomCentres, roomPoints, checkpointPoints;
  // The katanas on the map, in placement order.
  std::vector<dungeon::Placement> placements;

  friend struct DungeonWaveProbe;  // the wave tests' window on this state
  // Where the wave's chances and draws come from; the shared generator unless a test sets it.
  class Dice* waveDice = nullptr;

  static constexpr int kKatanaTag = 0, kCreepTag = 1, kBossCreepTag = 2, kCheckpointTag = 3;
  static constexpr const char* kHitBarName = "hpBar";
  static constexpr const char* kSpawnTick = "spamCreep";
  int unlockedRoomCount() const;
  engine::Handle<DungeonScene> handleToSelf();
  Dice& waveRolls();
  // Runs a callback on this layer after a delay of game time; several may wait at once.
  void afterDelay(double seconds, std::function<void()> callback);
  void showNoKatanaNotice();
  void addBossHitBar(engine::Node& creep);
  void endSpawning();
  bool engageKatana(engine::Node& creep, int pathIndex);
  void walkToRoom(engine::Node& creep, int target);
  void walkToCheckpoint(engine::Node& creep, int target);
  // The step that ends a walk to a path point: it checks the creep against that point's gate.
  std::shared_ptr<engine::Action> arrival(engine::Node& creep, int pathIndex);
  void arriveAt(int pathIndex, engine::Node& creep);
  // The checkpoint body at a path index, or null.
  engine::Node* gateAt(int pathIndex) const;
  void exchange(engine::Node& katana, engine::Node& creep, engine::Vec2 point);
  void breakKatana(engine::Node& katana);
  void killCreep(engine::Node& creep, CreepState& state);
  void hitCreep(engine::Node& creep, CreepState& state, int hpLeft, int damage, bool critical);
  void dropCoins(engine::Node& creep, int maxHp);
  void checkDefeat();
  void settleDefeat();
  void settleVictory();
  void destroyBrokenKatanas();
  void returnKatanasToShelf();
  void repairBrokenKatanas();
  void offerAdReward();
  void finishWave(bool coreDestroyed);
  // The rate panel asks for a rating once the dungeon reaches day 50.
  void openRatePanelOnDay50();

  // The wave's copies of its fighters' records: blows wear them, the stored records stay as they are.
  std::vector<KatanaRecord> waveRecords;
  std::vector<int> activeSlots;
  std::vector<std::string> brokenKatanas;
  std::vector<engine::Handle<engine::Node>> creepList;
  int creepsToSpawn = 0;
  int waveCoins = 0;
  // Counted in memory and written with the wave's end: a wave cut short is fought again.
  int waveKills = 0;
  // From the start button to the result panel; a result comes once per wave.
  bool waveRunning = false;
};
