// The dungeon's map: its rooms with their locks, the core and the zoom, the checkpoint gates creeps
// walk through, and the katanas placed on its slots.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/dungeon/Placement.h"
#include "game/dungeon/RoomGeometry.h"
#include "game/dungeon/shared/DungeonShared.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/MapSlots.h"

namespace dungeon {

class DungeonMap : public MapSlots {
 public:
  static constexpr int kKatanaTag = 0, kCreepTag = 1, kBossCreepTag = 2, kCheckpointTag = 3;

  explicit DungeonMap(DungeonShared& shared) : shared_(shared) {}

  // The layer the map is drawn on (it zooms), and the one on it where katanas and creeps meet.
  void setMapLayer(engine::Handle<engine::Layer> layer) { mapLayer_ = layer; }
  void setCreepLayer(engine::Handle<engine::Layer> layer) { creepLayer_ = layer; }
  engine::Layer* mapLayer() const { return mapLayer_.get(); }
  engine::Layer* creepLayer() const { return creepLayer_.get(); }

  // The build's steps, in the order the scene takes them.
  void addLockButtons();
  void loadGeometry();
  void addCheckpoints();
  void placeSavedKatanas();
  void addCoreAndZoomButtons();
  const RoomGeometry& geometry() const { return geometry_; }
  // The extra rooms open, 0 to 5.
  static int openRoomCount();

  // Puts the katana's sprite on the slot; false (after one log line) when its record cannot be read
  // or the slot is not free, and then nothing is added to the placements.
  bool placeKatana(const std::string& katanaId, int slot);
  std::vector<std::pair<int, engine::Vec2>> freeSlots() const override;
  bool placeAndRemember(const std::string& katanaId, int slot) override;
  // The katanas on the map, in placement order.
  const std::vector<Placement>& placements() const { return placements_; }
  // The index of the katana's entry among the placements, or nothing when it is not on the map.
  std::optional<int> placementOf(const std::string& katanaId) const;
  // Takes the katana of entry index off the map, stores the placements left and frees its slot;
  // false, with one log line and nothing changed, when that entry is not this katana's.
  bool returnKatana(int index, const std::string& katanaId);
  // Gives a placed katana its rewritten record; a katana not on the map is left alone.
  void refreshRecord(const KatanaRecord& katana);
  // Takes every katana off the map and out of the stored placements.
  void returnAllToShelf();

  // A zoom button zooms the map into its room, or back out.
  void zoom(engine::Button& button);
  // Zooms back out if the map is zoomed in.
  void zoomOut();

 private:
  DungeonShared& shared_;
  engine::Handle<engine::Layer> mapLayer_, creepLayer_;
  RoomGeometry geometry_;
  std::vector<Placement> placements_;
};

}  // namespace dungeon
