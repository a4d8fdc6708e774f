// The tower's end panel, which also serves as its pause panel: the gems won in the run, and the ways
// back to the dungeon, into a new run, or (paused) on with this one.
#pragma once

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/tower/TowerRun.h"

namespace tower {

class TowerEndPanel {
 public:
  explicit TowerEndPanel(TowerRun& run) : run_(run) {}

  // The hidden layer the panel is built in, each time it opens.
  void build(engine::Node& parent);
  // Holds the run and shows the panel: the end of the run when the katana is broken (the level
  // reached is stored), a pause otherwise.
  void open();
  void hide();

  // Where gem i of the run's gems sits (its top-left corner), eight to a row.
  static engine::Vec2 gemCorner(int i, float W, float H);
  static constexpr int kGemsPerRow = 8;
  // How long the end panel's buttons take, after the katana breaks, before they take a press.
  static constexpr double kArmingSeconds = 0.8;

 private:
  void holdRun();
  void addGems(engine::Node& panel);
  static void armAfterDelay(engine::Button& button);

  TowerRun& run_;
  engine::Handle<engine::Layer> layer_;
};

}  // namespace tower
