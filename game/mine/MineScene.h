// The mine scene: for now only its hall and the ways back to the dungeon.
#pragma once

#include <memory>

#include "game/services/ModeHall.h"

class MineScene : public ModeHall {
 public:
  MineScene();
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<MineScene> create();
};
