// The five slots of the craft and combine panels, which take copies of the pressed material or gem
// buttons (the top slot first, then the middle pair, then the bottom pair), and the flame with the
// forge button that melts them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/dungeon/shared/DungeonShared.h"

namespace dungeon {

class ForgeSlots {
 public:
  static constexpr int kCount = 5;

  // Empties the slots and places them for a shelf of this size centred on the screen.
  void reset(float W, float H, engine::Size shelf);
  bool full() const { return count() >= kCount; }
  int count() const { return static_cast<int>(copies_.size()); }
  // Puts a smaller, untouchable copy of the button into the next slot, on the panel.
  void put(const engine::Button& button, engine::Node& panel);
  // The names of the copies, slot by slot.
  std::vector<std::string> names() const;
  // Moves every copy to the point in the time given, removes it, and empties the slots.
  void melt(engine::Vec2 at, double seconds);

 private:
  std::array<engine::Vec2, kCount> positions_{};
  std::vector<engine::Handle<engine::Button>> copies_;
};

// The dimmer over the map and the shelf picture of this size, centred on the screen.
void addShelf(const DungeonShared& shared, engine::Node& panel, const std::string& picture,
              engine::Size shelf);
// Covers the panel with a picture that takes every touch while the forge works.
void blockInput(const DungeonShared& shared, engine::Node& panel);
// The flame at the shelf's lower left and, over it, the disabled forge button "btCraftF" with the tag.
std::shared_ptr<engine::Button> addForge(const DungeonShared& shared, engine::Node& panel, engine::Size shelf,
                                         int tag);

}  // namespace dungeon
