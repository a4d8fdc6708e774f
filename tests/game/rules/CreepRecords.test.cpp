/*
 * Checks how a day, a boss flag and a mode become a creep: first a plan with strength, tag,
 * pictures and record text, then a sprite built from that plan. The static plan functions take the
 * creep's number and a dice object, so scripted draws make them repeatable and the logged ranges
 * prove the order of drawing. Swapping two draws in a plan would hand each scripted value to the
 * wrong field. The fixture tests go through the instance methods, which take the mode and the
 * creep counter from the store.
 */
#include "game/rules/CreepRecords.h"

#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using testing_game::ScriptedDice;
using Range = std::pair<int, int>;

TEST(CreepDays, KindAndPictureRangeFollowTheDay) {
  // On days 100 to 199 the rows fit a window that moves with the decade. With d = (day - 100) / 10
  // it runs from d - 2, but at least 1, up to d + 1: day 129 has d = 2 and gets 1 to 3, day 150
  // has d = 5 and gets 3 to 6.
  const struct {
    int day;
    CreepKind kind;
    Range pictures;
  } cases[] = {
      {1, CreepKind::Slime, {1, 9}},         {99, CreepKind::Slime, {1, 9}},
      {100, CreepKind::Human, {1, 1}},       {129, CreepKind::Human, {1, 3}},
      {130, CreepKind::Human, {1, 4}},       {150, CreepKind::Human, {3, 6}},
      {199, CreepKind::Human, {7, 10}},      {200, CreepKind::WingedSlime, {1, 9}},
      {250, CreepKind::WingedSlime, {1, 9}}, {299, CreepKind::WingedSlime, {1, 9}},
      {300, CreepKind::Human, {1, 9}},       {1234, CreepKind::Human, {1, 9}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreepRecords::kindForDay(c.day), c.kind) << c.day;
    EXPECT_EQ(CreepRecords::pictureRange(c.day), c.pictures) << c.day;
  }
}

TEST(CreepSlime, StrengthModeAndBossRuleMakeTheRecord) {
  // The boss flag multiplies by 5 on day 9 and by 3 on days 5 and 45, with a different size for
  // each, and does nothing on day 10, which even keeps tag 1. Day 45 has a base of 28.9, so mode 5
  // gives 144.5 and a boss in mode 1 gives 86.7.
  const struct {
    int day;
    bool boss;
    int mode;
    float strength;
    int tag;
    float size;
    // After the number come the strength with two decimals and, twice, eight times the strength
    // rounded to a whole number: 86.7 * 8 = 693.6 is written as 694.
    const char* record;
  } cases[] = {
      {1, false, 1, 1, 1, 0.0358f, "cr7|1.00|8|8|0|0"},
      {1, false, 3, 3, 1, 0.0358f, "cr7|3.00|24|24|0|0"},
      {9, true, 1, 5, 2, 0.058f, "cr7|5.00|40|40|0|0"},
      {9, true, 3, 15, 2, 0.058f, "cr7|15.00|120|120|0|0"},
      {5, true, 1, 3, 2, 0.05f, "cr7|3.00|24|24|0|0"},
      {10, true, 1, 2, 1, 0.0358f, "cr7|2.00|16|16|0|0"},
      {10, false, 1, 2, 1, 0.0358f, "cr7|2.00|16|16|0|0"},
      {45, false, 5, 144.5f, 1, 0.0358f, "cr7|144.50|1156|1156|0|0"},
      {45, true, 1, 86.7f, 2, 0.05f, "cr7|86.70|694|694|0|0"},
  };
  for (const auto& c : cases) {
    ScriptedDice dice;
    const CreepPlan plan = CreepRecords::slimePlan(c.day, c.boss, c.mode, 7, dice);
    EXPECT_FLOAT_EQ(plan.strength, c.strength) << c.day;
    EXPECT_EQ(plan.tag, c.tag) << c.day;
    EXPECT_FLOAT_EQ(plan.sizeFactor, c.size) << c.day;
    EXPECT_EQ(plan.record, c.record) << c.day;
  }
}

TEST(CreepSlime, DrawsPictureThenColourInTheDaysWindowThenFace) {
  const CreepTint colours[] = {{255, 0, 0},   {0, 255, 0},   {89, 112, 255}, {166, 166, 166},
                               {255, 0, 255}, {255, 127, 0}, {255, 255, 0},  {0, 255, 255}};
  // The windows follow the remainder r of the day divided by 5, from r - 1 to r + 1 with 0 as the
  // floor. Day 58 leaves 3 and draws from 2 to 4; day 5 leaves 0 and draws from 0 to 1.
  const struct {
    int day;
    Range window;
    int colour;
  } cases[] = {
      {5, {0, 1}, 1}, {1, {0, 2}, 2}, {2, {1, 3}, 1}, {9, {3, 5}, 5}, {58, {2, 4}, 4}, {14, {3, 5}, 3},
  };
  for (const auto& c : cases) {
    ScriptedDice dice({}, {4, c.colour, 17});
    const CreepPlan plan = CreepRecords::slimePlan(c.day, false, 1, 1, dice);
    EXPECT_EQ(dice.ranges, (std::vector<Range>{{1, 9}, c.window, {1, 24}})) << c.day;
    EXPECT_EQ(plan.picture, "img/mons/slime/b4.png");
    ASSERT_TRUE(plan.tint.has_value());
    EXPECT_EQ(*plan.tint, colours[c.colour]) << c.day;
    EXPECT_EQ(plan.face, "img/mons/slime/f17.png");
    EXPECT_EQ(plan.body, CreepBody::Circle);
    EXPECT_FLOAT_EQ(plan.bodyFactor, 0.45f);
    EXPECT_FALSE(plan.mirrored);
  }
}

TEST(CreepHuman, IgnoresTheModeIsMirroredAndSometimesYellowInItsFirstCentury) {
  // In the first human century a second draw from 0 to 3 decides the tint: 0 gives yellow, while 1
  // and 2 leave the picture plain. Day 350 makes no such draw, so its log holds one range. A boss
  // on day 150 is five times as strong, although a slime ignores the flag on a day ending in 0.
  const struct {
    int day;
    bool boss;
    std::vector<int> draws;
    float strength;
    int tag;
    std::vector<Range> ranges;
    bool yellow;
  } cases[] = {
      {150, false, {5, 0}, 621.5f, 1, {{3, 6}, {0, 3}}, true},
      {150, false, {5, 2}, 621.5f, 1, {{3, 6}, {0, 3}}, false},
      {150, true, {5, 1}, 3107.5f, 2, {{3, 6}, {0, 3}}, false},
      {350, false, {5}, 1226 * 5.25f, 1, {{1, 9}}, false},
  };
  for (const auto& c : cases) {
    ScriptedDice dice({}, {c.draws.begin(), c.draws.end()});
    // The 3 is the creep's number, not a mode; human plans take no mode at all.
    const CreepPlan plan = CreepRecords::humanPlan(c.day, c.boss, 3, dice);
    EXPECT_EQ(plan.kind, CreepKind::Human);
    EXPECT_EQ(plan.picture, "img/mons/hm/hm5.png");
    EXPECT_TRUE(plan.mirrored);
    EXPECT_FLOAT_EQ(plan.strength, c.strength) << c.day;
    EXPECT_EQ(plan.tag, c.tag);
    EXPECT_FLOAT_EQ(plan.sizeFactor, c.boss ? 0.058f : 0.0358f);
    EXPECT_EQ(dice.ranges, c.ranges) << c.day;
    EXPECT_EQ(plan.tint.has_value(), c.yellow) << c.day;
    if (c.yellow) {
      EXPECT_EQ(*plan.tint, (CreepTint{255, 255, 0}));
    }
    EXPECT_EQ(plan.body, CreepBody::Box);
    EXPECT_FLOAT_EQ(plan.bodyFactor, 0.85f);
  }
}

TEST(CreepWingedSlime, IsASlimeBodyOnADrawnWing) {
  // The first three draws are the slime's own, in the slime's order, and the wing's picture comes
  // last. The scripted 4 therefore reaches the wing only while the slime makes exactly three
  // draws.
  ScriptedDice dice({}, {8, 3, 20, 4});
  const CreepPlan plan = CreepRecords::wingedSlimePlan(250, false, 3, 9, dice);
  EXPECT_EQ(dice.ranges, (std::vector<Range>{{1, 9}, {0, 1}, {1, 24}, {1, 5}}));
  EXPECT_EQ(plan.kind, CreepKind::WingedSlime);
  EXPECT_EQ(plan.picture, "img/mons/slime/b8.png");
  EXPECT_EQ(plan.wing, "img/mons/wing/w4.png");
  EXPECT_FLOAT_EQ(plan.strength, 626 * 5.2f * 3);
  EXPECT_FLOAT_EQ(plan.wingFactor, 1.35f);
  EXPECT_FLOAT_EQ(plan.bodyOnWingFactor, 0.5f);
}

TEST(CreepWingedSlime, BossRuleComesFromTheSlime) {
  ScriptedDice dice;
  // Day 251 accepts the boss flag, while day 250 ends in 0 and keeps tag 1, as day 10 does for a
  // plain slime.
  EXPECT_EQ(CreepRecords::wingedSlimePlan(251, true, 1, 1, dice).tag, 2);
  EXPECT_EQ(CreepRecords::wingedSlimePlan(250, true, 1, 1, dice).tag, 1);
}

class CreepRecordsTest : public GameFixture {
 protected:
  CreepRecords& mons = CreepRecords::current();
};

TEST_F(CreepRecordsTest, OnlyTheDungeonBuildRaisesTheCreepCounter) {
  // planCreep raises the stored count first and uses the new value, so 41 gives cr42.
  // planWingedSlime uses the count as it stands and leaves it alone, so it shares number 42 with
  // the creep before it.
  store->setInt("kTotalCreep", 41);
  EXPECT_EQ(mons.planCreep(1, false).record, "cr42|1.00|8|8|0|0");
  EXPECT_EQ(store->getInt("kTotalCreep"), 42);
  EXPECT_EQ(mons.planWingedSlime(1, false).record, "cr42|1.00|8|8|0|0");
  EXPECT_EQ(store->getInt("kTotalCreep"), 42);
  EXPECT_EQ(mons.planCreep(150, false).kind, CreepKind::Human);
  EXPECT_EQ(mons.planCreep(250, false).kind, CreepKind::WingedSlime);
  EXPECT_EQ(store->getInt("kTotalCreep"), 44);

  // At the largest int the counter starts again at 1 instead of overflowing, so creep numbers are
  // not unique for ever.
  store->setInt("kTotalCreep", 2147483647);
  EXPECT_EQ(mons.planCreep(1, false).record, "cr1|1.00|8|8|0|0");
  EXPECT_EQ(store->getInt("kTotalCreep"), 1);
}

TEST_F(CreepRecordsTest, SlimesReadTheModeWithEasyAsDefault) {
  // With no mode stored the strength is multiplied by 1. Storing 5 changes the slime but not the
  // human, whose 621.5 matches the plan made without a mode.
  EXPECT_FLOAT_EQ(mons.planSlime(1, false).strength, 1);
  store->setInt("kGameMode", 5);
  EXPECT_FLOAT_EQ(mons.planSlime(1, false).strength, 5);
  EXPECT_FLOAT_EQ(mons.planHuman(150, false).strength, 621.5f);
}

TEST(CreepDays, ADayBeforeTheFirstIsReadAsDayZero) {
  ScriptedDice dice;
  // Day 0 ends in 0, so even the boss flag leaves the strength at 1. The second logged range is
  // the colour window; without the clamp, -7 % 5 would be -2 in C++ and the window would start
  // from a negative remainder.
  const CreepPlan plan = CreepRecords::slimePlan(-7, true, 1, 1, dice);
  EXPECT_EQ(plan.record, "cr1|1.00|8|8|0|0");
  EXPECT_EQ(dice.ranges[1], (Range{0, 1}));
}

// Without a picture cache every picture is the 32 x 32 placeholder, so sizes are easy to check.
constexpr float kPicture = 32;
constexpr engine::Size kVisible{480, 320};

TEST(CreepSprite, SlimeIsTintedScaledFacedAndCarriesItsRecord) {
  ScriptedDice dice({}, {4, 1, 17});
  const CreepPlan plan = CreepRecords::slimePlan(9, true, 1, 12, dice);
  auto creep = CreepRecords::buildCreep(plan, kVisible);

  EXPECT_EQ(creep->picturePath(), "img/mons/slime/b4.png");
  EXPECT_EQ(creep->name(), "cr12|5.00|40|40|0|0");
  EXPECT_EQ(creep->tag(), 2);
  EXPECT_EQ(creep->tint(), (engine::Color{0, 255, 0}));
  EXPECT_FALSE(creep->mirrored());
  // The size factor is a share of the visible width: 0.058 * 480 = 27.84, which a 32 wide picture
  // reaches at scale 0.87.
  EXPECT_FLOAT_EQ(creep->scaleX(), 0.058f * 480 / kPicture);
  EXPECT_EQ(creep->anchor(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(creep->position().x, 0.835f * 480);
  EXPECT_FLOAT_EQ(creep->position().y, 0.8f * 320);
  ASSERT_NE(creep->body(), nullptr);
  EXPECT_EQ(creep->body()->shape(), engine::BodyShape::Circle);
  // The radius is given in the picture's own units, 0.45 * 32 = 14.4, without the sprite's scale
  // in it.
  EXPECT_FLOAT_EQ(creep->body()->radius(), 0.45f * kPicture);
  EXPECT_EQ(creep->body()->contactTestMask(), 1u);
  EXPECT_TRUE(creep->body()->isEnabled());

  ASSERT_EQ(creep->children().size(), 1u);
  const auto* face = dynamic_cast<const engine::Sprite*>(creep->children()[0].get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->picturePath(), "img/mons/slime/f17.png");
  EXPECT_EQ(face->zOrder(), 1);
  EXPECT_EQ(face->position(), (engine::Vec2{16, 16}));
  EXPECT_FLOAT_EQ(face->scaleX(), 0.65f);
}

TEST(CreepSprite, HumanIsMirroredWithABoxAndNoFace) {
  ScriptedDice dice({}, {5, 0});
  auto creep = CreepRecords::buildCreep(CreepRecords::humanPlan(150, false, 3, dice), kVisible);
  EXPECT_TRUE(creep->mirrored());
  EXPECT_EQ(creep->tint(), (engine::Color{255, 255, 0}));
  EXPECT_FLOAT_EQ(creep->scaleX(), 0.0358f * 480 / kPicture);
  ASSERT_NE(creep->body(), nullptr);
  EXPECT_EQ(creep->body()->shape(), engine::BodyShape::Box);
  EXPECT_EQ(creep->body()->size(), (engine::Size{0.85f * kPicture, 0.85f * kPicture}));
  EXPECT_TRUE(creep->children().empty());

  // A tint draw of 2 leaves the plan without a tint, and the sprite must then be plain white.
  ScriptedDice plain({}, {5, 2});
  EXPECT_EQ(CreepRecords::buildCreep(CreepRecords::humanPlan(150, false, 3, plain), kVisible)->tint(),
            engine::kWhite);
}

TEST(CreepSprite, WingedSlimeIsTheWingCarryingABodylessSlime) {
  ScriptedDice dice({}, {8, 0, 20, 4});
  auto wing = CreepRecords::buildCreep(CreepRecords::wingedSlimePlan(251, true, 1, 9, dice), kVisible);

  EXPECT_EQ(wing->picturePath(), "img/mons/wing/w4.png");
  EXPECT_EQ(wing->tag(), 2);
  // The wing is the outer node, so it carries the record, the tag and the position for the whole
  // creep. Day 251 is not a multiple of 5, hence the boss factor of 5.
  EXPECT_EQ(wing->name(), CreepRecords::creepRecord(9, 5 * CreepRecords::slimeStrength(251, 1)));
  EXPECT_FLOAT_EQ(wing->position().x, 0.835f * 480);
  EXPECT_FLOAT_EQ(wing->position().y, 0.8f * 320);
  // The wing is as wide as the slime would be, times 1.35.
  EXPECT_FLOAT_EQ(wing->scaleX(), 0.058f * 480 / kPicture * 1.35f);
  ASSERT_NE(wing->body(), nullptr);
  EXPECT_TRUE(wing->body()->isEnabled());
  EXPECT_FLOAT_EQ(wing->body()->radius(), 0.45f * kPicture);

  ASSERT_EQ(wing->children().size(), 1u);
  const engine::Node& slime = *wing->children()[0];
  EXPECT_EQ(slime.zOrder(), 1);
  EXPECT_EQ(slime.position(), (engine::Vec2{16, 16}));
  EXPECT_FLOAT_EQ(slime.scaleX(), 0.5f);
  ASSERT_NE(slime.body(), nullptr);
  // The slime still gets a body, but a disabled one, so that the wing's circle is the only active
  // body and one creep does not collide twice.
  EXPECT_FALSE(slime.body()->isEnabled());
  EXPECT_EQ(slime.children().size(), 1u);  // its face
}

TEST_F(CreepRecordsTest, TheDungeonsCreepIsCountedAndTheTowersIsNot) {
  store->setInt("kTotalCreep", 6);
  EXPECT_EQ(mons.makeCreep(1, false)->name(), "cr7|1.00|8|8|0|0");
  auto towerCreep = mons.makeWingedSlime(1, false);
  EXPECT_EQ(towerCreep->name(), "cr7|1.00|8|8|0|0");
  // The wing's number is drawn at random here, so only the start of the path is compared; rfind
  // with position 0 is a prefix test.
  EXPECT_EQ(towerCreep->picturePath().rfind("img/mons/wing/w", 0), 0u);
  EXPECT_EQ(store->getInt("kTotalCreep"), 7);
}

TEST(CreepDays, AWavesCreepsHaveTheStrengthTheirPlansGive) {
  // The days sit on both sides of each change of kind and include days ending in 0 and 5, where
  // the boss rule differs.
  for (int day : {1, 5, 9, 10, 45, 99, 100, 105, 150, 199, 200, 205, 250, 299, 300, 355}) {
    for (bool boss : {false, true}) {
      for (int mode : {1, 5}) {
        ScriptedDice dice;
        const CreepKind kind = CreepRecords::kindForDay(day);
        const CreepPlan plan = kind == CreepKind::Human ? CreepRecords::humanPlan(day, boss, 1, dice)
                               : kind == CreepKind::WingedSlime
                                   ? CreepRecords::wingedSlimePlan(day, boss, mode, 1, dice)
                                   : CreepRecords::slimePlan(day, boss, mode, 1, dice);
        // The comparison is exact, so strengthFor has to multiply in the same order as the plans;
        // a result that is merely close fails. On human days it must also ignore the mode, since
        // humanPlan never receives one.
        EXPECT_EQ(CreepRecords::strengthFor(day, boss, mode), plan.strength)
            << "day " << day << (boss ? ", a boss" : "") << ", mode " << mode;
      }
    }
  }
}

}  // namespace
