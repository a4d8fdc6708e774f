// The tower scene: for now only its hall and the ways back to the dungeon.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"

class PlayTower : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<PlayTower> create();
  bool init();

  void firstCreate();
  void buttonPressed(engine::Button& sender, engine::TouchPhase eventType);
  void onKeyReleased(engine::Key key);

 private:
  void backToDungeon();

  float W = 0, H = 0;
};
