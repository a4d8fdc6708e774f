// Which panel a button tag belongs to: one owner per tag, written once where the scene builds its
// panels.
#pragma once

#include <map>

#include "game/dungeon/shared/Panel.h"

namespace dungeon {

class TagTable {
 public:
  // A tag given a second owner keeps its first one (and logs), so two panels never share a tag.
  void add(int tag, Panel& panel);
  Panel* ownerOf(int tag) const;

 private:
  std::map<int, Panel*> owners_;
};

}  // namespace dungeon
