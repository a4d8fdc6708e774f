// Moving the tower's katana: it follows the way a finger drags from where it went down, the arrow
// keys and WASD, or a gamepad's stick and D-pad, at 0.35 W per second, and stops at the edges of
// the field.
#pragma once

#include <set>
#include <string>

#include "engine/core/input.h"
#include "engine/gfx/sprite.h"
#include "game/tower/TowerRun.h"

namespace tower {

class KatanaMovement {
 public:
  explicit KatanaMovement(TowerRun& run) : run_(run) {}

  // The picture that marks where the finger went down.
  void buildIndicator(engine::Node& parent);

  void touchBegan(const engine::Touch& touch);
  void touchMoved(const engine::Touch& touch);
  void touchEnded();
  // A movement key pressed or released; false when the key is not one.
  bool keyChanged(const std::string& name, bool pressed);
  // A gamepad's stick axis ("leftx", "lefty", -1 to 1, y positive downwards); false for another.
  bool stickMoved(const std::string& axis, float value);

  // An attack takes the katana where it stands; after it a drag or a key still held moves it on.
  void stopForAttack();
  void resumeAfterAttack();

  // Whether the katana may head for a point: 0.01..0.9 of the screen each way.
  static bool isInField(engine::Vec2 point, float W, float H);
  static constexpr float kSpeed = 0.35f;  // of W per second

 private:
  void step();
  void keepStepping();
  void stopIfIdle();
  bool isSteered() const;
  engine::Vec2 offset() const;

  TowerRun& run_;
  engine::Handle<engine::Sprite> indicator_;
  bool dragging_ = false;
  engine::Vec2 dragStart_, dragPoint_;
  std::set<std::string> keysHeld_;
  engine::Vec2 stick_;  // y upwards, as the field
};

}  // namespace tower
