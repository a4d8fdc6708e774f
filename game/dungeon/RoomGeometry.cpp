/*
 * Works out where the rooms, katana slots and creep path points lie for a screen of W by H, and
 * keeps the result in the save. Loading either reads the three stored lists or computes and stores
 * them, then derives the checkpoints, which are not stored, from the room centres. Points are
 * written with five decimals but read back as whole numbers, so a geometry read back can differ
 * from the computed one by less than a unit.
 */
#include "game/dungeon/RoomGeometry.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"

namespace dungeon {
namespace {

constexpr const char* kLogTag = "DungeonScene";
constexpr const char* kMapPicture = "img/bg/bg1.jpg";
constexpr const char* kLockPicture = "img/icon/btlock.png";
constexpr int kSlotPositionCount = RoomGeometry::kKatanaSlots + 1;

std::string pointItem(engine::Vec2 p) {
  // The dash parts x from y. That works because compute yields no negative coordinates for a
  // screen of positive size; a minus sign would add a second dash to the item.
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
    if (points.size() == needed) break;
    std::vector<std::string> parts = splitList(item, '-');
    if (parts.size() < 2) return std::nullopt;
    std::optional<int> x = parseLeadingInt(parts[0]), y = parseLeadingInt(parts[1]);
    if (!x || !y) return std::nullopt;
    points.push_back({static_cast<float>(*x), static_cast<float>(*y)});
  }
  if (points.size() < needed) return std::nullopt;
  return points;
}

}  // namespace

engine::Size RoomGeometry::roomSize(float W) {
  const engine::Size map = engine::loadPicture(kMapPicture)->designSize();
  const engine::Size lock = engine::loadPicture(kLockPicture)->designSize();
  // The lock picture scales with the map's width: a map 1000 wide on a screen 500 wide halves both
  // its sides. A map without width leaves the lock at its design size.
  const float s = map.width > 0 ? W / map.width : 1;
  return {lock.width * s, lock.height * s};
}

RoomGeometry RoomGeometry::load(float W, float H) {
  std::optional<RoomGeometry> geometry;
  // The leading :: is needed: inside the class, plain load would find only RoomGeometry::load,
  // which takes the screen size.
  if (::load(keys::geometryPending) != 1) {
    geometry = readSaved();
    if (!geometry)
      engine::logLine(engine::LogLevel::Warning, kLogTag,
                      "stored room geometry is unreadable; computing it again");
  }
  if (!geometry) geometry = compute(W, H);
  geometry->computeCheckpoints(W);
  return std::move(*geometry);
}

RoomGeometry RoomGeometry::compute(float W, float H) {
  const float t = 0.3333f * W, h = 0.4f * H;
  // a is 0.265h, b 0.135h and c 0.065h, so slots at cy - a, cy - c and cy + b stand evenly 0.2h
  // apart. With H = 1000, h is 400 and the offsets are -106, -26 and +54.
  const float a = 0.2f * h + 0.065f * h, b = 0.2f * h - 0.065f * h, c = 0.065f * h;
  // Rooms 0 to 2 run from high x to low, and rooms 3 to 5 back again in the other row, so
  // consecutive rooms are neighbours.
  const std::array<float, kRooms> xs = {2.5f * t, 1.5f * t, 0.5f * t, 0.5f * t, 1.5f * t, 2.5f * t};
  const float topY = 1.435f * h, bottomY = 0.485f * h;

  RoomGeometry g;
  for (int room = 0; room < kRooms; ++room) {
    const engine::Vec2 centre{xs[room], room < 3 ? topY : bottomY};
    g.roomCentres_.push_back(centre);
    const float cx = centre.x, cy = centre.y;
    // In rooms 0 to 4 the slots lie toward the exit checkpoint and the room's point on the
    // opposite side. Room 5 draws its slots in near the centre, which leaves space for the core.
    if (room <= 1) {
      g.slots_.insert(g.slots_.end(),
                      {{cx - 0.25f * t, cy - a}, {cx - 0.25f * t, cy + b}, {cx - 0.25f * t, cy - c}});
      g.roomPoints_.push_back({cx + 0.2f * t, cy});
    } else if (room == 2) {
      g.slots_.insert(g.slots_.end(), {{cx + 0.25f * t, cy - a}, {cx - 0.25f * t, cy - a}, {cx, cy - a}});
      g.roomPoints_.push_back({cx, cy + 0.2f * h});
    } else if (room <= 4) {
      g.slots_.insert(g.slots_.end(),
                      {{cx + 0.25f * t, cy + b}, {cx + 0.25f * t, cy - a}, {cx + 0.25f * t, cy - c}});
      g.roomPoints_.push_back({cx - 0.2f * t, cy});
    } else {
      g.slots_.insert(g.slots_.end(),
                      {{cx + 0.05f * t, cy + b}, {cx + 0.05f * t, cy - a}, {cx - 0.05f * t, cy - c}});
      g.roomPoints_.push_back({cx - 0.2f * t, cy});
    }
  }
  // Pushed after the loop, so that the core takes index 18, behind the slots of the rooms.
  g.slots_.push_back({g.roomCentres_[5].x + 0.3f * t, g.roomCentres_[5].y});

  // Each list is written whole, so an interrupted first build leaves no doubled items behind;
  // "kisGetPos" goes to 0 only once all three are stored.
  save(keys::slotPositions, pointList(g.slots_));
  save(keys::roomCentres, pointList(g.roomCentres_));
  save(keys::roomPoints, pointList(g.roomPoints_));
  save(keys::geometryPending, 0);
  return g;
}

std::optional<RoomGeometry> RoomGeometry::readSaved() {
  auto slots = readPoints(::load(keys::slotPositions), kSlotPositionCount);
  auto centres = readPoints(::load(keys::roomCentres), kRooms);
  auto points = readPoints(::load(keys::roomPoints), kRooms);
  // One unreadable list rejects all three, so old and newly computed points are never mixed.
  if (!slots || !centres || !points) return std::nullopt;
  RoomGeometry g;
  g.slots_ = std::move(*slots);
  g.roomCentres_ = std::move(*centres);
  g.roomPoints_ = std::move(*points);
  return g;
}

void RoomGeometry::computeCheckpoints(float W) {
  const engine::Size room = roomSize(W);
  const float lw = room.width, lh = room.height;
  const std::vector<engine::Vec2>& c = roomCentres_;
  // Checkpoint 0 leads into room 0, and checkpoint k + 1 is the exit of room k, on the room's
  // edge. The last one stays inside room 5, at 0.35 of the width from its centre.
  checkpoints_ = {
      {c[0].x, c[0].y + 0.35f * lh}, {c[0].x - 0.5f * lw, c[0].y}, {c[1].x - 0.5f * lw, c[1].y},
      {c[2].x, c[2].y - 0.5f * lh},  {c[3].x + 0.5f * lw, c[3].y}, {c[4].x + 0.5f * lw, c[4].y},
      {c[5].x + 0.35f * lw, c[5].y},
  };
}

}  // namespace dungeon
