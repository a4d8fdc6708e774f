// The dungeon scene: the hub with the map, the rooms, the waves and every panel of its menu.
#pragma once

#include <memory>

#include "engine/core/scene.h"

class PlayDundeon : public engine::Layer {
 public:
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<PlayDundeon> create();
  bool init();

 private:
  void firstCreate();
};
