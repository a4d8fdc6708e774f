// Katana swings: the turns a placed katana makes when it strikes a creep.
#pragma once

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "game/rules/Dice.h"

class KatanaSwings {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static KatanaSwings& current();

  // One of the three swings, chosen uniformly. The position is not used; callers pass the katana's.
  engine::ActionPtr randomSwing(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr randomSwing(const engine::Node& sprite, engine::Vec2 position, Dice& dice);

  // Each swing turns from the sprite's rotation when it is built; a mirrored sprite turns the other way.
  engine::ActionPtr firstSwing(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr secondSwing(const engine::Node& sprite, engine::Vec2 position);
  engine::ActionPtr thirdSwing(const engine::Node& sprite, engine::Vec2 position);
};
