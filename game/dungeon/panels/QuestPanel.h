// The quest panel: the thirteen quests with their progress and rewards, claimable ones first, and
// their claim buttons.
#pragma once

#include <vector>

#include "engine/ui/scroll_view.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class QuestPanel : public Panel {
 public:
  explicit QuestPanel(DungeonShared& shared) : shared_(shared) {}
  // Builds the list from the store and shows it over the scene.
  void open() override;
  // The claim buttons have a listener of their own (their tags are quest ids, not the dungeon's
  // tags), so nothing is routed here.
  PressResult press(engine::Button&) override { return PressResult::Plain; }

  // Quest ids in the order the rows show them: the claimable ones, then the others, each in id order.
  static std::vector<int> rowOrder();

 private:
  void addRow(engine::ScrollView& rows, int id, float centreY);
  void claim(engine::Button& button);

  DungeonShared& shared_;
};

}  // namespace dungeon
