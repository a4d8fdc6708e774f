// Creep and katana records in the dungeon's combat: a placed katana whose stored record is the
// input's, a creep whose name (its record) is the input's, their contact, a checkpoint's, and a
// second and a half of the wave that reads both records on every step.
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/core/scene.h"
#include "engine/gfx/sprite.h"
#include "fuzz_run.h"
#include "game/dungeon/DungeonScene.h"

namespace {

// The tags the rules give a creep and a checkpoint of the creeps' path.
constexpr int kCreepTag = 1;
constexpr int kCheckpointTag = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzRun run;
  FuzzedDataProvider input(data, size);
  const int day = input.ConsumeIntegral<int>();
  const int rooms = input.ConsumeIntegral<int>();
  const std::string checkpoint = input.ConsumeRandomLengthString(16);
  const std::string katana = input.ConsumeRandomLengthString(256);
  const std::string creep = input.ConsumeRemainingBytesAsString();
  run.store->setInt("kFirstLogin", 1);
  run.store->setDouble("LastLogin", 1717416000.0);
  run.store->setInt("kGameMode", 1);
  run.store->setInt("lvTower", day);
  run.store->setInt("kunlockRoomCount", rooms);
  run.store->setString("Kt1", katana);
  run.store->setString("kListID", "Kt1");
  run.store->setString("kListKataPos", "Kt1-0");

  run.stage.runScene(DungeonScene::createScene());
  auto dungeon = std::dynamic_pointer_cast<DungeonScene>(run.stage.runningScene()->children().front());
  if (!dungeon) return 0;
  dungeon->startWave();
  auto creepSprite = engine::make<engine::Sprite>("img/mons/slime/b1.png");
  creepSprite->setName(creep);
  creepSprite->setTag(kCreepTag);
  dungeon->addChild(creepSprite);
  auto gate = engine::make<engine::Node>();
  gate->setName(checkpoint);
  gate->setTag(kCheckpointTag);
  dungeon->addChild(gate);
  if (engine::Node* placed = dungeon->findByName("Kt1"))
    dungeon->onContactBegin({placed, creepSprite.get(), creepSprite->position()});
  dungeon->onContactBegin({gate.get(), creepSprite.get(), creepSprite->position()});
  for (int tick = 0; tick < 90; ++tick) run.stage.tick();
  return 0;
}
