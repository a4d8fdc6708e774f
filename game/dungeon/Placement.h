// A katana on the dungeon's map: where it stands and the record it fights with from the next wave on.
#pragma once

#include <string>

#include "game/rules/KatanaRecord.h"

namespace dungeon {

struct Placement {
  std::string katanaId;
  int slot = 0;  // 3k..3k+2 in room k
  KatanaRecord record;
};

}  // namespace dungeon
