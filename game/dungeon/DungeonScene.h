// The dungeon scene: the hub with its layers, the menu, the button dispatcher and every panel, over
// the map (rooms and placed katanas) and the wave fought on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/dungeon/CoinCounter.h"
#include "game/dungeon/DungeonMap.h"
#include "game/dungeon/DungeonWave.h"
#include "game/dungeon/FirstLoopGuide.h"
#include "game/dungeon/panels/ForgedKatanaPanel.h"
#include "game/dungeon/panels/HelpPages.h"
#include "game/dungeon/panels/LoginBonusPanel.h"
#include "game/dungeon/panels/ModePanel.h"
#include "game/dungeon/panels/ResultPanel.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/Panel.h"
#include "game/dungeon/shared/TagTable.h"

class DungeonScene : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<DungeonScene> create();
  bool init();

  using enum dungeon::MenuTag;
  using enum dungeon::GeneralTag;
  void buildScene();
  void buttonPressed(engine::Button& sender, engine::TouchPhase event);

  // The parts the scene is made of, and the state its panels share.
  dungeon::DungeonMap& map() { return map_; }
  dungeon::DungeonWave& wave() { return wave_; }
  dungeon::DungeonShared& shared() { return shared_; }
  void startWave() { wave_.start(); }
  bool onContactBegin(const engine::Contact& contact) { return wave_.onContactBegin(contact); }

  // P or Space pauses a running wave and resumes it.
  void pressKey(const engine::KeyEvent& key);
  // The back key goes back one step: it closes the front panel, or zooms the map out.
  void pressBack();

 private:
  engine::Node* frontPanel();
  // After a boss wave: opens one more room and rebuilds the scene. The dispatcher applies it on
  // closing "laEnd" (tag 42) and right after the advertisement reward (tag 13) is claimed.
  void applyRoomUnlockRule();
  void buildLayers();
  void buildMenu();
  void buildDayLabel();
  void buildInWaveLayer();
  dungeon::PressResult dispatchMenu(engine::Button& sender);
  dungeon::PressResult dispatchGeneral(engine::Button& sender);
  void openMine();
  void openTower();
  void closePanel(engine::Button& sender);
  void hidePanel(engine::Button& sender);
  // Makes the panels, each with its share of the scene, routes their tags to them and fills the
  // main menu's rows.
  void buildPanels();
  // One button of the main menu's two rows: its picture, its tag and its tooltip's key.
  struct MenuEntry {
    const char* picture;
    int tag;
    const char* tip;
  };
  // Puts an entry at the end of a row of the main menu (0 the top one); the panel opens from it.
  void addMenuEntry(int row, MenuEntry entry, dungeon::Panel& panel);
  // An entry the scene answers itself.
  void addMenuEntry(int row, MenuEntry entry);
  template <class P, class... Args>
  P& addPanel(Args&&... args) {
    panels_.push_back(std::make_unique<P>(std::forward<Args>(args)...));
    return static_cast<P&>(*panels_.back());
  }
  void rebuild(double fadeSeconds);
  // Hides the coin counter while a panel drawn on a full-screen board is open, and shows it again.
  void showCoinCounterUnlessCovered();

  dungeon::DungeonShared shared_;
  dungeon::DungeonMap map_{shared_};
  dungeon::DungeonWave wave_{shared_, map_};
  dungeon::CoinCounter coinCounter_{shared_};
  dungeon::FirstLoopGuide firstLoop_;
  std::vector<std::unique_ptr<dungeon::Panel>> panels_;
  dungeon::TagTable menuTable_, generalTable_;
  std::vector<MenuEntry> menuRows_[2];
  // The panels the scene itself opens.
  dungeon::LoginBonusPanel* loginBonus_ = nullptr;
  dungeon::ModePanel* modeChoice_ = nullptr;
  dungeon::HelpPages* helpPages_ = nullptr;
  dungeon::ResultPanel* result_ = nullptr;
  std::unique_ptr<dungeon::ForgedKatanaPanel> forgedKatana_;
  float W = 0, H = 0;
  engine::Handle<engine::Layer> inWaveLayer_, resultLayer_, menuContainer_, spareContainer_;
  engine::Handle<engine::Layer> shelfContainer_, craftContainer_, bagContainer_, settingsContainer_,
      shopContainer_, libraryContainer_, languageContainer_;
  engine::Handle<engine::Button> startButton_;
  engine::Handle<engine::Label> dayLabel_;
};
