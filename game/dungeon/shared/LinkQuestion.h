// Before a button sends the player out of the game to a web page: where the player sits at a
// desktop, a question that names the page's address, with OK and Cancel; a phone opens its store at
// once, as its players expect.
#pragma once

#include <functional>
#include <string>

#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

// Calls `follow` at once, or once the player says OK to the question; Cancel and the back arrow
// close it and nothing is followed.
void askBeforeLink(DungeonShared& shared, const std::string& address, std::function<void()> follow);

}  // namespace dungeon
