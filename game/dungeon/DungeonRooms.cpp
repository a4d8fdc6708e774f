// The dungeon's rooms: their geometry (computed once, then read back from the store), the
// checkpoint bodies creeps walk through, the locks, the core, the zoom buttons, and placing katanas.
#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "game/dungeon/DungeonScene.h"
#include "game/rules/DungeonDays.h"
#include "game/rules/KatanaRecords.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/Layout.h"

namespace {

constexpr const char* kLogTag = "DungeonScene";
constexpr const char* kMapPicture = "img/bg/bg1.jpg";
constexpr const char* kLockPicture = "img/icon/btlock.png";

constexpr int kRooms = 6;
constexpr int kSlotsPerRoom = 3;
// 6 rooms with 3 slots each give katana slots 0 to 17. Index 18 is the core, which makes 19 stored
// positions.
constexpr int kKataSlots = kRooms * kSlotsPerRoom;  // the core's position follows them
constexpr int kSlotPositionCount = kKataSlots + 1;
constexpr int kCheckpointCount = 7;
constexpr int kPathLength = 13;

constexpr int kSpriteZ = 55;
constexpr int kLockZ = 2;
constexpr int kCoreZ = 2;
constexpr int kCoreEffectZ = 9;
constexpr int kZoomZ = 25;
// Differs from the numbered names "btLocked0", "btLocked1" and so on, so the one lock that can be
// touched can be found by name.
constexpr const char* kNextLockName = "btLocked";
constexpr const char* kZoomInName = "131";

constexpr engine::BodyMaterial kBodyMaterial{0.1f, 0.5f, 0.5f};
constexpr std::uint32_t kContactMask = 1;

// The '-' also separates the numbers when readPoints() splits the item, so both coordinates must
// not be negative. {12.5, 3} becomes "12.50000-3.00000".
std::string pointItem(engine::Vec2 p) {
  return formatText("%.5f-%.5f", p.x, p.y);
}

std::string pointList(const std::vector<engine::Vec2>& points) {
  std::vector<std::string> items;
  for (engine::Vec2 p : points) items.push_back(pointItem(p));
  return joinList(items);
}

// The stored points as whole numbers, or nothing when the list is shorter than needed or an item
// is not two numbers.
std::optional<std::vector<engine::Vec2>> readPoints(const std::string& list, std::size_t needed) {
  std::vector<engine::Vec2> points;
  for (const std::string& item : splitList(list)) {
    // Items beyond the needed count are ignored, even unreadable ones.
    if (points.size() == needed) break;
    std::vector<std::string> parts = splitList(item, '-');
    if (parts.size() < 2) return std::nullopt;
    // Reads the whole part only: "12.50000" comes back as 12. Points read from the store can
    // therefore lie up to one unit below the computed ones.
    std::optional<int> x = parseLeadingInt(parts[0]), y = parseLeadingInt(parts[1]);
    if (!x || !y) return std::nullopt;
    points.push_back({static_cast<float>(*x), static_cast<float>(*y)});
  }
  if (points.size() < needed) return std::nullopt;
  return points;
}

}  // namespace

engine::Size DungeonScene::roomSize() const {
  // One room is the lock picture at the scale that stretches the map picture over the screen.
  const engine::Size map = engine::loadPicture(kMapPicture)->designSize();
  const engine::Size lock = engine::loadPicture(kLockPicture)->designSize();
  // For W = 600 and a map picture 1200 wide the scale is 0.5, so a lock picture of 400 by 300
  // makes a room of 200 by 150. A picture of width 0 falls back to scale 1 and avoids the
  // division.
  const float s = map.width > 0 ? W / map.width : 1;
  return {lock.width * s, lock.height * s};
}

// Computes the geometry on the first build or when any stored list is unreadable, and reads it
// back otherwise. The checkpoints are not stored, so they are derived from the room centres on
// every path. Gates, katanas, the core and the zoom buttons index these lists and have to be built
// afterwards.
void DungeonScene::computeRoomGeometry() {
  if (load(keys::geometryPending) == 1) {
    computeGeometry();
  } else if (!readSavedGeometry()) {
    engine::logLine(engine::LogLevel::Warning, kLogTag,
                    "stored room geometry is unreadable; computing it again");
    computeGeometry();
  }
  computeCheckpoints();
}

void DungeonScene::computeGeometry() {
  const float t = 0.3333f * W, h = 0.4f * H;
  // Slots in a column lie at cy - a, cy - c and cy + b, that is at -0.265, -0.065 and +0.135 of h,
  // which spaces them evenly by 0.2 h.
  const float a = 0.2f * h + 0.065f * h, b = 0.2f * h - 0.065f * h, c = 0.065f * h;
  // The rooms follow the creeps' path: 0 to 2 run from right to left along the top, 3 to 5 back
  // from left to right along the bottom, so rooms 2 and 3 share the left column.
  const std::array<float, kRooms> xs = {2.5f * t, 1.5f * t, 0.5f * t, 0.5f * t, 1.5f * t, 2.5f * t};
  // For H = 1000, h is 400, which puts the top row at y = 574 and the bottom row at y = 194.
  const float topY = 1.435f * h, bottomY = 0.485f * h;

  // The lists are appended to below, so old points have to go first or the slot numbers would no
  // longer match their rooms.
  roomCentres.clear();
  slotPositions.clear();
  roomPoints.clear();
  for (int room = 0; room < kRooms; ++room) {
    const engine::Vec2 centre{xs[room], room < 3 ? topY : bottomY};
    roomCentres.push_back(centre);
    const float cx = centre.x, cy = centre.y;
    if (room <= 1) {
      // The order within each room fixes the slot numbers: room r holds slots 3r to 3r + 2. Saved
      // placements store those numbers, so reordering the points would move katanas already
      // placed.
      slotPositions.insert(slotPositions.end(),
                           {{cx - 0.25f * t, cy - a}, {cx - 0.25f * t, cy + b}, {cx - 0.25f * t, cy - c}});
      roomPoints.push_back({cx + 0.2f * t, cy});
    } else if (room == 2) {
      // Room 2, where the path turns down, has its slots side by side at one height, and its room
      // point above the centre instead of beside it.
      slotPositions.insert(slotPositions.end(),
                           {{cx + 0.25f * t, cy - a}, {cx - 0.25f * t, cy - a}, {cx, cy - a}});
      roomPoints.push_back({cx, cy + 0.2f * h});
    } else if (room <= 4) {
      // Rooms 3 and 4 have their slots to the right of the centre and the room point to the left,
      // the reverse of rooms 0 and 1.
      slotPositions.insert(slotPositions.end(),
                           {{cx + 0.25f * t, cy + b}, {cx + 0.25f * t, cy - a}, {cx + 0.25f * t, cy - c}});
      roomPoints.push_back({cx - 0.2f * t, cy});
    } else {
      slotPositions.insert(slotPositions.end(),
                           {{cx + 0.05f * t, cy + b}, {cx + 0.05f * t, cy - a}, {cx - 0.05f * t, cy - c}});
      roomPoints.push_back({cx - 0.2f * t, cy});
    }
  }
  // Has to be appended last to land at index kKataSlots, where the core is looked up.
  slotPositions.push_back({roomCentres[5].x + 0.3f * t, roomCentres[5].y});

  // Each list is written whole, so an interrupted first build leaves no doubled items behind;
  // "kisGetPos" goes to 0 only once all three are stored.
  save(keys::slotPositions, pointList(slotPositions));
  save(keys::roomCentres, pointList(roomCentres));
  save(keys::roomPoints, pointList(roomPoints));
  save(keys::geometryPending, 0);
}

bool DungeonScene::readSavedGeometry() {
  auto slots = readPoints(load(keys::slotPositions), kSlotPositionCount);
  auto centres = readPoints(load(keys::roomCentres), kRooms);
  auto points = readPoints(load(keys::roomPoints), kRooms);
  // All three lists are read into locals first, so one unreadable list leaves the members
  // untouched and the caller computes everything again.
  if (!slots || !centres || !points) return false;
  slotPositions = std::move(*slots);
  roomCentres = std::move(*centres);
  roomPoints = std::move(*points);
  return true;
}

void DungeonScene::computeCheckpoints() {
  const engine::Size room = roomSize();
  const float lw = room.width, lh = room.height;
  const std::vector<engine::Vec2>& c = roomCentres;
  // Point 0 lies in the upper part of room 0 and points 1 to 5 on the edge where the path leaves
  // rooms 0 to 4; point 6 lies inside room 5, short of its right edge. The assignment replaces the
  // whole list, so no clearing is needed.
  checkpointPoints = {
      {c[0].x, c[0].y + 0.35f * lh}, {c[0].x - 0.5f * lw, c[0].y}, {c[1].x - 0.5f * lw, c[1].y},
      {c[2].x, c[2].y - 0.5f * lh},  {c[3].x + 0.5f * lw, c[3].y}, {c[4].x + 0.5f * lw, c[4].y},
      {c[5].x + 0.35f * lw, c[5].y},
  };
  // 7 checkpoints with 6 room points in the gaps between them give 13 gates. buildCheckpoints()
  // depends on this alternation for its indexes.
  static_assert(kPathLength == 2 * kCheckpointCount - 1);
}

void DungeonScene::buildCheckpoints() {
  for (int i = 0; i < kPathLength; ++i) {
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
    // i = 4 takes checkpointPoints[2] and is named "5"; i = 5 takes roomPoints[2]; the last gate,
    // i = 12, takes checkpointPoints[6].
    if (i % 2 == 0) {
      gate->setPosition(checkpointPoints[i / 2]);
      gate->setScaleY(layout::scaleForHeight(*gate, 0.035f * H));
    } else {
      gate->setPosition(roomPoints[(i - 1) / 2]);
    }
    // These gates lie across a vertical passage.
    if (i == 0 || i == 5 || i == 6) gate->setRotation(90);
    creepLayer->addChild(gate, kSpriteZ);
  }
}

void DungeonScene::createLockButtons() {
  const int n = unlockedRoomCount();
  const engine::Size map = engine::loadPicture(kMapPicture)->designSize();
  const float s = map.width > 0 ? W / map.width : 1;
  // Lock i covers room 5 - i. With no extra room open, locks 0 to 4 cover rooms 5 down to 1; with
  // five open the loop does not run.
  for (int i = 0; i <= 4 - n; ++i) {
    auto lock = shared.makeButton(kLockPicture);
    lock->setScale(s);
    lock->setAnchor(0, 0);
    lock->setTouchEnabled(false);
    lock->setTag(kTagRoomLock);
    lock->setName(formatText("btLocked%d", i));
    const float lh = layout::shownHeight(*lock);
    // Lower left corners, since the anchor is {0, 0}: the bottom row from right to left, then the
    // top row from left to right. The top right room has no corner because it has no lock.
    const std::array<engine::Vec2, 5> corners = {
        engine::Vec2{2 * 0.3333f * W, 0}, {0.3333f * W, 0}, {0, 0}, {0, lh}, {0.3333f * W, lh}};
    lock->setPosition(corners[i]);
    // Only the lock of the next room to open can be touched.
    if (i == 4 - n) {
      // For n = 1 this is lock 3, over room 2. Locks further along the path stay untouchable, so
      // rooms open in path order.
      lock->setTouchEnabled(true);
      lock->setName(kNextLockName);
    }
    mapLayer->addChild(lock, kLockZ);
  }
}

void DungeonScene::createCoreAndZoomButtons() {
  const int n = unlockedRoomCount();
  // The core stands in room 5, the last to open, so it appears only when all the extra rooms are
  // open.
  if (n == days::kMostExtraRooms) {
    auto core = shared.makeButton("img/icon/btCore.png");
    core->setScale(0.35f);
    core->setAnchor(0.5f, 0.8f);
    core->setPosition(slotPositions[kKataSlots]);
    mapLayer->addChild(core, kCoreZ);
    auto sun = engine::make<engine::ParticleEmitter>("img/effect/sunCore.plist");
    sun->setPosition(slotPositions[kKataSlots]);
    sun->setScale(0.2f);
    sun->setAmbient(true);
    mapLayer->addChild(sun, kCoreEffectZ);
  }
  const engine::Size room = roomSize();
  for (int k = 0; k <= n; ++k) {
    auto zoom = shared.makeButton("img/bg/bg00.png");
    layout::stretchTo(*zoom, room.width, room.height);
    zoom->setAnchor(0.5f, 0.5f);
    zoom->setPosition(roomCentres[k]);
    zoom->setTag(kTagZoom);
    zoom->setName(kZoomInName);
    mapLayer->addChild(zoom, kZoomZ);
  }
}

bool DungeonScene::placeKatana(const std::string& katanaId, int slot) {
  constexpr const char* op = "placing a katana";
  // Slot 18 is refused too, although slotPositions has an entry there, because that point belongs
  // to the core.
  if (slot < 0 || slot >= kKataSlots) {
    logBadRecord(kLogTag, op, katanaId, formatText("names slot %d, which does not exist", slot));
    return false;
  }
  // Checks katana and slot in one pass, so a refusal comes before the record is read and before a
  // sprite exists.
  for (const dungeon::Placement& placement : placements) {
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
  std::optional<KatanaRecord> record = KatanaRecord::read(katanaId, op);
  if (!record) return false;

  auto katana = engine::make<engine::Sprite>(record->image);
  const engine::Size size = katana->contentSize();
  katana->setScale(layout::scaleForWidth(*katana, 0.1f * W));
  katana->setAnchor(0.744f, 0.5f);
  katana->setPosition(slotPositions[slot]);
  katana->setName(katanaId);
  katana->setTag(kKatanaTag);
  auto body = std::make_unique<engine::Body>(
      engine::Body::box({0.95f * size.width, 0.58f * size.height}, kBodyMaterial));
  body->setContactTestMask(kContactMask);
  katana->setBody(std::move(body));

  // Room 2 holds its katanas upright; the bottom rooms face the other way.
  const int m = static_cast<int>(slotPositions.size()) / 2;
  katana->setRotation(125);
  // slotPositions has 19 entries, so m is 19 / 2 = 9. Slots 6 to 8, those of room 2, turn to 75;
  // slots 0 to 5 keep 125; slots 9 to 17 are mirrored below.
  if (slot >= m - 3 && slot <= m - 1) katana->setRotation(75);
  if (slot >= m) {
    katana->setMirrored(true);
    katana->setRotation(245);
    // 0.256 is 1 - 0.744, so the mirrored katana hangs on the matching point from the other end of
    // its picture.
    katana->setAnchor(0.256f, 0.5f);
  }

  if (const std::optional<std::string> effect = record->effectFile()) {
    auto glow = engine::make<engine::ParticleEmitter>(*effect);
    glow->setPosition(0.285f * size.width, 0.5f * size.height);
    const engine::Vec2 spread = glow->positionVariance();
    // An effect with no horizontal spread has nothing to fit to the katana; it keeps its sizes.
    if (spread.x > 0 && katana->scale() > 0) {
      // Scales the effect so that its horizontal spread would be 0.3 of W on screen, dividing by
      // the katana's scale because the glow inherits it. The factors 0.55 and 0.5 below then
      // reduce spread and particle sizes.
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
  creepLayer->addChild(katana, kSpriteZ);

  // Added last, when the sprite is already on the layer, so an entry stands for a katana that can
  // be seen and removed by its name.
  placements.push_back({katanaId, slot, std::move(*record)});
  return true;
}

void DungeonScene::placeSavedKatanas() {
  for (const std::string& item : splitList(load(keys::placements))) {
    std::vector<std::string> parts = splitList(item, '-');
    // In "k7-4" the id is "k7" and the slot 4. The first '-' ends the id, so an id must not
    // contain one.
    std::optional<int> slot = parts.size() >= 2 ? parseLeadingInt(parts[1]) : std::nullopt;
    if (!slot) {
      logBadRecord(kLogTag, "placing saved katanas", item, "is not a katana id and a slot");
      continue;
    }
    // A katana that cannot be placed stays in the list; it is only left off the map.
    placeKatana(parts[0], *slot);
  }
}

std::vector<std::pair<int, engine::Vec2>> DungeonScene::freeSlots() const {
  std::vector<std::pair<int, engine::Vec2>> free;
  const int n = unlockedRoomCount();
  // Offers slots of open rooms only: with n = 1 these are slots 0 to 5, those of rooms 0 and 1.
  for (int s = 0; s < kSlotsPerRoom * (n + 1); ++s) {
    const bool taken = std::any_of(placements.begin(), placements.end(),
                                   [s](const dungeon::Placement& placement) { return placement.slot == s; });
    if (!taken) free.emplace_back(s, slotPositions[s]);
  }
  return free;
}

// Returns false without touching the store when the katana cannot be placed.
bool DungeonScene::placeAndRemember(const std::string& katanaId, int slot) {
  if (!placeKatana(katanaId, slot)) return false;
  // Only a placement that stands is remembered, so the next build finds nothing it cannot place.
  appendToList(keys::placements.name, formatText("%s-%d", katanaId.c_str(), slot));
  return true;
}

std::optional<int> DungeonScene::placementOf(const std::string& katanaId) const {
  const auto found =
      std::find_if(placements.begin(), placements.end(),
                   [&](const dungeon::Placement& placement) { return placement.katanaId == katanaId; });
  if (found == placements.end()) return std::nullopt;
  return static_cast<int>(found - placements.begin());
}

bool DungeonScene::returnKatana(int index, const std::string& katanaId) {
  // The id guards against an index taken before an earlier removal shifted the entries.
  if (index < 0 || index >= static_cast<int>(placements.size()) || placements[index].katanaId != katanaId) {
    logBadRecord(kLogTag, "returning a katana", katanaId, formatText("is not placement %d", index));
    return false;
  }
  if (creepLayer) creepLayer->removeChildByName(katanaId);
  placements.erase(placements.begin() + index);
  // Stored items that could not be placed stay, as they do at every build; no item of this katana does.
  std::vector<std::string> items = splitList(load(keys::placements));
  // Compares the id part exactly and ignores the slot, so a leftover item of this katana under
  // another slot goes as well.
  std::erase_if(items, [&](const std::string& item) {
    const std::vector<std::string> parts = splitList(item, '-');
    return !parts.empty() && parts[0] == katanaId;
  });
  save(keys::placements, joinList(items));
  return true;
}
