// Katana swings: the turns a placed katana makes when it strikes a creep.
#pragma once

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "game/FastCode.h"

class KataAct {
 public:
  static KataAct* getInstance();

  // One of the three swings, chosen uniformly. The position is not used; callers pass the katana's.
  engine::ActionPtr rdKataAtt(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr rdKataAtt(const engine::Node& sprite, engine::Vec2 position, Dice& dice);

  // Each swing turns from the sprite's rotation when it is built; a mirrored sprite turns the other way.
  engine::ActionPtr actKataAtt1(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr actKataAtt2(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr actKataAtt3(const engine::Node& sprite, engine::Vec2 position);

 private:
  KataAct() = default;
};
