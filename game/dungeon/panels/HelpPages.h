// The help pages: full-screen pictures turned by a tap, shown at the first visit and from the menu.
#pragma once

#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class HelpPages : public Panel {
 public:
  explicit HelpPages(DungeonShared& shared) : shared_(shared) {}
  // Shows the first page.
  void open() override;
  // The help button opens the pages; a tap on a page turns to the next, and the last one closes.
  PressResult press(engine::Button& button) override;
  // Closes the pages at once when the panel is theirs (the back key); false otherwise.
  bool closeIfShown(const engine::Node& panel);

 private:
  void nextPage(engine::Button& page);

  DungeonShared& shared_;
  int page_ = 0;
};

}  // namespace dungeon
