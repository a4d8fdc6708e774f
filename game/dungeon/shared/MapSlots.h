// The map's katana slots as the panels see them: which are free, and placing a katana on one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace dungeon {

class MapSlots {
 public:
  virtual ~MapSlots() = default;
  // The slots of the open rooms that no katana holds, each with the point it stands at.
  virtual std::vector<std::pair<int, engine::Vec2>> freeSlots() const = 0;
  // Places the katana on the slot and remembers it in the save; false (after one log line) when
  // it cannot stand there, and then nothing is remembered.
  virtual bool placeAndRemember(const std::string& katanaId, int slot) = 0;
};

}  // namespace dungeon
