// The mine scene: for now only its hall and the ways back to the dungeon.
#pragma once

#include <memory>

#include "game/ModeHall.h"

class PlayCollect : public ModeHall {
 public:
  PlayCollect();
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<PlayCollect> create();
};
