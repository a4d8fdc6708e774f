// The title scene: banner, logo, loading wheel, and the menu with the game's name, start, new game
// and languages.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/save/SaveStore.h"

class Languages;
struct MenuEntry;

class TitleScene : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<TitleScene> create();
  bool init();

  void buttonPressed(engine::Button& sender, engine::TouchPhase event);
  // The back key: asks whether to quit, and quits when asked again.
  void pressBack();
  void openLanguagePanel();
  void openNewGamePanel();
  void startNewGame();

 private:
  void buildScene();
  void addMenuEntry(const MenuEntry& entry);
  std::shared_ptr<engine::Button> makeButton(const std::string& picture);

  SaveStore* store = nullptr;
  float W = 0, H = 0;
  Languages* languages = nullptr;
  engine::Handle<engine::Layer> menuLayer;
};
