// Creeps: the kind a day brings, its pictures, colour and strength, and the record it carries in its
// name. The decisions are pure and end in a CreepPlan, which the sprite builder turns into a sprite.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/gfx/sprite.h"
#include "game/rules/Dice.h"

enum class CreepKind { Slime, Human, WingedSlime };

enum class CreepBody { Circle, Box };

struct CreepTint {
  int r = 255, g = 255, b = 255;
  bool operator==(const CreepTint&) const = default;
};

// Everything the sprite builder needs to know about one creep. Sizes are factors: the builder knows
// the picture sizes and the visible width W.
struct CreepPlan {
  CreepKind kind = CreepKind::Slime;
  std::string record;  // the creep's state (CreepState), which becomes the sprite's name
  float strength = 0.0f;
  int tag = 1;  // 1 an ordinary creep, 2 a boss
  std::string picture;
  std::optional<CreepTint> tint;
  bool mirrored = false;
  float sizeFactor = 0.0f;  // body scale = sizeFactor * W / picture width
  CreepBody body = CreepBody::Circle;
  float bodyFactor = 0.0f;  // circle radius = factor * picture width; box = factor * picture size
  std::string face;         // slimes: face picture, scaled to faceFactor of the body picture's width
  float faceFactor = 0.0f;
  std::string wing;               // winged slimes: the wing picture, which becomes the creep
  float wingFactor = 0.0f;        // wing scale = body width * body scale / wing width * wingFactor
  float bodyOnWingFactor = 0.0f;  // body scale on the wing = wing width / body width * factor
};

class CreepRecords {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static CreepRecords& current();

  // Ready creep sprites at the spawn point, named with their record, tagged and with their body.
  // Only makeCreep raises "kTotalCreep"; the others repeat the id of the last counted creep.
  std::shared_ptr<engine::Sprite> makeCreep(int day, bool boss);
  std::shared_ptr<engine::Sprite> makeSlime(int day, bool boss);
  std::shared_ptr<engine::Sprite> makeHuman(int day, bool boss);
  std::shared_ptr<engine::Sprite> makeWingedSlime(int day, bool boss);

  // The sprite a plan describes, on a visible area of that size.
  static std::shared_ptr<engine::Sprite> buildCreep(const CreepPlan& plan, engine::Size visible);

  // The plans behind makeCreep, makeSlime, makeHuman and makeWingedSlime. Only the first raises
  // "kTotalCreep"; all take the creep's id from it.
  CreepPlan planCreep(int day, bool boss);
  CreepPlan planSlime(int day, bool boss);
  CreepPlan planHuman(int day, bool boss);
  CreepPlan planWingedSlime(int day, bool boss);

  static CreepKind kindForDay(int day);
  // The inclusive range the body picture's number is drawn from.
  static std::pair<int, int> pictureRange(int day);
  static float slimeStrength(int day, int mode);
  static float humanStrength(int day);
  static std::string creepRecord(int number, float strength);
  // The strength the plan of a creep of the day gives it: its kind's, times a boss's.
  static float strengthFor(int day, bool boss, int mode);

  static CreepPlan slimePlan(int day, bool boss, int mode, int number, Dice& dice);
  static CreepPlan humanPlan(int day, bool boss, int number, Dice& dice);
  static CreepPlan wingedSlimePlan(int day, bool boss, int mode, int number, Dice& dice);

 private:
  // The visible size, taken afresh for every creep.
  engine::Size refreshVisibleSize();

  float W = 0, H = 0;
};
