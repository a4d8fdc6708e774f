/*
 * Decides what creep a day brings and builds its sprite in two steps: a plan made from the day,
 * the boss flag, stored numbers and dice, then a sprite made from that plan and the visible size.
 * planCreep advances the stored creep counter before the kind's plan reads it back, so the record
 * carries the number just counted. The static plan functions take dice and numbers as arguments;
 * the instance ones feed them from the save and the shared dice. Draws within a plan come in a
 * fixed order, which scripted dice must follow.
 */
#include "game/rules/CreepRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/physics/body.h"
#include "game/rules/RuleConstants.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/Layout.h"

namespace {

// Days from these on bring humans, then winged slimes, then humans again.
constexpr int kHumanDays = 100;
constexpr int kWingedDays = 200;
constexpr int kLateHumanDays = 300;
// Picture numbers: humans' early days open their pictures tens digit by tens digit.
constexpr int kEarlyHumanEnd = 130;
constexpr int kAnyPictureLo = 1;
constexpr int kAnyPictureHi = 9;

constexpr CreepTint kSlimeColours[] = {
    {255, 0, 0},   {0, 255, 0},   {89, 112, 255}, {166, 166, 166},
    {255, 0, 255}, {255, 127, 0}, {255, 255, 0},  {0, 255, 255},
};
constexpr int kColourCycle = 5;  // w = day mod 5 picks the colour window
constexpr CreepTint kYellowHuman{255, 255, 0};
constexpr int kYellowHumanChanceHi = 3;  // tinted when a draw from [0, 3] is 0

// Strength: ((a/10)^2 + 1) * ((a/20) * growth + 1), the slime's times the mode.
constexpr float kRoundDayBossMultiplier = 3.0f;  // a slime boss on a day that is a multiple of 5

constexpr int kOrdinaryTag = 1;
constexpr int kBossTag = 2;
// Sizes are shares of the visible width: at W = 1000 an ordinary creep is 35.8 wide, a full boss
// 58 and a slime boss on a day like 25 is 50.
constexpr float kOrdinarySize = 0.0358f;
constexpr float kBossSize = 0.058f;
constexpr float kRoundDayBossSize = 0.05f;

constexpr float kCircleBodyFactor = 0.45f;
constexpr float kBoxBodyFactor = 0.85f;
constexpr int kFaces = 24;
constexpr float kFaceFactor = 0.65f;
constexpr int kWings = 5;
constexpr float kWingFactor = 1.35f;
constexpr float kBodyOnWingFactor = 0.5f;

// Creeps enter at the top right of the map.
constexpr float kSpawnX = 0.835f;
constexpr float kSpawnY = 0.8f;
constexpr int kFaceZ = 1;
constexpr int kBodyOnWingZ = 1;
constexpr engine::BodyMaterial kCreepMaterial{0.1f, 0.5f, 0.5f};
// Shares no bit with kCreepCategory (1 & 2 = 0), which keeps creep pairs out of the contact tests.
constexpr std::uint32_t kContactMask = 1;
// Creeps meet the checkpoints and katanas, whose bodies keep every category, never each other:
// so the contact world need not test the pairs of creeps at all.
constexpr std::uint32_t kCreepCategory = 2;

// Asks the dice once even when the range holds a single number, as on days 100 to 109.
int drawPicture(int day, Dice& dice) {
  const auto [lo, hi] = CreepRecords::pictureRange(day);
  return dice.uniformInt(lo, hi);
}

// Days before the first are read as day 0, so no rule indexes outside its tables.
int clampDay(int day) {
  return std::max(day, 0);
}

std::unique_ptr<engine::Body> creepBody(engine::Body shape) {
  auto body = std::make_unique<engine::Body>(std::move(shape));
  body->setCategoryMask(kCreepCategory);
  body->setContactTestMask(kContactMask);
  return body;
}

// The slime or human itself: picture, colour, facing, record, tag, scale and body.
std::shared_ptr<engine::Sprite> buildBody(const CreepPlan& plan, float W) {
  auto creep = engine::make<engine::Sprite>(plan.picture);
  // The picture's size before scaling; the body and face measures below are factors of it.
  const engine::Size size = creep->contentSize();
  creep->setAnchor(0.5f, 0.5f);
  if (plan.tint)
    creep->setTint({static_cast<std::uint8_t>(plan.tint->r), static_cast<std::uint8_t>(plan.tint->g),
                    static_cast<std::uint8_t>(plan.tint->b)});
  creep->setMirrored(plan.mirrored);
  creep->setName(plan.record);
  creep->setTag(plan.tag);
  creep->setScale(layout::scaleForWidth(*creep, plan.sizeFactor * W));
  if (plan.body == CreepBody::Circle) {
    creep->setBody(creepBody(engine::Body::circle(plan.bodyFactor * size.width, kCreepMaterial)));
  } else {
    creep->setBody(creepBody(
        engine::Body::box({plan.bodyFactor * size.width, plan.bodyFactor * size.height}, kCreepMaterial)));
  }
  if (!plan.face.empty()) {
    auto face = engine::make<engine::Sprite>(plan.face);
    face->setAnchor(0.5f, 0.5f);
    face->setPosition(0.5f * size.width, 0.5f * size.height);
    face->setScale(layout::scaleForWidth(*face, size.width) * plan.faceFactor);
    creep->addChild(face, kFaceZ);
  }
  return creep;
}

// A winged slime: the wing is the creep and carries the slime, whose own body no longer counts.
std::shared_ptr<engine::Sprite> buildWinged(const CreepPlan& plan, std::shared_ptr<engine::Sprite> slime) {
  auto wing = engine::make<engine::Sprite>(plan.wing);
  const engine::Size wingSize = wing->contentSize();
  wing->setAnchor(0.5f, 0.5f);
  // Must run before the slime is rescaled below: shownWidth depends on the scale buildBody gave
  // it, and that scale is overwritten once the slime sits on the wing.
  wing->setScale(layout::scaleForWidth(*wing, layout::shownWidth(*slime)) * plan.wingFactor);
  wing->setTag(slime->tag());
  wing->setName(slime->name());
  // Copied before the slime moves, because the slime's next position is the wing's centre in the
  // wing's own coordinates.
  wing->setPosition(slime->position());

  slime->body()->setEnabled(false);
  slime->setPosition(0.5f * wingSize.width, 0.5f * wingSize.height);
  // This scale is relative to the wing. A slime shown 100 wide gets a wing 135 wide, and then
  // shows at half of that, 67.5.
  slime->setScale(layout::scaleForWidth(*slime, wingSize.width) * plan.bodyOnWingFactor);
  wing->addChild(slime, kBodyOnWingZ);
  wing->setBody(creepBody(engine::Body::circle(kCircleBodyFactor * wingSize.width, kCreepMaterial)));
  return wing;
}

}  // namespace

CreepRecords& CreepRecords::current() {
  return engine::Context::object<CreepRecords>();
}

// Needs no clamp: a negative day falls under the first test. Day 99 brings a slime, 100 a human,
// 200 a winged slime, 300 a human again.
CreepKind CreepRecords::kindForDay(int day) {
  if (day < kHumanDays) return CreepKind::Slime;
  if (day < kWingedDays) return CreepKind::Human;
  if (day < kLateHumanDays) return CreepKind::WingedSlime;
  return CreepKind::Human;
}

std::pair<int, int> CreepRecords::pictureRange(int day) {
  day = clampDay(day);
  // The tens digit of the day within its hundred. Day 112 gives 1 and the range 1 to 2; day 145
  // gives 4 and the range 2 to 5; day 199 gives 9 and reaches picture 10, one past the range of
  // the other kinds.
  const int tens = (day % 100 - day % 10) / 10;
  if (day >= kHumanDays && day < kEarlyHumanEnd) return {1, tens + 1};
  if (day >= kEarlyHumanEnd && day < kWingedDays) return {tens - 2, tens + 1};
  return {kAnyPictureLo, kAnyPictureHi};
}

// The day is divided as an integer, so strength rises in steps every ten days. Day 47 at mode 2
// gives (16 + 1) * (2 * growth + 1) * 2.
float CreepRecords::slimeStrength(int day, int mode) {
  day = clampDay(day);
  const double tens = day / 10;
  return static_cast<float>((tens * tens + 1) * ((day / 20) * rules::constants().slimeGrowth + 1) * mode);
}

// Same steps as the slime's, with its own growth and no mode: day 120 gives 145 * (6 * growth +
// 1).
float CreepRecords::humanStrength(int day) {
  day = clampDay(day);
  const double tens = day / 10;
  return static_cast<float>((tens * tens + 1) * ((day / 20) * rules::constants().humanGrowth + 1));
}

std::string CreepRecords::creepRecord(int number, float strength) {
  const double hp = rules::constants().creepHpPerStrength * strength;
  return formatText("cr%d|%.2f|%.0f|%.0f|0|0", number, strength, hp, hp);
}

namespace {

// A slime boss is full, or lesser on a day that is a multiple of five but not of ten.
enum class SlimeBoss { None, Full, RoundDay };

// Expects a clamped day. With the boss flag set, day 19 gives Full, 25 gives RoundDay and 20 gives
// None. The colour cycle's 5 serves as the divisor here, so changing it would also move the
// bosses.
SlimeBoss slimeBossOf(int day, bool boss) {
  if (boss && day % kColourCycle != 0) return SlimeBoss::Full;
  if (boss && day % 10 != 0) return SlimeBoss::RoundDay;
  return SlimeBoss::None;
}

float slimeBossFactor(SlimeBoss boss) {
  switch (boss) {
    case SlimeBoss::Full:
      return rules::constants().bossStrength;
    case SlimeBoss::RoundDay:
      return kRoundDayBossMultiplier;
    case SlimeBoss::None:
      break;
  }
  return 1.0f;
}

// Unlike a slime's, a human's boss flag counts on every day, multiples of ten included.
float humanBossFactor(bool boss) {
  return boss ? rules::constants().bossStrength : 1.0f;
}

}  // namespace

// Repeats the factors that slimePlan and humanPlan apply, so a change to either must be made here
// too. Winged slimes take the slime branch because their plan starts from slimePlan.
float CreepRecords::strengthFor(int day, bool boss, int mode) {
  if (kindForDay(day) == CreepKind::Human) return humanStrength(day) * humanBossFactor(boss);
  return slimeStrength(day, mode) * slimeBossFactor(slimeBossOf(clampDay(day), boss));
}

CreepPlan CreepRecords::slimePlan(int day, bool boss, int mode, int number, Dice& dice) {
  day = clampDay(day);
  CreepPlan plan;
  plan.kind = CreepKind::Slime;
  plan.picture = formatText("img/mons/slime/b%d.png", drawPicture(day, dice));
  const int w = day % kColourCycle;
  // Second of three draws, between picture and face. With w = 2 (day 7) it picks index 1, 2 or 3;
  // w = 0 has no lower neighbour, so it picks 0 or 1. The clamp above keeps w from going negative,
  // and the highest index reached is 5.
  plan.tint = kSlimeColours[w == 0 ? dice.uniformInt(0, 1) : dice.uniformInt(w - 1, w + 1)];

  const SlimeBoss slimeBoss = slimeBossOf(day, boss);
  plan.strength = slimeStrength(day, mode) * slimeBossFactor(slimeBoss);
  plan.tag = slimeBoss == SlimeBoss::None ? kOrdinaryTag : kBossTag;
  plan.sizeFactor = slimeBoss == SlimeBoss::Full       ? kBossSize
                    : slimeBoss == SlimeBoss::RoundDay ? kRoundDayBossSize
                                                       : kOrdinarySize;
  plan.record = creepRecord(number, plan.strength);
  plan.body = CreepBody::Circle;
  plan.bodyFactor = kCircleBodyFactor;
  plan.face = formatText("img/mons/slime/f%d.png", dice.uniformInt(1, kFaces));
  plan.faceFactor = kFaceFactor;
  return plan;
}

CreepPlan CreepRecords::humanPlan(int day, bool boss, int number, Dice& dice) {
  day = clampDay(day);
  CreepPlan plan;
  plan.kind = CreepKind::Human;
  plan.picture = formatText("img/mons/hm/hm%d.png", drawPicture(day, dice));
  plan.mirrored = true;
  plan.strength = humanStrength(day) * humanBossFactor(boss);
  plan.tag = boss ? kBossTag : kOrdinaryTag;
  plan.sizeFactor = boss ? kBossSize : kOrdinarySize;
  plan.record = creepRecord(number, plan.strength);
  plan.body = CreepBody::Box;
  plan.bodyFactor = kBoxBodyFactor;
  // The day is tested first, so from day 200 on no draw is made here and the sequence of dice
  // stays one shorter. Within the range one human in four is yellow.
  if (day >= kHumanDays && day < kWingedDays && dice.uniformInt(0, kYellowHumanChanceHi) == 0) {
    plan.tint = kYellowHuman;
  }
  return plan;
}

CreepPlan CreepRecords::wingedSlimePlan(int day, bool boss, int mode, int number, Dice& dice) {
  CreepPlan plan = slimePlan(day, boss, mode, number, dice);
  // Overwrites the slime's kind, since buildCreep tests it to decide whether to add the wing. The
  // wing's draw comes fourth, after the slime's three.
  plan.kind = CreepKind::WingedSlime;
  plan.wing = formatText("img/mons/wing/w%d.png", dice.uniformInt(1, kWings));
  plan.wingFactor = kWingFactor;
  plan.bodyOnWingFactor = kBodyOnWingFactor;
  return plan;
}

CreepPlan CreepRecords::planCreep(int day, bool boss) {
  // Creep ids live only as long as a wave, so a damaged counter at the largest number starts again
  // at 1 rather than overflowing.
  const int built = load(keys::creepsBuilt);
  save(keys::creepsBuilt, built == std::numeric_limits<std::int32_t>::max() ? 1 : built + 1);
  switch (kindForDay(day)) {
    case CreepKind::Slime:
      return planSlime(day, boss);
    case CreepKind::Human:
      return planHuman(day, boss);
    case CreepKind::WingedSlime:
      return planWingedSlime(day, boss);
  }
  return planSlime(day, boss);
}

CreepPlan CreepRecords::planSlime(int day, bool boss) {
  return slimePlan(day, boss, load(keys::gameMode), load(keys::creepsBuilt), sharedDice());
}

CreepPlan CreepRecords::planHuman(int day, bool boss) {
  return humanPlan(day, boss, load(keys::creepsBuilt), sharedDice());
}

CreepPlan CreepRecords::planWingedSlime(int day, bool boss) {
  return wingedSlimePlan(day, boss, load(keys::gameMode), load(keys::creepsBuilt), sharedDice());
}

std::shared_ptr<engine::Sprite> CreepRecords::buildCreep(const CreepPlan& plan, engine::Size visible) {
  auto creep = buildBody(plan, visible.width);
  // Set before the wing is built, because buildWinged copies the slime's position to the wing.
  creep->setPosition(kSpawnX * visible.width, kSpawnY * visible.height);
  if (plan.kind == CreepKind::WingedSlime) return buildWinged(plan, std::move(creep));
  return creep;
}

engine::Size CreepRecords::refreshVisibleSize() {
  // Without a stage the design size stands in, so creeps can still be built.
  const engine::Stage* stage = engine::Context::current().stage;
  const engine::Size visible = stage ? stage->visibleSize() : engine::kDesignSize;
  W = visible.width;
  H = visible.height;
  return visible;
}

std::shared_ptr<engine::Sprite> CreepRecords::makeCreep(int day, bool boss) {
  // The two arguments may be evaluated in either order; neither depends on the other.
  return buildCreep(planCreep(day, boss), refreshVisibleSize());
}

std::shared_ptr<engine::Sprite> CreepRecords::makeSlime(int day, bool boss) {
  return buildCreep(planSlime(day, boss), refreshVisibleSize());
}

std::shared_ptr<engine::Sprite> CreepRecords::makeHuman(int day, bool boss) {
  return buildCreep(planHuman(day, boss), refreshVisibleSize());
}

std::shared_ptr<engine::Sprite> CreepRecords::makeWingedSlime(int day, bool boss) {
  return buildCreep(planWingedSlime(day, boss), refreshVisibleSize());
}
