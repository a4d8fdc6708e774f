// The tower scene: for now only its hall and the ways back to the dungeon.
#pragma once

#include <memory>

#include "game/ModeHall.h"

class PlayTower : public ModeHall {
 public:
  PlayTower();
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<PlayTower> create();
};
