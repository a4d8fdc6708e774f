/*
 * Builds the dungeon's map on two layers and keeps placements_, the list of katanas standing on
 * it, in step with the creep layer's sprites and the stored placement list. loadGeometry() has to
 * run before the gates, the katanas, the core and the zoom buttons are added, because they take
 * their points from geometry_. placeKatana() makes the checks and adds sprite and entry; the saved
 * list and placeAndRemember() both go through it, and of these two only the latter writes to the
 * store. Returning a katana undoes sprite, entry and stored item. The zoom keeps its state in the
 * button's name.
 */
#include "game/dungeon/DungeonMap.h"

#include <algorithm>
#include <array>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/DungeonDays.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kLogTag = "DungeonScene";
constexpr const char* kMapPicture = "img/bg/bg1.jpg";
constexpr const char* kLockPicture = "img/icon/btlock.png";

// kSpriteZ orders children of the creep layer and the glow on a katana; the other four order
// children of the map layer.
constexpr int kSpriteZ = 55;
constexpr int kLockZ = 2;
constexpr int kCoreZ = 2;
constexpr int kCoreEffectZ = 9;
constexpr int kZoomZ = 25;
constexpr double kZoomSeconds = 0.13;

constexpr engine::BodyMaterial kBodyMaterial{0.1f, 0.5f, 0.5f};
constexpr std::uint32_t kContactMask = 1;

}  // namespace

// The stored count is clamped because it is used for indexing: 4 - n picks a lock's corner and n
// the last zoom button's room. A stored -2 counts as 0.
int DungeonMap::openRoomCount() {
  return std::clamp(load(keys::extraRooms), 0, days::kMostExtraRooms);
}

void DungeonMap::loadGeometry() {
  geometry_ = RoomGeometry::load(shared_.W, shared_.H);
}

void DungeonMap::addCheckpoints() {
  const float W = shared_.W, H = shared_.H;
  // Gates alternate between passages and rooms: an even i takes checkpoint i / 2, an odd i takes
  // room point (i - 1) / 2. So i = 5 stands on room point 2 and is named "6".
  for (int i = 0; i < RoomGeometry::kPathLength; ++i) {
    auto gate = engine::make<engine::Sprite>("img/icon/inviB.png");
    const engine::Size size = gate->contentSize();
    gate->setScale(layout::scaleForWidth(*gate, 0.01f * W), layout::scaleForHeight(*gate, 0.15f * H));
    gate->setAnchor(0.5f, 0.5f);
    gate->setName(std::to_string(i + 1));
    gate->setTag(kCheckpointTag);
    auto body = std::make_unique<engine::Body>(
        engine::Body::box({0.95f * size.width, 0.95f * size.height}, kBodyMaterial));
    body->setContactTestMask(kContactMask);
    gate->setBody(std::move(body));
    if (i % 2 == 0) {
      gate->setPosition(geometry_.checkpoints()[i / 2]);
      // Replaces the height set above: gates at checkpoints get 0.035 of H, those at room points
      // keep 0.15.
      gate->setScaleY(layout::scaleForHeight(*gate, 0.035f * H));
    } else {
      gate->setPosition(geometry_.roomPoints()[(i - 1) / 2]);
    }
    // These gates lie across a vertical passage.
    if (i == 0 || i == 5 || i == 6) gate->setRotation(90);
    creepLayer_->addChild(gate, kSpriteZ);
  }
}

void DungeonMap::addLockButtons() {
  const float W = shared_.W;
  const int n = openRoomCount();
  const engine::Size map = engine::loadPicture(kMapPicture)->designSize();
  const float s = map.width > 0 ? W / map.width : 1;
  // With n extra rooms open, 5 - n locks are left. For n = 2, i runs from 0 to 2 and lock 2, at
  // the corner {0, 0}, is the one that can be touched; for n = 5 the loop adds none.
  for (int i = 0; i <= 4 - n; ++i) {
    auto lock = shared_.makeButton(kLockPicture);
    lock->setScale(s);
    lock->setAnchor(0, 0);
    lock->setTouchEnabled(false);
    lock->setTag(kTagRoomLock);
    lock->setName(formatText("btLocked%d", i));
    const float lh = layout::shownHeight(*lock);
    const std::array<engine::Vec2, 5> corners = {
        engine::Vec2{2 * 0.3333f * W, 0}, {0.3333f * W, 0}, {0, 0}, {0, lh}, {0.3333f * W, lh}};
    lock->setPosition(corners[i]);
    // Only the lock of the next room to open can be touched.
    if (i == 4 - n) {
      lock->setTouchEnabled(true);
      lock->setName(names::kNextRoomLock);
    }
    mapLayer_->addChild(lock, kLockZ);
  }
}

void DungeonMap::addCoreAndZoomButtons() {
  const int n = openRoomCount();
  // The point after the last katana slot is the core's. placeKatana() refuses this index, so no
  // katana can stand there.
  const engine::Vec2 corePoint = geometry_.slots()[RoomGeometry::kKatanaSlots];
  if (n == days::kMostExtraRooms) {
    auto core = shared_.makeButton("img/icon/btCore.png");
    core->setScale(0.35f);
    core->setAnchor(0.5f, 0.8f);
    core->setPosition(corePoint);
    mapLayer_->addChild(core, kCoreZ);
    auto sun = engine::make<engine::ParticleEmitter>("img/effect/sunCore.plist");
    sun->setPosition(corePoint);
    sun->setScale(0.2f);
    sun->setAmbient(true);
    mapLayer_->addChild(sun, kCoreEffectZ);
  }
  const engine::Size room = RoomGeometry::roomSize(shared_.W);
  // Room 0 needs no unlocking, so n extra rooms give n + 1 zoom buttons.
  for (int k = 0; k <= n; ++k) {
    auto zoom = shared_.makeButton("img/bg/bg00.png");
    layout::stretchTo(*zoom, room.width, room.height);
    zoom->setAnchor(0.5f, 0.5f);
    zoom->setPosition(geometry_.roomCentres()[k]);
    zoom->setTag(kTagZoom);
    zoom->setName(names::kZoomIn);
    mapLayer_->addChild(zoom, kZoomZ);
  }
}

void DungeonMap::zoom(engine::Button& button) {
  engine::Layer* map = mapLayer_.get();
  // A tap while the map is still moving is dropped. The button's name changes as soon as a zoom
  // starts, so a second tap accepted before the end would start the opposite zoom against the
  // running one.
  if (!map || map->actionCount() > 0) return;
  if (button.name() == names::kZoomIn) {
    const float sw = layout::shownWidth(button), sh = layout::shownHeight(button);
    const engine::Vec2 at = button.position();
    const float k = shared_.W / sw;
    map->runAction(engine::scaleTo(kZoomSeconds, k, engine::Easing::InOut));
    // k * 0.5 * sw is half of W, and k * at.x is the button's offset after scaling. For W = 600, a
    // button 200 wide at x = 300 gives k = 3 and a target x of 3 * (100 - 300 - 1.3) = -603.9.
    map->runAction(engine::moveTo(
        kZoomSeconds, {k * (0.5f * sw - at.x - 1.3f), k * (0.5f * sh - at.y - 3.5f)}, engine::Easing::InOut));
    button.setName(names::kZoomOut);
  } else {
    // The way back has a fixed target, scale 1 at {0, 0}, so the layer has to rest there whenever
    // it is not zoomed.
    map->runAction(engine::scaleTo(kZoomSeconds, 1, engine::Easing::InOut));
    map->runAction(engine::moveTo(kZoomSeconds, {0, 0}, engine::Easing::InOut));
    button.setName(names::kZoomIn);
  }
}

// Finds the zoomed button by the name zoom() gave it. Without a map layer or such a button the
// cast yields null and nothing happens; during a running zoom, zoom() ignores the call.
void DungeonMap::zoomOut() {
  engine::Layer* map = mapLayer_.get();
  if (auto* zoomed = dynamic_cast<engine::Button*>(map ? map->findByName(names::kZoomOut) : nullptr))
    zoom(*zoomed);
}

bool DungeonMap::placeKatana(const std::string& katanaId, int slot) {
  constexpr const char* op = "placing a katana";
  if (slot < 0 || slot >= RoomGeometry::kKatanaSlots) {
    logBadRecord(kLogTag, op, katanaId, formatText("names slot %d, which does not exist", slot));
    return false;
  }
  // Keeps two rules: a katana has at most one entry, and a slot holds at most one katana.
  // refreshRecord() relies on the first when it stops at its first match.
  for (const Placement& placement : placements_) {
    if (placement.katanaId == katanaId) {
      logBadRecord(kLogTag, op, katanaId, "is placed already");
      return false;
    }
    if (placement.slot == slot) {
      logBadRecord(kLogTag, op, katanaId,
                   formatText("cannot take slot %d, which holds %s", slot, placement.katanaId.c_str()));
      return false;
    }
  }
  // Read before anything is created, so a failed read leaves the layer and the list as they were.
  std::optional<KatanaRecord> record = KatanaRecord::read(katanaId, op);
  if (!record) return false;

  const float W = shared_.W;
  const std::vector<engine::Vec2>& slots = geometry_.slots();
  auto katana = engine::make<engine::Sprite>(record->image);
  const engine::Size size = katana->contentSize();
  katana->setScale(layout::scaleForWidth(*katana, 0.1f * W));
  katana->setAnchor(0.744f, 0.5f);
  katana->setPosition(slots[slot]);
  katana->setName(katanaId);
  katana->setTag(kKatanaTag);
  auto body = std::make_unique<engine::Body>(
      engine::Body::box({0.95f * size.width, 0.58f * size.height}, kBodyMaterial));
  body->setContactTestMask(kContactMask);
  katana->setBody(std::move(body));

  // Room 2 holds its katanas upright; the bottom rooms face the other way.
  const int m = static_cast<int>(slots.size()) / 2;
  // This angle stays for slots below m - 3; the two tests that follow overwrite it for the others.
  katana->setRotation(125);
  if (slot >= m - 3 && slot <= m - 1) katana->setRotation(75);
  if (slot >= m) {
    katana->setMirrored(true);
    katana->setRotation(245);
    katana->setAnchor(0.256f, 0.5f);
  }

  if (const std::optional<std::string> effect = record->effectFile()) {
    auto glow = engine::make<engine::ParticleEmitter>(*effect);
    glow->setPosition(0.285f * size.width, 0.5f * size.height);
    const engine::Vec2 spread = glow->positionVariance();
    // An effect with no horizontal spread has nothing to fit to the katana; it keeps its sizes.
    if (spread.x > 0 && katana->scale() > 0) {
      // The glow is a child of the katana, so the katana's own scale is divided out. With W = 600,
      // a spread of 90 and a katana scale of 0.5, k is (180 / 90) / 0.5 = 4; the spread then grows
      // by 2.2 and the sizes by 2.
      const float k = (0.3f * W / spread.x) / katana->scale();
      glow->setPositionVariance(spread * (0.55f * k));
      glow->setStartSize(glow->startSize() * 0.5f * k);
      glow->setEndSize(glow->endSize() * 0.5f * k);
    }
    glow->setScale(0.25f);
    glow->setAmbient(true);
    glow->setGravity(glow->gravity() * -1.0f);
    glow->setLife(0.35f);
    glow->setLifeVariance(0.1f);
    katana->addChild(glow, kSpriteZ);
  }
  creepLayer_->addChild(katana, kSpriteZ);

  // The record is moved into the entry, so this has to stay after its last use above.
  placements_.push_back({katanaId, slot, std::move(*record)});
  return true;
}

// Calls placeKatana() and not placeAndRemember(), because these items are stored already and would
// be appended a second time.
void DungeonMap::placeSavedKatanas() {
  for (const std::string& item : splitList(load(keys::placements))) {
    std::vector<std::string> parts = splitList(item, '-');
    std::optional<int> slot = parts.size() >= 2 ? parseLeadingInt(parts[1]) : std::nullopt;
    if (!slot) {
      logBadRecord(kLogTag, "placing saved katanas", item, "is not a katana id and a slot");
      continue;
    }
    // A katana that cannot be placed stays in the list; it is only left off the map.
    placeKatana(parts[0], *slot);
  }
}

std::vector<std::pair<int, engine::Vec2>> DungeonMap::freeSlots() const {
  std::vector<std::pair<int, engine::Vec2>> free;
  const int n = openRoomCount();
  for (int s = 0; s < RoomGeometry::kSlotsPerRoom * (n + 1); ++s) {
    const bool taken = std::any_of(placements_.begin(), placements_.end(),
                                   [s](const Placement& placement) { return placement.slot == s; });
    if (!taken) free.emplace_back(s, geometry_.slots()[s]);
  }
  return free;
}

bool DungeonMap::placeAndRemember(const std::string& katanaId, int slot) {
  if (!placeKatana(katanaId, slot)) return false;
  // Only a placement that stands is remembered, so the next build finds nothing it cannot place.
  appendToList(keys::placements.name, formatText("%s-%d", katanaId.c_str(), slot));
  return true;
}

// The index holds only until the placements change, which is why returnKatana() asks for the id as
// well.
std::optional<int> DungeonMap::placementOf(const std::string& katanaId) const {
  const auto found = std::find_if(placements_.begin(), placements_.end(),
                                  [&](const Placement& placement) { return placement.katanaId == katanaId; });
  if (found == placements_.end()) return std::nullopt;
  return static_cast<int>(found - placements_.begin());
}

bool DungeonMap::returnKatana(int index, const std::string& katanaId) {
  if (index < 0 || index >= static_cast<int>(placements_.size()) || placements_[index].katanaId != katanaId) {
    logBadRecord(kLogTag, "returning a katana", katanaId, formatText("is not placement %d", index));
    return false;
  }
  if (creepLayer_) creepLayer_->removeChildByName(katanaId);
  // Entries behind this one move down by one, so indexes taken earlier may no longer fit.
  placements_.erase(placements_.begin() + index);
  // Stored items that could not be placed stay, as they do at every build; no item of this katana does.
  std::vector<std::string> items = splitList(load(keys::placements));
  // Matches by id alone, whatever the slot: with "a-3" and "b-7" stored, returning a leaves "b-7".
  std::erase_if(items, [&](const std::string& item) {
    const std::vector<std::string> parts = splitList(item, '-');
    return !parts.empty() && parts[0] == katanaId;
  });
  save(keys::placements, joinList(items));
  return true;
}

// An entry holds its own copy of the record, so a change to the katana reaches the map only
// through this call.
void DungeonMap::refreshRecord(const KatanaRecord& katana) {
  for (Placement& placement : placements_) {
    if (placement.record.id == katana.id) {
      placement.record = katana;
      return;
    }
  }
}

// Empties the stored list outright, including the items that could not be placed, which
// returnKatana() keeps.
void DungeonMap::returnAllToShelf() {
  save(keys::placements, "");
  // The katanas leave the map too: a sprite left behind would keep fighting for a katana that is
  // on the shelf, or fight twice once the katana is placed again.
  if (creepLayer_) {
    // Has to run before the list is cleared, since the entries supply the sprites' names.
    for (const Placement& placement : placements_) creepLayer_->removeChildByName(placement.katanaId);
  }
  placements_.clear();
}

}  // namespace dungeon
