// The tower scene: for now only its hall and the ways back to the dungeon.
#pragma once

#include <memory>

#include "game/services/ModeHall.h"

class TowerScene : public ModeHall {
 public:
  TowerScene();
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<TowerScene> create();
};
