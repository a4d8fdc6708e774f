/*
 * Tests the dungeon's map without the scene around it: where gates, core and katanas stand, which
 * way the katanas face, how a gem's glow is sized and which saved placements are passed over.
 * Whatever the map reads while it is built, such as the number of open rooms or the saved list,
 * must be in the store before buildMap is called. Katanas then reach the map in two ways, from the
 * saved list during the build or through placeKatana afterwards, and both need the katana's record
 * in the store.
 */
#include "game/dungeon/DungeonMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/gfx/particle_system.h"
#include "engine/physics/body.h"
#include "game/save/RecordFields.h"
#include "tests/support/dungeon_fixture.h"

namespace {

// The number n goes into both the id and the name, slotHint only picks the picture, and the effect
// is the last field, where "-1" means no gem effect. So katanaRecord(2) begins "Kt2|Katana
// 2|img/kata/normal/1.png".
std::string katanaRecord(int n, int slotHint = 1, const std::string& effect = "-1") {
  return formatText("Kt%d|Katana %d|img/kata/normal/%d.png|30|10|10|1|5|0|0|1|150|10|%s", n, n, slotHint,
                    effect.c_str());
}

// Keeps the order of placements(), so the comparisons below check the order of placing as well as
// the slots.
std::vector<int> occupiedSlots(const dungeon::DungeonMap& map) {
  std::vector<int> slots;
  for (const dungeon::Placement& placement : map.placements()) slots.push_back(placement.slot);
  return slots;
}

// The map alone, built from the store in the scene's steps on two layers of its own.
class DungeonMapTest : public testing_game::DungeonFixture {
 protected:
  // The sizes are set before the map is constructed, and both layers are handed over before any
  // step that puts nodes on them. Each call replaces the map and its layer, so a reference from an
  // earlier call is dead after the next one.
  dungeon::DungeonMap& buildMap() {
    shared.W = 480;
    shared.H = 320;
    built = std::make_unique<dungeon::DungeonMap>(shared);
    mapLayer = engine::make<engine::Layer>();
    auto creeps = engine::make<engine::Layer>();
    mapLayer->addChild(creeps);
    built->setMapLayer(mapLayer);
    built->setCreepLayer(creeps);
    built->addLockButtons();
    built->loadGeometry();
    built->addCheckpoints();
    built->placeSavedKatanas();
    built->addCoreAndZoomButtons();
    return *built;
  }

  // Declared before the map so that it is destroyed after it.
  dungeon::DungeonShared shared;
  std::shared_ptr<engine::Layer> mapLayer;
  std::unique_ptr<dungeon::DungeonMap> built;
};

TEST_F(DungeonMapTest, CheckpointGatesLieOnThePathAndTheCoreOnlyWithEveryRoomOpen) {
  for (int unlocked : {0, 5}) {
    store->setInt("kunlockRoomCount", unlocked);
    dungeon::DungeonMap& map = buildMap();
    for (int i = 0; i < 13; ++i) {
      engine::Node* gate = map.creepLayer()->childByName(std::to_string(i + 1));
      ASSERT_NE(gate, nullptr) << i;
      EXPECT_EQ(gate->tag(), 3);
      // Gates alternate between the two lists, with i / 2 as the index in each: gate 4 stands on
      // checkpoints()[2] and gate 5 on roomPoints()[2]. The thirteen gates thus use seven
      // checkpoints and six room points.
      EXPECT_EQ(gate->position(),
                i % 2 == 0 ? map.geometry().checkpoints()[i / 2] : map.geometry().roomPoints()[i / 2]);
      // The height is measured after scaling: 0.035 * 320 = 11.2 for a checkpoint's gate and 0.15
      // * 320 = 48 for a room's.
      EXPECT_NEAR(gate->contentSize().height * gate->scaleY(), (i % 2 == 0 ? 0.035f : 0.15f) * 320, 0.01f)
          << i;
      EXPECT_EQ(gate->rotation(), i == 0 || i == 5 || i == 6 ? 90 : 0) << i;
      ASSERT_NE(gate->body(), nullptr);
      EXPECT_EQ(gate->body()->contactTestMask(), 1u);
    }
    std::vector<engine::Node*> cores, suns;
    for (const auto& child : (*map.mapLayer()).children()) {
      if (auto* b = dynamic_cast<engine::Button*>(child.get());
          b && b->picturePath() == "img/icon/btCore.png")
        cores.push_back(b);
      if (auto* e = dynamic_cast<engine::ParticleEmitter*>(child.get());
          e && e->path() == "img/effect/sunCore.plist")
        suns.push_back(e);
    }
    // Asserted, not just expected, because the positions below index into both lists.
    ASSERT_EQ(cores.size(), unlocked == 5 ? 1u : 0u);
    ASSERT_EQ(suns.size(), cores.size());
    if (unlocked == 5) {
      EXPECT_EQ(cores[0]->position(), map.geometry().slots()[18]);
      EXPECT_EQ(suns[0]->position(), map.geometry().slots()[18]);
    }
  }
}

TEST_F(DungeonMapTest, PlacedKatanasFaceTheirRoom) {
  // A mirrored katana has its anchor mirrored too: 1 - 0.744 = 0.256, so it is held at the same
  // point of the picture.
  const struct {
    int slot;
    float rotation;
    bool mirrored;
    float anchorX;
  } cases[] = {{1, 125, false, 0.744f}, {5, 125, false, 0.744f}, {6, 75, false, 0.744f},
               {7, 75, false, 0.744f},  {9, 245, true, 0.256f},  {10, 245, true, 0.256f},
               {17, 245, true, 0.256f}};
  dungeon::DungeonMap& map = buildMap();
  int n = 1;
  for (const auto& c : cases) {
    const std::string id = formatText("Kt%d", n);
    // The increment comes after the id has been formatted, so id and record carry the same number.
    // The fourth case therefore puts Kt4 in slot 7, as checked after the loop.
    store->setString(id, katanaRecord(n++));
    ASSERT_TRUE(map.placeKatana(id, c.slot));
    engine::Node& katana = *map.creepLayer()->childByName(id);
    EXPECT_EQ(katana.rotation(), c.rotation) << c.slot;
    EXPECT_EQ(katana.mirrored(), c.mirrored) << c.slot;
    EXPECT_FLOAT_EQ(katana.anchor().x, c.anchorX) << c.slot;
    EXPECT_EQ(katana.position(), map.geometry().slots()[c.slot]);
    EXPECT_EQ(katana.tag(), 0);
    EXPECT_NE(katana.body(), nullptr);
  }
  EXPECT_EQ(occupiedSlots(map), (std::vector<int>{1, 5, 6, 7, 9, 10, 17}));
  EXPECT_EQ(map.placements()[3].katanaId, "Kt4");
  EXPECT_EQ(map.placements()[3].slot, 7);
}

TEST_F(DungeonMapTest, OnlyAKatanaWithAGemEffectGlows) {
  dungeon::DungeonMap& map = buildMap();
  store->setString("Kt1", katanaRecord(1, 1, "-1"));
  store->setString("Kt2", katanaRecord(2, 1, "img/effect/red.plist"));
  ASSERT_TRUE(map.placeKatana("Kt1", 0));
  ASSERT_TRUE(map.placeKatana("Kt2", 1));
  EXPECT_TRUE(map.creepLayer()->childByName("Kt1")->children().empty());
  engine::Node& katana = *map.creepLayer()->childByName("Kt2");
  ASSERT_EQ(katana.children().size(), 1u);
  auto& glow = dynamic_cast<engine::ParticleEmitter&>(*katana.children().front());
  EXPECT_FLOAT_EQ(glow.scale(), 0.25f);
  EXPECT_FLOAT_EQ(glow.life(), 0.35f);
  EXPECT_FLOAT_EQ(glow.lifeVariance(), 0.1f);
  EXPECT_FLOAT_EQ(glow.gravity().y, 15.0f);
  // The spread is fitted to the katana: 0.55 of 0.3 W in the katana's own units.
  EXPECT_NEAR(glow.positionVariance().x * katana.scale(), 0.55f * 0.3f * 480, 0.01f);
  // The line above divides the katana's scale out: whatever that scale is, the spread on screen is
  // 0.55 * 0.3 * 480 = 79.2. The position is in the katana's own units and so needs no scale.
  EXPECT_FLOAT_EQ(glow.position().x, 0.285f * katana.contentSize().width);
}

TEST_F(DungeonMapTest, SavedPlacementsThatCannotStandAreSkippedAndKept) {
  // Nine entries, of which only the first and the last can stand. The good one at the end shows
  // that a bad entry is skipped and does not stop the reading.
  const std::string saved = "Kt1-0|junk|Kt2-1|Kt3-40|Kt4-2|Kt5-x|Kt1-3|Kt6-0|Kt7-5";
  store->setString("kListKataPos", saved);
  store->setString("Kt1", katanaRecord(1));
  store->setString("Kt3", katanaRecord(3));
  store->setString("Kt4", "Kt4|short");
  store->setString("Kt6", katanaRecord(6));
  store->setString("Kt7", katanaRecord(7));
  dungeon::DungeonMap& map = buildMap();
  EXPECT_EQ(occupiedSlots(map), (std::vector<int>{0, 5}));
  EXPECT_NE(map.creepLayer()->childByName("Kt7"), nullptr);
  // Kt1 is left out here because its first entry, slot 0, does stand; only its second one is
  // refused.
  for (const char* gone : {"Kt2", "Kt3", "Kt4", "Kt5", "Kt6"}) {
    EXPECT_EQ(map.creepLayer()->childByName(gone), nullptr) << gone;
  }
  // junk, missing Kt2, slot 40, short Kt4, Kt5 without a slot, Kt1 twice, slot 0 twice.
  const std::vector<std::string> logged = logLines();
  // A refusal may be logged under either prefix, so both are counted together: one line for each
  // of the seven refused entries.
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& line) {
                            return line.starts_with("DungeonScene: ") || line.starts_with("KatanaRecord: ");
                          }),
            7);
  // The list is left as it was, refused entries included, so building the map loses nothing of the
  // player's save.
  EXPECT_EQ(store->getString("kListKataPos"), saved);
}

}  // namespace
