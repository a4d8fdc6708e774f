// Where the dungeon's rooms lie on the map: the katana slots, the room centres, the points creeps
// walk through. Worked out once from the screen size, stored, and read back at every build.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"

namespace dungeon {

class RoomGeometry {
 public:
  static constexpr int kRooms = 6;
  static constexpr int kSlotsPerRoom = 3;
  static constexpr int kKatanaSlots = kRooms * kSlotsPerRoom;  // the core's position follows them
  static constexpr int kCheckpointCount = 7;
  static constexpr int kPathLength = 2 * kCheckpointCount - 1;

  // The stored geometry, or, when none is stored yet or it cannot be read (with one log line), the
  // geometry worked out for this screen, which is stored.
  static RoomGeometry load(float W, float H);

  // Slots 3k..3k+2 belong to room k; slot 18 is the core.
  const std::vector<engine::Vec2>& slots() const { return slots_; }
  const std::vector<engine::Vec2>& roomCentres() const { return roomCentres_; }
  // The point a creep walks to in each room, and the checkpoints between the rooms.
  const std::vector<engine::Vec2>& roomPoints() const { return roomPoints_; }
  const std::vector<engine::Vec2>& checkpoints() const { return checkpoints_; }
  // One room, as the lock picture covers it on the map stretched over the screen.
  static engine::Size roomSize(float W);

 private:
  static RoomGeometry compute(float W, float H);
  static std::optional<RoomGeometry> readSaved();
  void computeCheckpoints(float W);

  std::vector<engine::Vec2> slots_, roomCentres_, roomPoints_, checkpoints_;
};

}  // namespace dungeon
