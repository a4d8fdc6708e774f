// One katana's detail: its numbers with what the next level adds, the level's price, its gems and
// effect, and its actions: buy a level, sell it, socket a gem, deploy it or take it back from the map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class KatanaDetailPanel : public Panel {
 public:
  explicit KatanaDetailPanel(DungeonShared& shared) : shared_(shared) {}
  // Builds the detail of the katana on a new layer "laDetail", in place of one already open.
  // Nothing opens (one log line) when the katana's record cannot be read.
  void show(const std::string& katanaId);
  // Level-up, sell (the forged-katana panel's sell button too), gem and return buttons.
  PressResult press(engine::Button& button) override;

 private:
  const engine::Node& addNumbers(engine::Layer& panel, const KatanaRecord& katana) const;
  const engine::Node& addLevel(engine::Layer& panel, const KatanaRecord& katana) const;
  void addGems(engine::Layer& panel, const KatanaRecord& katana, const engine::Node& numbers,
               const engine::Node& level) const;
  void addActions(engine::Layer& panel, const KatanaRecord& katana);
  PressResult levelUp(const std::string& id);
  void sell(engine::Button& button);
  void returnFromMap(const engine::Button& button);

  DungeonShared& shared_;
  // The katana whose detail was built last.
  std::string katanaId_;
};

}  // namespace dungeon
